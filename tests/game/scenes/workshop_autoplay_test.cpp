// The ferrowind executable played headless by its bot: a whole puncture repair, from the main menu to the
// payment, with the stored numbers checked afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/progress/save_file.h"
#include "platform/storage/data_folder.h"
#include "support/game_process.h"

namespace fs = std::filesystem;

using ferrowind::testing::GameBinary;
using ferrowind::testing::ReadJson;
using ferrowind::testing::RunGame;

// A player past the opening starts the game, opens the garage and repairs a customer's puncture through the
// view ray, the keys and the interface only; the money, the experience, the counters, the stock and the save
// file show it, and the same seed plays the same way again.
TEST(WorkshopAutoplay, APunctureRepairIsPlayedFromTheMainMenuToThePayment) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    std::string outputs[2];
    fw::Json settings[2], saves[2];
    for (int run = 0; run < 2; ++run) {
        fs::path folder = fw::MakeTempDataFolder();
        ASSERT_FALSE(folder.empty());
        int code = RunGame("--headless --autoplay --seed 7 --data-dir '" + folder.string() + "'", outputs[run]);
        ASSERT_EQ(code, 0) << outputs[run];
        settings[run] = ReadJson(folder / "settings.json");
        saves[run] = ReadJson(folder / ferrowind::SaveFile::kFileName);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    const std::string& out = outputs[0];
    EXPECT_NE(out.find("autoplay: SUCCESS"), std::string::npos) << out;
    for (const char* line : {"I walk to the sign by the garage door and turn it.",
                             "I tap every bolt out; the wheel comes loose and I am back on my feet.",
                             "I press the patch onto the leak.", "The customer drives off; I am paid."}) {
        SCOPED_TRACE(line);
        EXPECT_NE(out.find(line), std::string::npos) << out;
    }
    // The line scripts read, with the real figures: a car pays 120 coins and 40 experience at level 1.
    EXPECT_NE(out.find("summary: coins 3500->3620 experience 0->40 level 1->1 missions 1 day 1"), std::string::npos)
        << out;

    const fw::Json& prefs = settings[0];
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("PlayedMissions", -1), 1);
    EXPECT_EQ(prefs.value("PunctureFix_played", -1), 1);
    EXPECT_EQ(prefs.value("Product_Patch", -1), 4);  // one of five patches used
    const fw::Json& save = saves[0];
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("coinsCollected", -1), 3620);
    EXPECT_EQ(save.value("experiencePoints", -1), 40);
    EXPECT_EQ(save.value("playerLevel", -1), 1);

    // One seed, one game.
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_EQ(settings[0], settings[1]);
    EXPECT_EQ(saves[0], saves[1]);
}

// A script plays on across scene loads: the player goes home from the pause panel, which ends the day and
// reloads the workshop, starts again from the main menu and repairs a puncture on the next day. The state the
// script starts from is written into the folder it was given, before the start.
TEST(WorkshopAutoplay, AScriptPlaysOnWhenTheWorkshopIsReloaded) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    fs::path folder = fw::MakeTempDataFolder();
    ASSERT_FALSE(folder.empty());
    std::string out;
    int code = RunGame("--headless --autoplay home --seed 7 --data-dir '" + folder.string() + "'", out);
    fw::Json prefs = ReadJson(folder / "settings.json");
    std::error_code ec;
    fs::remove_all(folder, ec);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("autoplay: SUCCESS"), std::string::npos) << out;
    size_t home = out.find("I change my mind, pause and go home; the day ends.");
    ASSERT_NE(home, std::string::npos) << out;
    // After the reload the main menu is met again, and the job is done on day 2.
    EXPECT_NE(out.find("At the main menu I have", home), std::string::npos) << out;
    EXPECT_NE(out.find("missions 1 day 2"), std::string::npos) << out;
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("PlayedOpening", -1), 1);
    EXPECT_EQ(prefs.value("DayNumber", -1), 1);
    EXPECT_EQ(prefs.value("PlayedMissions", -1), 1);
}

