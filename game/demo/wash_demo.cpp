/*
 * Queues a bot's run through one wash job, buying the wash bay on the way. BuildWashDemo opens the
 * garage, adds the purchase before the sign is turned and leads the first talk; BuildWash then
 * foams each spot, rinses each spot and ends with the payment. Both rounds use TakeSprayer and
 * SprayEverySpot and differ in the tool and in the test for a finished spot. Spots are known by
 * their index in the vehicle's smokeEffects and looked up again at each check. The starting stock
 * and the purchase are kept by the bot for the summary.
 */
#include "game/demo/wash_demo.h"

#include <memory>

#include "game/core/game_manager.h"
#include "game/demo/demo_steps.h"
#include "game/demo/puncture_demo.h"
#include "game/garage/area_unlock_handler.h"
#include "game/jobs/wash/bay_drive.h"
#include "game/jobs/wash/soap_effect_interaction_check.h"
#include "game/jobs/wash/soap_machine_interaction.h"
#include "game/jobs/wash/soap_visibility_handler.h"
#include "game/missions/quests_manager.h"
#include "game/progress/save_file.h"
#include "game/shop/consumables_data_handler.h"
#include "game/vehicles/car_data_holder.h"
#include "platform/core/engine.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::KeyCode;
using fw::Object;
using namespace demo;

namespace {

SoapVisibilityHandler* Dirt() {
    CarDataHolder* car = Car();
    return car ? car->GetComponent<SoapVisibilityHandler>() : nullptr;
}

Object* SpotAt(size_t i) {
    SoapVisibilityHandler* dirt = Dirt();
    // An index past the end gives null, as does a vehicle that is absent or has no dirt, so the
    // helpers built on this can be asked at any time.
    return dirt && i < dirt->smokeEffects.size() ? dirt->smokeEffects[i].Get() : nullptr;
}

SoapEffectInteractionCheck* Check(size_t i) {
    Object* spot = SpotAt(i);
    return spot ? spot->GetComponent<SoapEffectInteractionCheck>() : nullptr;
}

// The patch of mud of a spot that is still there: what the player looks at.
Object* Mud(size_t i) {
    Object* spot = SpotAt(i);
    // An inactive spot counts as having no mud, which makes the aiming step fall back to the
    // vehicle's body.
    fw::Transform* mud = spot && spot->activeInHierarchy() ? spot->transform.Find("Mud") : nullptr;
    return mud ? &mud->object() : nullptr;
}

// Where a player stands to spray a spot: a step and a half out from it, away from the vehicle's middle.
Object* InFrontOfSpot(size_t i) {
    Object* spot = SpotAt(i);
    CarDataHolder* car = Car();
    if (!spot || !car) return nullptr;
    // One mark serves every spot and is moved at each call, so its position holds for the spot
    // asked for last.
    static fw::Ref<Object> mark;
    if (!mark) mark = fw::CreateObject("Stand At The Dirt");
    fw::Vec3 s = spot->transform.Position(), c = car->transform().Position();
    fw::Vec3 out{s.x - c.x, 0, s.z - c.z};
    // A spot right above the vehicle's middle has no outward direction, and a length near 0 cannot
    // be normalized; the vehicle's forward direction is used instead.
    out = out.Length() > 1e-3f ? out.Normalized() : car->transform().Forward();
    // With the vehicle's middle at (0, 0) and the spot at (1, 0) in x and z, out is (1, 0) and the
    // player stands at (2.5, 0). Height is set to 0 whatever the spot's own height.
    mark->transform.SetPosition(fw::Vec3{s.x, 0, s.z} + out * 1.5f);
    return mark.Get();
}

// The k-th spot on a walk round the vehicle, so that no stretch of the walk crosses it: a car's left
// front, nose, right front, right rear, tail and left rear; a bike's left, front, right and tail.
size_t RoundOrder(size_t k) {
    // The values are indices into smokeEffects, so these tables hold just as long as the vehicles
    // list their spots in the same order. On a car k = 1 gives spot 4, the nose, between the left
    // front (0) and the right front (2).
    static constexpr size_t kCar[] = {0, 4, 2, 3, 5, 1};
    static constexpr size_t kBike[] = {0, 2, 1, 3};
    SoapVisibilityHandler* dirt = Dirt();
    size_t n = dirt ? dirt->smokeEffects.size() : 0;
    if (n == 6 && k < 6) return kCar[k];
    if (n == 4 && k < 4) return kBike[k];
    // Any other number of spots is walked in list order, with no promise that the way stays clear
    // of the vehicle.
    return k;
}

int Stock(InteractableType kind) {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    return stock ? stock->CheckAmount(kind) : 0;
}

size_t Spots() {
    SoapVisibilityHandler* dirt = Dirt();
    return dirt ? dirt->smokeEffects.size() : 0;
}

bool BayOpen() {
    AreaUnlockHandler* areas = AreaUnlockHandler::instance.Get();
    return areas && areas->GetAreaUnlockStatus(AreaType::VehicleWashArea);
}

// Takes a sprayer from its stand; done once it sprays in the hand.
void TakeSprayer(fw::Bot& bot, InteractableType kind, const char* mark) {
    bot.WalkTo("the sprayer", [kind, mark] { return InFrontOf(Tool(kind), mark); }, 0.5f)
        .AimAt("the sprayer", [kind] { return Tool(kind); })
        .TapKey(KeyCode::E)
        .WaitUntil("the sprayer sprays in my hand", [kind] {
            // Holding the sprayer is not enough: SprayEverySpot walks and aims but presses no key,
            // so the spray must already be running when this step ends.
            Object* tool = Tool(kind);
            auto* sprayer = tool ? tool->GetComponent<SoapMachineInteraction>() : nullptr;
            return Holding(kind) && sprayer && sprayer->IsSpraying();
        }, 60);
}

// Walks round the vehicle to every spot in turn and sprays it until `done` says so. The spots are counted
// when the step is reached, so the same steps serve a car's six and a bike's four.
void SprayEverySpot(fw::Bot& bot, std::function<bool(size_t)> done) {
    bot.Expand("the spots to spray", [done](fw::Bot& b) {
        // Spots() is 0 until a vehicle with dirt is there, so a loop run while the script is being
        // built would add no steps.
        for (size_t k = 0; k < Spots(); ++k) {
            // The lambdas take k by value, because the loop is over when they run. In the last
            // wait a spot that no longer exists counts as finished.
            b.WalkTo("the dirt", [k] { return InFrontOfSpot(RoundOrder(k)); }, 0.5f)
                // A spot the spray took on the way needs no aiming: any look at the vehicle will do.
                .AimAt("the dirt", [k] {
                    Object* mud = Mud(RoundOrder(k));
                    return mud ? mud : VehicleBody();
                })
                .WaitUntil("the spray reaches the dirt", [k, done] { return !SpotAt(RoundOrder(k)) || done(RoundOrder(k)); }, 90);
        }
    });
}

}  // namespace

