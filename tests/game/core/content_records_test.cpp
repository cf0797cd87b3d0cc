// Content files read into their records: the shipped files read clean, and a file of the wrong shape is
// refused with a message that names the member's path and what was expected, so the start stops on it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/achievements/achievement_records.h"
#include "game/missions/dialogue_records.h"
#include "game/missions/mission_records.h"
#include "game/scenes/cricket_data.h"
#include "game/scenes/workshop_data.h"
#include "game/services/daily_rewards.h"
#include "game/shop/shop_records.h"
#include "game/vehicles/vehicle_records.h"
#include "platform/services/daily_reward_content.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/content_file.h"
#include "platform/testing/test_world.h"
#include "support/hostile_json.h"

using namespace ferrowind;

namespace {

// One reader: its file under assets/, and its check of a text ("" when the text reads and checks).
struct Reader {
    // ReaderNamed looks readers up by this name and the failure messages print it, so it has to be
    // unique: of two equal names only the first in the list would be found.
    const char* name;
    const char* assetPath;
    const char* mainKey;  // the member hostile inputs go into
    // Hides the record type and its check function behind one signature, so that readers of
    // different types can sit in one list.
    std::function<std::string(const std::string&)> check;
};

// T is the record the text is read into and has to be named by the caller, because no argument
// reveals it; Check is deduced. Both end up inside the lambda, which copies check so that the
// reader can outlive this call.
template <class T, class Check>
Reader MakeReader(const char* name, const char* assetPath, const char* mainKey, Check check) {
    return {name, assetPath, mainKey, [check](const std::string& text) {
                auto read = fw::CheckContent<T>(text, check);
                // To the callers an empty string means success, so a refusal that came without a
                // message is turned into "(no message)". Without that step a silent refusal would
                // pass for a clean read.
                return read.ok() ? std::string() : read.error().empty() ? std::string("(no message)") : read.error();
            }};
}

// Built on the first call and shared by the tests below. A content file added here is covered at
// once by the shipped-file test and the hostile-input test, which loop over the list; the cases of
// bad content are picked by name and need rows of their own.
const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        MakeReader<MissionsFile>("missions", "missions/missions.json", "missions", CheckMissions),
        MakeReader<DialoguesFile>("dialogues", "dialogues/dialogues.json", "start", CheckDialogues),
        MakeReader<AchievementsFile>("achievements", "achievements/achievements.json", "permanent", CheckAchievements),
        MakeReader<SuppliesFile>("supplies", "shop/supplies.json", "supplies", CheckSupplies),
        MakeReader<ShopFile>("shop", "shop/shop.json", "entries", CheckShop),
        MakeReader<VehiclesFile>("vehicles", "vehicles/vehicles.json", "vehicles", CheckVehicles),
        MakeReader<fw::DailyRewardContent>("daily rewards", "retention/daily_rewards.json", "days", fw::CheckDailyRewards),
        MakeReader<DailyRewardViewSettings>("daily reward view", "retention/daily_reward_view.json", "claimedSprites",
                                            CheckDailyRewardView),
        MakeReader<WorkshopData>("workshop", "workshop/workshop.json", "props", CheckWorkshop),
        MakeReader<CustomerLooksFile>("customers", "workshop/customers.json", "looks",
                                      fw::NoContentCheck<CustomerLooksFile>),
        MakeReader<CricketData>("cricket", "cricket/cricket.json", "fielders", CheckCricket),
    };
    return readers;
}

// The reference stays valid after the call because the list is static. An unknown name throws, so
// a misspelt reader in the case table fails the test instead of quietly skipping its row.
const Reader& ReaderNamed(const std::string& name) {
    for (const Reader& r : Readers())
        if (name == r.name) return r;
    throw std::runtime_error("no reader " + name);
}

// Uses EXPECT because a fatal gtest assertion cannot be used in a function that returns a value.
// When the file cannot be read, the failure is recorded with its path and the caller goes on with
// whatever bytes holds.
std::string Shipped(const char* assetPath) {
    std::string bytes;
    EXPECT_EQ(fw::ReadWholeFile(fw::AssetFile(assetPath), bytes), fw::ReadStatus::Ok) << assetPath;
    return bytes;
}

}  // namespace

TEST(ContentRecords, ShippedFilesReadClean) {
    // Comparing with the empty string, rather than testing a flag, makes a failure print the
    // reader's own message, and the name tells which file it came from.
    for (const Reader& r : Readers()) EXPECT_EQ(r.check(Shipped(r.assetPath)), "") << r.name;
}