// The oil change played by the bot on a bike (level 2) and on a car (level 3, seed 1 brings a car): the kit
// is used, both halves are held through, the customer pays for his kind of vehicle, and one kit is gone.
TEST(WorkshopAutoplay, AnOilChangeIsPlayedOnABikeAndOnACar) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    struct Case {
        const char* script;
        const char* summary;
    };
    const Case cases[] = {
        {"oil", "summary: coins 3500->3610 experience 0->40 level 2->2 missions 1 day 1 oil 3->2 vehicle bike"},
        {"oil-car", "summary: coins 3500->3660 experience 0->55 level 3->3 missions 1 day 1 oil 3->2 vehicle car"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::path folder = fw::MakeTempDataFolder();
        ASSERT_FALSE(folder.empty());
        std::string out;
        int code = RunGame(std::string("--headless --autoplay ") + c.script + " --seed 1 --data-dir '" + folder.string() + "'", out);
        fw::Json prefs = ReadJson(folder / "settings.json");
        std::error_code ec;
        fs::remove_all(folder, ec);
        ASSERT_EQ(code, 0) << out;
        EXPECT_NE(out.find("autoplay: SUCCESS"), std::string::npos) << out;
        EXPECT_NE(out.find("I hold the siphon button until the old oil has run into the jar."), std::string::npos) << out;
        EXPECT_NE(out.find(c.summary), std::string::npos) << out;
        ASSERT_TRUE(prefs.is_object());
        EXPECT_EQ(prefs.value("ChangeEngineOil_played", -1), 1);
        EXPECT_EQ(prefs.value("Product_SiphoningKit", -1), 2);
    }
}

// A sticker scraped and polished off a car by mouse drags in the close-up (level 6 brings sticker customers):
// the two stages end at the trace and at nothing, and the closing talk pays the sticker job.
TEST(WorkshopAutoplay, AStickerIsScrapedAndPolishedOffWithMouseDrags) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    fs::path folder = fw::MakeTempDataFolder();
    ASSERT_FALSE(folder.empty());
    std::string out;
    int code = RunGame("--headless --autoplay stickers --seed 7 --data-dir '" + folder.string() + "'", out);
    fw::Json prefs = ReadJson(folder / "settings.json");
    std::error_code ec;
    fs::remove_all(folder, ec);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("autoplay: SUCCESS"), std::string::npos) << out;
    EXPECT_NE(out.find("I drag the scraper back and forth over the sticker with the mouse."), std::string::npos) << out;
    EXPECT_NE(out.find("summary: coins 3500->3740 experience 0->85 level 6->6 missions 1 day 1 sticker 1.00->0.25->0.00 vehicle car"),
              std::string::npos)
        << out;
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("StickerRemove_played", -1), 1);
}

// The garage named at its board: the name and the logo are stored, the board shows the name, and both come
// back at the next start.
TEST(WorkshopAutoplay, TheGarageIsNamedAtItsBoard) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    fs::path folder = fw::MakeTempDataFolder();
    ASSERT_FALSE(folder.empty());
    std::string out;
    int code = RunGame("--headless --autoplay naming --seed 7 --data-dir '" + folder.string() + "'", out);
    fw::Json prefs = ReadJson(folder / "settings.json");
    std::error_code ec;
    fs::remove_all(folder, ec);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("summary: name \"Rita's Tyres\" logo 4 board \"Rita's Tyres\""), std::string::npos) << out;
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("GarageName", std::string()), "Rita's Tyres");
    EXPECT_EQ(prefs.value("DefaultLogoIndex", -1), 4);
}