void PrepareWash(int level, int soap, int water) {
    PrepareFinishedOpening();
    fw::Prefs& prefs = fw::Prefs::Current();
    // The stock is stored under "Product_" followed by the name of the sprayer's type, so each
    // sprayer's kind also names its supply.
    prefs.SetInt("Product_" + std::string(NameOf(InteractableType::SoapMachine)), soap);
    prefs.SetInt("Product_" + std::string(NameOf(InteractableType::WateringMachine)), water);
    prefs.Save();
    // Written after PrepareFinishedOpening, whose own save has level 1; the later write is the one
    // that sets the level asked for.
    SaveFile file(fw::DataFolder::Path() / SaveFile::kFileName);
    file.Write(PlayerSaveData{3500, level, 0, 150, 100});
}

WashStock& BuildWash(fw::Bot& bot, const demo::Narrator& say) {
    WashStock& stock = bot.Keep<WashStock>();
    LookAsThePlayerDoes(bot);
    // Read before a sprayer is taken, so that the later readings can be set against the stock the
    // job began with. It passes at its first check.
    bot.WaitUntil("the stock is read", [&stock] {
        stock.soap = Stock(InteractableType::SoapMachine);
        stock.water = Stock(InteractableType::WateringMachine);
        return true;
    }, 1);
    // Spot 0 stands for the dirt as a whole. The vehicle must also be parked, since the places to
    // stand are worked out from its position.
    bot.WaitUntil("the vehicle drives into the wash bay with its dirt showing", [] {
            Object* spot = SpotAt(0);
            auto* drive = Car() ? Car()->GetComponent<BayDrive>() : nullptr;
            return spot && spot->activeInHierarchy() && drive && drive->parked;
        }, 60 * 30);
    Say(bot, say, [] {
        return "The " + VehicleWord() + " stands in the wash bay with " + std::to_string(Spots()) +
               " spots of mud. I take the foam sprayer.";
    });
    TakeSprayer(bot, InteractableType::SoapMachine, "Stand At The Soap Stand");
    Say(bot, say, "I walk round and foam every spot.");
    // Check(i) is looked up at each call and may be null; a spot without the component does not
    // count as soaped.
    SprayEverySpot(bot, [](size_t i) { return Check(i) && Check(i)->isSoaped; });
    bot.WaitUntil("every spot foams", [] {
            SoapVisibilityHandler* dirt = Dirt();
            // The phase belongs to the whole vehicle, so it confirms the round that was checked
            // spot by spot. The wait for empty hands follows because the water nozzle is taken
            // next.
            return dirt && dirt->currentPhase == SoapVisibilityHandler::WashPhase::Rinsing;
        }, 60)
        .WaitUntil("the sprayer is back on its stand", HandsEmpty, 60);
    Say(bot, say, "All of it foams; the sprayer goes back on its stand. I take the water nozzle.");
    TakeSprayer(bot, InteractableType::WateringMachine, "Stand At The Water Stand");
    SprayEverySpot(bot, [](size_t i) { return Check(i) && Check(i)->isCleaned; });
    bot.WaitUntil("every spot is rinsed", [] {
            // Rinsing is finished when no activated spot is left in the list, which also covers a
            // spot that a single spot's check passed over because it was gone.
            SoapVisibilityHandler* dirt = Dirt();
            return dirt && dirt->activatedSmokeEffects.empty();
        }, 60)
        .WaitUntil("the nozzle is back on its stand", HandsEmpty, 60);
    // stock still holds the amounts from the start of the job, while Stock() is read as the
    // sentence is told, so each pair shows what was used.
    Say(bot, say, [&stock] {
        return "The " + VehicleWord() + " is clean (soap " + std::to_string(stock.soap) + " -> " +
               std::to_string(Stock(InteractableType::SoapMachine)) + ", water " + std::to_string(stock.water) +
               " -> " + std::to_string(Stock(InteractableType::WateringMachine)) + "). I tell the customer.";
    });
    HandBackAndBePaid(bot);
    // The reference stays valid because the bot owns the value, but its numbers are filled in when
    // the first steps run.
    return stock;
}

void BuildWashDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    PunctureDemoState& before = bot.Keep<PunctureDemoState>();
    // Starts as false and is set by the purchase step alone, so the summary says "bought" when
    // that step saw the bay open.
    bool& boughtBay = bot.Keep<bool>(false);
    // These steps are played in the workshop before the sign is turned, so the bay is open before
    // the first customer comes.
    BuildPunctureStart(bot, say, before, [say, &boughtBay](fw::Bot& b) {
        // The prepared garage has its wash bay still shut.
        Say(b, say, "The wash bay is still shut. I walk to its sign and buy it.");
        // The condition of the purchase wait assigns and does not compare: boughtBay takes the
        // result of BayOpen(), which is also the answer of the check.
        b.WalkTo("the wash bay sign", [] { return fw::Engine::Current().FindObject("Wash Bay Sign"); }, kNear)
            .AimAt("Wash Bay Sign")
            .TapKey(KeyCode::E)
            .WaitUntil("the offer shows", [] { return Hub() && Shown(Hub()->confirmationPanel); }, 60)
            .ClickButton("Confirm Button")
            .WaitUntil("the wash bay is mine", [&boughtBay] { return boughtBay = BayOpen(); }, 60)
            .WaitFrames(60 * 3);  // the shutter rolls up
        Say(b, say, "The shutter rolls up: the wash bay is open.");
    });

    bot.WaitUntil("a customer arrives", [] { return Customer() != nullptr; }, 60 * 90);
    Say(bot, say, [] { return "A customer drives a " + VehicleWord() + " up to the garage and gets out."; });
    TalkToTheCustomer(bot);
    Say(bot, say, "We talk: it wants a wash. I read through the conversation.");
    bot.WaitUntil("the conversation ends", ReadConversation(), 60 * 60);
    WashStock& stock = BuildWash(bot, say);
    // The captured references point to values kept by the bot, so they are still there when this
    // last step runs, after the payment.
    Say(bot, say, [&before, &boughtBay, &stock] {
        return PunctureDemoSummary(before, ReadPunctureDemoState()) + " bay " + (boughtBay ? "bought" : "owned") +
               " soap " + std::to_string(stock.soap) + "->" + std::to_string(Stock(InteractableType::SoapMachine)) +
               " water " + std::to_string(stock.water) + "->" + std::to_string(Stock(InteractableType::WateringMachine)) +
               " vehicle " + VehicleWord();
    });
}

}  // namespace ferrowind