// The texts go straight to a reader's check, with no file involved. Paths in the messages count
// from zero, so a bad second entry of missions is reported as missions[1], and a bad first value
// in the second list of decoy as decoy[1][0].
TEST(ContentRecords, BadContentNamesThePathAndWhatWasExpected) {
    struct Case {
        // Has to be one of the names given in Readers().
        const char* reader;
        const char* text;
        // Only a part of the message, since the test searches for it. "missions[0].vehicles:
        // expected", for example, fixes the path but leaves the rest of the wording open.
        const char* reported;
    };
    // Neighbouring rows often differ in one detail that changes the message. A paint of [200, 56]
    // has too few values, so the whole paint is named, while [200, 56, 300] has the right count
    // and the report points at its third value, paint[2]. A member left out can be reported like
    // one out of range: the second achievement without an id is told to have a whole number of at
    // least 0. The value 1e3 equals 1000, yet its exponent form is read as a fractional number and
    // refused for its type.
    const Case cases[] = {
        {"missions", R"({"missions": [{"kind": "PunctureFix"}, {"kind": "Paint"}]})",
         "missions[1].kind: expected the name of a job kind, got \"Paint\""},
        {"missions", R"({"missions": [{"kind": "CarWash", "car": {"coins": "200"}}]})",
         "missions[0].car.coins: expected a whole number, got a string"},
        {"missions", R"({"missions": [{"kind": "CarWash", "tasks": [{"template": "Fetch", "fetch": "Spanner"}]}]})",
         "missions[0].tasks[0].fetch: expected the name of an object kind, got \"Spanner\""},
        {"missions", R"({"missions": [{"kind": "CarWash", "tasks": [{"template": "Wait"}]}]})",
         "missions[0].tasks[0].template: expected \"Fetch\", \"Apply\" or \"Performing\""},
        {"missions", R"({"missions": [{"kind": "CarWash"}, {"kind": "CarWash"}]})", "missions[1].kind: CarWash is listed twice"},
        {"missions", R"({"missions": [{"kind": "CarWash", "vehicles": "Boats"}]})", "missions[0].vehicles: expected"},
        {"missions", R"({"opening": {"tasks": [{"template": "Apply", "required": "Wrench", "target": 3}]}})",
         "opening.tasks[0].target: expected a string, got a whole number"},
        {"dialogues", R"({"texts": {"next": 1}})", "texts.next: expected a string, got a whole number"},
        {"dialogues", R"({"start": [{"taskType": "Paint", "dialogues": ["Hi"]}]})",
         "start[0].taskType: expected the name of a job kind, got \"Paint\""},
        {"dialogues", R"({"start": [{"taskType": "CarWash", "dialogues": ["Hi", ""]}]})",
         "start[0].dialogues[1]: expected a line, got an empty string"},
        {"dialogues", R"({"start": [{"taskType": "CarWash", "dialogues": ["Hi"]}], "end": []})",
         "end: expected a list of at least one conversation"},
        {"dialogues",
         R"({"start": [{"taskType": "CarWash", "dialogues": ["Hi"]}], "end": [{"taskType": "CarWash", "dialogues": ["Bye"]}], "decoy": [["A"], [7]]})",
         "decoy[1][0]: expected a string, got a whole number"},
        {"achievements", R"({"permanent": [{"id": 1, "finalFlag": 3}, {"finalFlag": 3}]})",
         "permanent[1].id: expected a whole number of at least 0"},
        {"achievements", R"({"permanent": [{"id": "two", "finalFlag": 3}]})",
         "permanent[0].id: expected a whole number, got a string"},
        {"achievements", R"({"permanent": [{"id": 3, "type": "Racing", "finalFlag": 3}]})",
         "permanent[0].type: expected the name of an achievement type, got \"Racing\""},
        {"achievements", R"({"permanent": [{"id": 4, "interactable": "Hammer", "finalFlag": 3}]})",
         "permanent[0].interactable: expected the name of an object kind, got \"Hammer\""},
        {"achievements", R"({"permanent": [{"id": 5, "finalFlag": 0}]})",
         "permanent[0].finalFlag: expected a whole number of at least 1"},
        {"achievements", R"({"permanent": [{"id": 1, "finalFlag": 3}, {"id": 1, "finalFlag": 3}]})",
         "permanent[1].id: 1 is used twice in permanent"},
        {"achievements", R"({"daily": {"id": 1}})", "daily: expected an array, got an object"},
        {"achievements", R"({"daily": [{"id": 1}]})", "daily[0].threshold: expected a whole number of at least 1"},
        {"achievements", R"({"opening": [{"id": 1}, 7]})", "opening[1]: expected an object"},
        {"achievements", R"({"daily": [{"id": 1, "threshold": 2, "reward": {"coins": 1.5}}]})",
         "daily[0].reward.coins: expected a whole number, got a fractional number"},
        {"supplies", R"({"supplies": [{"kind": "Patch", "capacity": 10}, {"kind": "Banana", "capacity": 4}]})",
         "supplies[1].kind: expected the name of a supply's object kind, got \"Banana\""},
        {"supplies", R"({"supplies": [{"kind": "SoapMachine", "capacity": "lots"}]})",
         "supplies[0].capacity: expected a whole number, got a string"},
        {"supplies", R"({"supplies": [{"kind": "WateringMachine", "capacity": -3}]})",
         "supplies[0].capacity: expected a whole number from 0 to 1000000"},
        {"supplies", R"({"supplies": [{"kind": "Patch"}]})", "supplies[0].capacity: expected a whole number from 0"},
        {"supplies", R"({"supplies": [{"kind": "Patch", "capacity": 1}, {"kind": "Patch", "capacity": 9}]})",
         "supplies[1].kind: Patch is listed twice"},
        {"supplies", R"({"supplies": ["SiphoningKit"]})", "supplies[0]: expected an object, got a string"},
        {"shop", R"({"entries": [{"kind": "Patch", "price": -150}]})", "entries[0].price: expected a whole number of at least 0"},
        {"shop", R"({"entries": [{"kind": "Patch", "deliverySeconds": 1e3}]})",
         "entries[0].deliverySeconds: expected a whole number, got a fractional number"},
        {"shop", R"({"entries": [{"kind": "Soap"}]})", "entries[0].kind: expected the name of a supply's object kind"},
        {"shop", R"({"texts": ["BUY"]})", "texts: expected an object, got an array"},
        {"vehicles", R"({"vehicles": []})", "vehicles: expected a list of at least one vehicle"},
        {"vehicles", R"({"vehicles": [{"kind": "Truck"}]})", "vehicles[0].kind: expected \"Car\" or \"Bike\""},
        {"vehicles", R"({"vehicles": [{}, {"kind": "Bike", "style": "pickup"}]})",
         "vehicles[1].style: expected \"motorbike\" or \"scooter\" for a Bike, got \"pickup\""},
        {"vehicles", R"({"vehicles": [{"paint": [200, 56]}]})", "vehicles[0].paint: expected three whole numbers"},
        {"vehicles", R"({"vehicles": [{"paint": [200, 56, 300]}]})", "vehicles[0].paint[2]: expected a whole number from 0 to 255"},
        {"vehicles", R"({"vehicles": [{"length": 40}]})", "vehicles[0].length: expected a number from 1 to 8"},
        {"vehicles", R"({"vehicles": [{"speed": "fast"}]})", "vehicles[0].speed: expected a number, got a string"},
        {"vehicles", R"({"vehicles": [{"bolts": 0}]})", "vehicles[0].bolts: expected a whole number from 1 to 8"},
        {"vehicles", R"({"vehicles": [{}], "places": {"spawnPoints": []}})", "places.spawnPoints: expected a list of at least one"},
        {"daily rewards", R"({"days": [{"day": 1, "unit": "gems", "amount": 5}]})",
         "days[0].unit: expected \"coins\" or \"energy\", got \"gems\""},
        {"daily rewards", R"({"days": [{"day": 2, "unit": "coins", "amount": 5}]})", "days[0].day: expected 1"},
        {"daily rewards", R"({"days": [{"day": 1, "unit": "coins", "amount": 0}]})", "days[0].amount: expected a whole number of at least 1"},
        {"daily rewards", R"({"missedDay": "forgive"})", "missedDay: expected \"restart\" or \"keep\""},
        {"daily reward view", R"({"claimedSprites": ["a.png", ""]})", "claimedSprites[1]: expected a picture's path"},
        {"daily reward view", R"({"entrySpacing": -4})", "entrySpacing: expected a number above 0"},
        // The scenes' layout: a wrong kind deep inside, a list entry of the wrong kind, positions and colours.
        {"workshop", R"({"opening": {"cutscene": {"seconds": "four"}}})",
         "opening.cutscene.seconds: expected a number, got a string"},
        {"workshop", R"({"props": [{"name": "Desk"}, 7]})", "props[1]: expected an object, got a whole number"},
        {"workshop", R"({"interactables": [{}, {}, "Wrench"]})", "interactables[2]: expected an object, got a string"},
        {"workshop", R"({"walkable": [{"size": "large"}]})", "walkable[0].size: expected three numbers, got a string"},
        {"workshop", R"({"props": [{"at": [1, 2]}]})", "props[0].at: expected three numbers, got an array"},
        {"workshop", R"({"props": [{"at": [1, 2, 1e300]}]})", "props[0].at: expected three numbers, got an array"},
        {"workshop", R"({"props": [{"color": [300, 4, 20]}]})",
         "props[0].color: expected three whole numbers from 0 to 255 (red, green, blue), got an array"},
        {"workshop", R"({"traffic": {"paints": [{"color": [0.5, 0.5, 0.5]}]}})",
         "traffic.paints[0].color: expected three whole numbers from 0 to 255"},
        {"workshop", R"({"areas": [{"area": "MainArea", "closedBy": ["Main Area Barrier", 3]}]})",
         "areas[0].closedBy[1]: expected a string, got a whole number"},
        {"workshop", R"({"carFixLocations": {"task": "CarWash"}})", "carFixLocations: expected an array, got an object"},
        {"workshop", R"({"utilities": [{"forSale": {"tagHeight": true}}]})",
         "utilities[0].forSale.tagHeight: expected a number, got true/false"},
        {"workshop", R"({"interactables": [{"tool": 1}]})", "interactables[0].tool: expected true or false"},
        {"workshop", R"({"day": {"minutes": 2.5}})", "day.minutes: expected a whole number, got a fractional number"},
        {"workshop", R"({"texts": {"close": 7}})", "texts.close: expected a string, got a whole number"},
        {"workshop", R"({"player": {"start": [0, 0, 0]},)", "parse error"},
        {"workshop", R"({"props": [{}, {"shape": "Pyramid"}]})", "props[1].shape: expected \"Box\", \"Sphere\""},
        {"workshop", R"({"interactables": [{"type": "Spaceship"}]})",
         "interactables[0].type: expected the name of an object kind, got \"Spaceship\""},
        {"workshop", R"({"interactables": [{"type": "Wrench", "hold": "Left"}]})",
         "interactables[0].hold: expected \"Right\", \"Middle\" or \"None\", got \"Left\""},
        {"workshop", R"({"areas": [{"area": "Roof"}]})", "areas[0].area: expected the name of an area, got \"Roof\""},
        {"workshop", R"({"carFixLocations": [{"task": "Paint"}]})", "carFixLocations[0].task: expected the name of a job kind"},
        {"customers", R"({"looks": [{"skin": [255, 255]}]})", "looks[0].skin: expected three whole numbers"},
        {"cricket", R"({"teams": [{"kit": {"shirt": "red"}}]})", "teams[0].kit.shirt: expected three whole numbers"},
        {"cricket", R"({"fielders": [[1, 0, 2], [3, 0]]})", "fielders[1]: expected three numbers, got an array"},
        {"cricket", R"({"runZones": [{"radius": 30, "isFourSixZone": "yes"}]})",
         "runZones[0].isFourSixZone: expected true or false, got a string"},
        {"cricket", R"({"bowler": {"bowlerType": "Seamer"}})",
         "bowler.bowlerType: expected \"Pacer\" or \"Spinner\", got \"Seamer\""},
        {"cricket", R"({"teams": [{}, {"players": [{}, {"playerType": "Keeper"}]}]})",
         "teams[1].players[1].playerType: expected \"Batsman\", \"Bowler\" or \"AllRounder\", got \"Keeper\""},
    };
    for (const Case& c : cases) {
        // The rows share one assertion, so the trace has to say which reader and which text
        // failed.
        SCOPED_TRACE(std::string(c.reader) + ": " + c.text);
        std::string reported = ReaderNamed(c.reader).check(c.text);
        // An accepted text gives an empty report, in which none of the expected parts can be
        // found, so a bad text that slips through fails here as well.
        EXPECT_NE(reported.find(c.reported), std::string::npos) << reported;
    }
}