// A fresh install played for five working days: the opening, the cricket match the first time it is
// offered, every customer served with the job he asks for as the levels unlock them, supplies ordered when
// they run low and their waits skipped for energy or by an ad, claims, the daily reward, a doubled reward,
// each day closed at the sign and counted once.
TEST(WorkshopAutoplay, AFreshInstallIsPlayedForFiveWorkingDays) {
    fs::path folder = fw::MakeTempDataFolder();
    ASSERT_FALSE(folder.empty());
    std::string out;
    int code = RunGame("--headless --autoplay days --seed 7 --data-dir '" + folder.string() + "'", out);
    ASSERT_EQ(code, 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    fw::Json prefs = ReadJson(folder / "settings.json");
    std::error_code ec;
    fs::remove_all(folder, ec);
    const size_t at = out.find("summary: ");
    ASSERT_NE(at, std::string::npos);
    const std::string summary = out.substr(at, out.find('\n', at) - at);
    int coins0, coins1, xp0, xp1, level0, level1, punctures, oils, washes, stickers, claims, dailyRewards, doubled,
        days, calendar, orders, skipped, parcels;
    char cricket[16] = {};
    ASSERT_EQ(std::sscanf(summary.c_str(),
                          "summary: coins %d->%d experience %d->%d level %d->%d missions puncture %d oil %d wash %d "
                          "stickers %d cricket %15s claims %d daily-rewards %d doubled %d days %d calendar %d orders %d "
                          "skipped %d parcels %d",
                          &coins0, &coins1, &xp0, &xp1, &level0, &level1, &punctures, &oils, &washes, &stickers,
                          cricket, &claims, &dailyRewards, &doubled, &days, &calendar, &orders, &skipped, &parcels),
              19)
        << summary;
    EXPECT_EQ(coins0, 3500) << "a fresh install's coins";
    EXPECT_EQ(days, 5);
    // Each working day counted once at its sign, and one more for the day the match was played.
    EXPECT_EQ(prefs.value("DayNumber", -1), 6);
    EXPECT_EQ(calendar, 7);
    EXPECT_EQ(prefs.value("PlayedOpening", -1), 1);
    EXPECT_EQ(prefs.value("PlayedCricket", -1), 1);
    EXPECT_STREQ(cricket, "won");
    EXPECT_GT(level1, level0);
    for (int kind : {punctures, oils, washes, stickers}) EXPECT_GT(kind, 0) << summary;
    EXPECT_GT(claims, 0);
    EXPECT_EQ(dailyRewards, 1);
    EXPECT_EQ(doubled, 1);
    EXPECT_GT(orders, 0);
    EXPECT_GT(skipped, 0);
    EXPECT_GE(parcels, skipped) << "every skipped order's parcel was unpacked";
    // The opening's own customer, then every one the days brought.
    EXPECT_EQ(prefs.value("PlayedMissions", -1), 1 + punctures + oils + washes + stickers);
    EXPECT_NE(summary.find(" state "), std::string::npos) << "the state hash closes the line";
}

// The settings a desktop player sets before work: a rebound Use key turns the sign and the old one does not;
// Escape pauses with the day's clock standing still; the choices are kept in the stored settings.
TEST(WorkshopAutoplay, SettingsAreChangedAtTheMenuAndPlayFollowsThem) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    fs::path folder = fw::MakeTempDataFolder();
    ASSERT_FALSE(folder.empty());
    std::string out;
    int code = RunGame("--headless --autoplay settings --seed 5 --data-dir '" + folder.string() + "'", out);
    fw::Json prefs = ReadJson(folder / "settings.json");
    std::error_code ec;
    fs::remove_all(folder, ec);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("summary: invert look on, use on F, E did nothing, clock stood still while paused, garage open"),
              std::string::npos)
        << out;
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("InvertLook", -1), 1);
    EXPECT_NE(prefs.value("KeyBindings", std::string()).find("Use=F/GamepadSouth"), std::string::npos);
}

// The shop's whole path: patches ordered, the rider waited for by the delivery spot (the order's three
// minutes pass on the seeded run's clock), the parcel carried from the stack to the shelf and unpacked; the
// same with the wait skipped for energy.
TEST(WorkshopAutoplay, PatchesOrderedAreBroughtByTheRiderOrSkippedForEnergy) {
    const struct {
        const char* script;
        const char* summary;
    } cases[] = {
        {"shop", "summary: coins 3500->3350 energy 100->100 orders 1 delivered 1 patches 10/10"},
        {"shop-skip", "summary: coins 3500->3350 energy 100->6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        fs::path folder = fw::MakeTempDataFolder();
        ASSERT_FALSE(folder.empty());
        std::string out;
        int code = RunGame(std::string("--headless --autoplay ") + c.script + " --seed 7 --data-dir '" + folder.string() + "'", out);
        std::error_code ec;
        fs::remove_all(folder, ec);
        ASSERT_EQ(code, 0) << out;
        EXPECT_NE(out.find(c.summary), std::string::npos) << out;
        EXPECT_NE(out.find("patches 10/10"), std::string::npos) << out;
    }
}
