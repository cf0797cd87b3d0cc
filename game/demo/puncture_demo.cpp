/*
 * Holds the puncture job as bot scripts in parts that the other demos reuse. BuildPunctureStart
 * goes from the main menu to an open garage, BuildPunctureRepair meets the customer, and
 * BuildPunctureJob does the work from the repair spot to the payment; BuildPunctureDemo joins them
 * and adds a summary. The builders only queue steps, so conditions look up the vehicle, wheel and
 * tools again when they run. The builders don't call PrepareFinishedOpening, which stores the
 * finished state that the start script speaks of.
 */
#include "game/demo/puncture_demo.h"

#include "game/demo/demo_steps.h"

#include <memory>
#include <optional>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/puncture/tyre_data_holder.h"
#include "game/jobs/puncture/water_basin_interaction.h"
#include "game/missions/dialogues_handler.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/progress/save_file.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/consumables_data_handler.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_movement.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui.h"

namespace ferrowind {

using fw::KeyCode;
using fw::Object;

namespace {

using namespace demo;

// Null until there is a vehicle with a chosen tyre, which conditions treat as not ready yet.
TyreDataHolder* FlatWheel() {
    CarDataHolder* car = Car();
    return car ? car->_choosenTyreHolder.Get() : nullptr;
}

// Where a player stands to reach the flat wheel: beside it, on the outer side of the vehicle.
Object* BesideTheFlatWheel() {
    TyreDataHolder* wheel = FlatWheel();
    GameManager* hub = Hub();
    Object* car = hub ? hub->carObject.Get() : nullptr;
    if (!wheel || !car) return nullptr;
    static fw::Ref<Object> mark;
    if (!mark) mark = fw::CreateObject("Stand Beside The Wheel");
    // The direction from the vehicle's centre to the wheel, flattened to the ground, gives the
    // outer side. With the vehicle at (0, 0, 0) and the wheel at (3, 0.4, 4) it is (0.6, 0, 0.8),
    // so the mark lands at (3.78, 0.4, 5.04).
    fw::Vec3 w = wheel->transform().Position(), c = car->transform.Position();
    fw::Vec3 out{w.x - c.x, 0, w.z - c.z};
    // A wheel right at the centre has no direction to normalize, so the x axis is used instead.
    out = out.Length() > 1e-3f ? out.Normalized() : fw::Vec3{1, 0, 0};
    mark->transform.SetPosition(w + out * 1.3f);
    return mark.Get();
}

// Clicks, as a player would with the mouse, each bolt still on the flat wheel where the close-up shows it,
// one after another; done when every bolt is out.
fw::Bot::Condition TapBolts() {
    // The counter lives in the lambda, hence mutable, and starts at 0 for each call of TapBolts.
    return [frames = 0]() mutable {
        TyreDataHolder* wheel = FlatWheel();
        if (!wheel) return false;
        // Tested before any click, so a wheel without bolts counts as done at once.
        if (wheel->boltRemoved >= int(wheel->boltTransforms.size())) return true;
        int f = frames++;
        // A click takes a cycle of 20 checks: press on 0, release on 1, then a pause until 20. The
        // pause gives the game time to take the bolt out before the next one is chosen.
        if (f % 20 == 1) {
            fw::Input::ReleaseMouse(0);
            return false;
        }
        if (f % 20 != 0) return false;
        fw::Camera* cam = fw::Camera::Main();
        if (!cam) return false;
        for (const auto& ref : wheel->boltTransforms) {
            Object* bolt = ref.Get();
            auto* collider = bolt ? bolt->GetComponent<fw::Collider>() : nullptr;
            // Bolts that are inactive or have no enabled collider are passed over, so the click
            // goes to the first one that can still be hit.
            if (!bolt || !bolt->activeInHierarchy() || !collider || !collider->enabled()) continue;
            fw::Vec3 p = cam->WorldToScreenPoint(collider->bounds().center);
            // A point with no positive depth is not in front of the camera, and its screen
            // position would be meaningless.
            if (p.z <= 0) continue;
            fw::Input::SetMousePosition({p.x, p.y});
            fw::Input::PressMouse(0);
            // One bolt per cycle; without the break the mouse would move on to the last bolt in
            // the same check.
            break;
        }
        return false;
    };
}

// Keeps pressing the basin's turn control, as a player taps it, until the leak shows.
fw::Bot::Condition TurnUntilTheLeakShows() {
    return [frames = 0]() mutable {
        TyreDataHolder* wheel = FlatWheel();
        if (wheel && wheel->punctureStatus == PunctureStatus::Visible) return true;
        // Clicks on every sixth check, so the taps are spaced out and the leak is looked for
        // between them.
        if (++frames % 6 == 0) fw::Ui::ClickButton("Rotate Tyre Button");
        return false;
    };
}

}  // namespace

void PrepareFinishedOpening(int patches) {
    fw::Prefs& prefs = fw::Prefs::Current();
    // Two stores are written: the preferences take the progress flags, the unlocked area and the
    // patch stock, while the save file takes the player's numbers, here at level 1.
    keys::Set(keys::PlayedOpening, 1);
    keys::Set(keys::PlayedCricket, 1);
    keys::Set(keys::PlayedBefore, 1);
    prefs.SetInt(keys::AreaUnlocked(AreaType::MainArea), 1);  // bought at the start of the opening
    prefs.SetInt(keys::ProductStock(InteractableType::Patch), patches);
    prefs.Save();
    SaveFile file(fw::DataFolder::Path() / SaveFile::kFileName);
    file.Write(PlayerSaveData{3500, 1, 0, 150, 100});
}

PunctureDemoState ReadPunctureDemoState() {
    // Without a progress manager the coins, experience and level keep their defaults, so callers
    // wait for the manager before they trust these figures.
    PunctureDemoState s;
    if (PlayerProgressManager* p = PlayerProgressManager::instance.Get()) {
        s.coins = p->coinsCollected;
        s.experience = p->experiencePoints;
        s.level = p->playerLevel;
    }
    s.missions = keys::Get(keys::PlayedMissions);
    // The stored day counts from 0: a stored 0 is reported as day 1.
    s.day = keys::Get(keys::DayNumber) + 1;
    return s;
}

// Here b is the state before and a the state after. Coins, experience and level are shown as a
// pair, such as "coins 100->250"; missions and day come from the later state only.
std::string PunctureDemoSummary(const PunctureDemoState& b, const PunctureDemoState& a) {
    return "summary: coins " + std::to_string(b.coins) + "->" + std::to_string(a.coins) + " experience " +
           std::to_string(b.experience) + "->" + std::to_string(a.experience) + " level " + std::to_string(b.level) +
           "->" + std::to_string(a.level) + " missions " + std::to_string(a.missions) + " day " + std::to_string(a.day);
}

void BuildPunctureStart(fw::Bot& bot, const std::function<void(const std::string&)>& say,
                        PunctureDemoState& before, const std::function<void(fw::Bot&)>& inWorkshop) {
    LookAsThePlayerDoes(bot);

    Say(bot, say, "I start the game; the garage is already mine and named.");
    // The consent form and the welcome card are clicked only if they come up, while the main menu
    // must show.
    bot.ClickIfShown(fw::ads::ConsentFormOverlay::kAcceptButton, 240)
        .ClickIfShown("Welcome Button", 60)
        .WaitUntil("the main menu shows", [] { return Hub() && Shown(Hub()->mainMenuPanel); }, 600)
        .WaitUntil("the numbers are loaded", [&before] {
            // Reading any earlier would record defaults as the starting numbers. The caller's
            // variable is written by reference when this step runs, so it must outlive the
            // script's building, as storage from bot.Keep does.
            if (!PlayerProgressManager::instance) return false;
            before = ReadPunctureDemoState();
            return true;
        }, 60);
    Say(bot, say, [&before] {
        return "At the main menu I have " + std::to_string(before.coins) + " coins at level " +
               std::to_string(before.level) + ", and I press Play.";
    });
    bot.ClickButton("Play Button")
        .WaitUntil("the workshop is entered", [] { return Hub() && Shown(Hub()->gameplayPanel); }, 60 * 10);
    // Called while the script is built, so the steps it adds fall between entering the workshop
    // and turning the sign. An empty function adds nothing.
    if (inWorkshop) inWorkshop(bot);

    Say(bot, say, "I walk to the sign by the garage door and turn it.");
    bot.WalkTo("the sign", BeforeTheSign, 0.5f)
        .AimAt("Close Sign")
        .TapKey(KeyCode::E)
        .WaitUntil("the garage opens", [] {
            ShopStatusHandler* s = ShopStatusHandler::instance.Get();
            return s && s->garageStatus == ShopStatusHandler::GarageStatus::Open;
        }, 60);
    Say(bot, say, "The sign reads Open and the day's clock starts running.");
}

void BuildPunctureRepair(fw::Bot& bot, const std::function<void(const std::string&)>& say) {
    LookAsThePlayerDoes(bot);
    // The customer comes only some time after the garage opens, hence the generous limit.
    bot.WaitUntil("a customer arrives", [] { return Customer() != nullptr; }, 60 * 90);
    Say(bot, say, [] { return "A customer drives a " + VehicleWord() + " up to the garage and gets out."; });
    bot.WalkTo("the customer", Customer, 1.4f)
        .AimAt("the customer", Customer)
        .TapKey(KeyCode::E)
        .WaitUntil("the conversation starts", Talking, 60);
    Say(bot, say, "We talk: a flat tyre. I read through the conversation.");
    bot.WaitUntil("the conversation ends", ReadConversation(), 60 * 60);
    BuildPunctureJob(bot, say);
}

void BuildPunctureJob(fw::Bot& bot, const std::function<void(const std::string&)>& say) {
    LookAsThePlayerDoes(bot);
    bot.WaitUntil("the vehicle is on its repair spot", [] {
        CarDataHolder* car = Car();
        GameManager* hub = Hub();
        auto* move = car ? car->GetComponent<CarMovement>() : nullptr;
        // The vehicle must have a chosen flat tyre and have arrived; the flag alone isn't enough,
        // as the position is checked below too.
        if (!FlatWheel() || !move || !move->hasReachedDestination) return false;
        Object* spot = car->isBike ? hub->bikePunctureFixLocation.Get() : hub->GetFixingLocation();
        // With no spot to measure against, having arrived is enough.
        if (!spot) return true;
        fw::Vec3 d = car->transform().Position() - spot->transform.Position();
        // Height is left out, so a raised vehicle still counts. An offset of (0.6, 0.5, 0.8)
        // measures 1.0 and passes.
        return fw::Vec3{d.x, 0, d.z}.Length() < 1.5f;
    }, 60 * 30);
    Say(bot, say, [] { return "The " + VehicleWord() + " rolls onto the repair spot."; });

    Say(bot, say, "I take the wrench from the rack.");
    bot.WalkTo("the wrench", [] { return InFrontOf(Tool(InteractableType::Wrench), "Stand At The Rack"); }, 0.5f)
        .AimAt("the wrench", [] { return Tool(InteractableType::Wrench); })
        .TapKey(KeyCode::E)
        .WaitUntil("the wrench is in hand", [] { return Holding(InteractableType::Wrench); }, 60);
    Say(bot, say, "I use the wrench on the vehicle; the view closes in on the flat wheel.");
    // The vehicle's body is a large target, so the walk may end further off than it does for a
    // tool.
    bot.WalkTo("the vehicle", VehicleBody, kNear + 0.6f)
        .AimAt("the vehicle", VehicleBody)
        .TapKey(KeyCode::E)
        .WaitUntil("the close-up shows", [] {
            GameManager* hub = Hub();
            return hub && hub->animationCamera && hub->animationCamera->enabled();
        }, 60);
    bot.WaitUntil("every bolt is tapped", TapBolts(), 60 * 20);
    // The last bolt may be out before the close-up ends, so the script waits for the player's
    // camera too; walking and aiming need it.
    bot.WaitUntil("the bolts are out and the view is back", [] {
        TyreDataHolder* wheel = FlatWheel();
        GameManager* hub = Hub();
        return wheel && wheel->boltRemoved >= int(wheel->boltTransforms.size()) && hub->playerCamera &&
               hub->playerCamera->enabled();
    }, 60 * 5);
    Say(bot, say, "I tap every bolt out; the wheel comes loose and I am back on my feet.");

    // Both helpers capture nothing and are copied into the steps, so they stay valid after this
    // function ends and find the object anew each time.
    auto wheel = []() -> Object* {
        TyreDataHolder* w = FlatWheel();
        return w ? &w->object() : nullptr;
    };
    auto basin = [] { return Tool(InteractableType::WaterBasin); };
    // The wrench has to leave the hands before the wheel can be picked up.
    bot.WaitUntil("my hands are free", HandsEmpty, 120)
        .WalkTo("the loose wheel", BesideTheFlatWheel, 0.4f)
        .AimAt("the loose wheel", wheel)
        .TapKey(KeyCode::E)
        .WaitUntil("the wheel is in my hands", [] { return Holding(InteractableType::Wheel); }, 60);
    Say(bot, say, "I carry the wheel to the water basin and lay it in.");
    bot.WalkTo("the basin", [basin] { return InFrontOf(basin(), "Stand At The Basin"); }, 0.5f)
        .AimAt("the basin", basin)
        .TapKey(KeyCode::E)
        .WaitUntil("the wheel lies in the basin", [basin] {
            Object* b = basin();
            // Both must hold: the basin has the tyre and the hands have let go of it.
            auto* water = b ? b->GetComponent<WaterBasinInteraction>() : nullptr;
            return water && water->HasTyre() && HandsEmpty();
        }, 60);
    Say(bot, say, "I turn the wheel in the water until bubbles show where it leaks.");
    // The view is turned to the wheel first, then the turn button is tapped until the puncture
    // becomes visible.
    bot.AimAt("the wheel in the basin", wheel)
        .WaitUntil("the leak shows", TurnUntilTheLeakShows(), 60 * 20);
    Say(bot, say, "Bubbles rise where it leaks; I watch them a moment.");
    bot.WaitFrames(90);

    Say(bot, say, "I fetch a patch from the shelf.");
    bot.WalkTo("the patch", [] { return InFrontOf(Tool(InteractableType::Patch), "Stand At The Shelf"); }, 0.5f)
        .AimAt("the patch", [] { return Tool(InteractableType::Patch); })
        .TapKey(KeyCode::E)
        .WaitUntil("the patch is in hand", [] { return Holding(InteractableType::Patch); }, 60);
    Say(bot, say, "I press the patch onto the leak.");
    bot.WalkTo("the basin", [basin] { return InFrontOf(basin(), "Stand At The Basin"); }, 0.5f)
        .AimAt("the wheel in the basin", wheel)
        .TapKey(KeyCode::E)
        .WaitUntil("the wheel is patched", [] {
            // The patched state and the empty hands are awaited one after the other, because the
            // next key press must pick up the wheel.
            TyreDataHolder* w = FlatWheel();
            return w && w->CheckDonePatching();
        }, 120)
        .WaitUntil("the patch tool is back on its rest", HandsEmpty, 120)
        .WaitFrames(45);  // the patch flies onto the leak

    Say(bot, say, "I lift the mended wheel out and fit it back on the vehicle.");
    bot.WaitUntil("the mended wheel can be taken", [] {
           // The wheel may stay locked for a while after patching; pressing E before
           // canBeInteractedWith is set would leave the script waiting for a wheel it doesn't
           // hold.
           TyreDataHolder* w = FlatWheel();
           auto* d = w ? w->GetComponent<InteractableData>() : nullptr;
           return d && d->canBeInteractedWith;
       }, 300)
        .AimAt("the mended wheel", wheel)
        .TapKey(KeyCode::E)
        .WaitUntil("the wheel is in my hands", [] { return Holding(InteractableType::Wheel); }, 60)
        .WalkTo("the vehicle", VehicleBody, kNear + 0.6f)
        .AimAt("the vehicle", VehicleBody)
        .TapKey(KeyCode::E)
        .WaitUntil("the wheel is back on", HandsEmpty, 120);

    Say(bot, say, "I tell the customer the job is done.");
    // The same approach as at the first meeting, but the talk now leads to the completion panel.
    // The last condition also accepts that the pay has already come, so a panel that closed early
    // doesn't stop the script.
    bot.WalkTo("the customer", Customer, 1.4f)
        .AimAt("the customer", Customer)
        .TapKey(KeyCode::E)
        .WaitUntil("the conversation starts", Talking, 60)
        .WaitUntil("the conversation ends", ReadConversation(), 60 * 60)
        .WaitUntil("the completion panel shows", CompletionShownOrPaid(), 120);
    Say(bot, say, [] {
        QuestsManager* q = QuestsManager::instance.Get();
        // The rewards are cut to whole numbers, so 12.9 reads as 12; without a quests manager both
        // are 0.
        fw::Vec2 r = q ? q->GetActiveRewards() : fw::Vec2{};
        return "The job is done: the panel offers " + std::to_string(int(r.x)) + " coins and " +
               std::to_string(int(r.y)) + " experience. I press Continue.";
    });
    // A moment to read the rewards before pressing on.
    bot.WaitFrames(60);
    TakeThePay(bot);
}

void BuildPunctureDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    // One record serves the whole run: the start script fills it, and the two closing lines
    // compare it with the state at the end.
    PunctureDemoState& before = bot.Keep<PunctureDemoState>();
    BuildPunctureStart(bot, say, before);
    BuildPunctureRepair(bot, say);
    Say(bot, say, [&before] {
        PunctureDemoState after = ReadPunctureDemoState();
        std::string line = "The customer drives off; I am paid.";
        // The level is mentioned only if it rose during the run.
        if (after.level > before.level) line += " I reach level " + std::to_string(after.level) + "!";
        return line;
    });
    Say(bot, say, [&before] { return PunctureDemoSummary(before, ReadPunctureDemoState()); });
}

}  // namespace ferrowind