// The hostile inputs are built around each reader's main key, so that the bad value lands in a
// member the reader really reads and not in one it might ignore. Only the refusal is asserted, not
// the wording, because the same inputs meet many record types.
TEST(ContentRecords, HostileTextIsRefusedByEveryReader) {
    for (const Reader& r : Readers())
        for (const auto& input : fw::test::HostileJsonInputs(r.mainKey)) {
            SCOPED_TRACE(std::string(r.name) + ": " + input.name);
            EXPECT_NE(r.check(input.text), "");
        }
}

// Goes through ReadContentFile instead of the readers above, because here the message has to carry
// the file's name and end up in ContentErrors.
TEST(ContentRecords, AFileThatDoesNotCheckIsReportedWithItsName) {
    fw::TestWorld world;
    // The error list is reached through static calls and is not tied to this world, so entries
    // left from elsewhere would spoil the count of one below.
    fw::ContentErrors::Clear();
    const auto file = world.dataFolder() / "missions.json";
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before it is read.
    std::ofstream(file) << R"({"missions": [{"kind": "Paint"}]})";
    auto read = fw::ReadContentFile<MissionsFile>(file, CheckMissions);
    EXPECT_FALSE(read.ok());
    // A refused file still hands back a record, and callers may look into it, so it has to be
    // empty.
    EXPECT_TRUE(read.value().missions.empty());
    ASSERT_EQ(fw::ContentErrors::All().size(), 1u);
    // The entry is the file's path, a colon and then the reader's own message, which starts with
    // the path inside the JSON.
    EXPECT_NE(fw::ContentErrors::All()[0].find(file.string() + ": missions[0].kind"), std::string::npos);
    // Cleared between the two reads, so that the count after the next one shows that the missing
    // file adds exactly one entry of its own.
    fw::ContentErrors::Clear();
    // The result is not needed here: for a file that is not there, the test looks at the recorded
    // error alone.
    fw::ReadContentFile<MissionsFile>(world.dataFolder() / "nowhere.json", CheckMissions);
    ASSERT_EQ(fw::ContentErrors::All().size(), 1u);
    EXPECT_NE(fw::ContentErrors::All()[0].find("nowhere.json: could not be read"), std::string::npos);
    // Leaves the list empty, so that the errors provoked on purpose do not show up in whatever
    // runs later in the same process.
    fw::ContentErrors::Clear();
}

// A scene's layout file that does not read stops the start with its name and the path, and builds nothing of it.
TEST(ContentRecords, ADamagedSceneFileIsReportedWithItsNameAndReadsAsEmpty) {
    fw::TestWorld world;
    fw::ContentErrors::Clear();
    const auto file = world.dataFolder() / "workshop.json";
    // The first prop and the text are well formed and only the second prop is not. That makes a
    // partial read, which would keep Desk and CLOSE, different from the empty record expected
    // here.
    std::ofstream(file) << R"({"props": [{"name": "Desk"}, 7], "texts": {"close": "CLOSE"}})";
    // No check function is passed, unlike for the missions above: a number where an object belongs
    // is refused without one.
    auto read = fw::ReadContentFile<WorkshopData>(file);
    EXPECT_FALSE(read.ok());
    // Desk stands before the bad entry, so an empty list shows that what was read up to that point
    // is dropped too.
    EXPECT_TRUE(read.value().props.empty());
    // The file sets this text to CLOSE in capitals. Getting the lower-case key back shows that the
    // texts were dropped with the props and that Text falls back to the key itself.
    EXPECT_EQ(read.value().Text("close"), "close");  // a gap shows where it is
    ASSERT_EQ(fw::ContentErrors::All().size(), 1u);
    EXPECT_NE(fw::ContentErrors::All()[0].find(file.string() + ": props[1]: expected an object, got a whole number"),
              std::string::npos)
        << fw::ContentErrors::All()[0];
    fw::ContentErrors::Clear();
    // A second record type, again without a check function, has to report a missing file in the
    // same words.
    fw::ReadContentFile<CricketData>(world.dataFolder() / "no_cricket.json");
    ASSERT_EQ(fw::ContentErrors::All().size(), 1u);
    EXPECT_NE(fw::ContentErrors::All()[0].find("no_cricket.json: could not be read"), std::string::npos);
    fw::ContentErrors::Clear();
}
