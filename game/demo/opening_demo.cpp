/*
 * Queues the whole opening as bot steps, starting from the stored opening step, and goes on to the
 * first puncture repair. The start step is read once, while the script is built, and decides which
 * blocks are queued. At run time progress is followed through CurrentStep: each block acts and
 * then waits with AtStep until the game has moved on. Ads can come up in between, so Clear is
 * queued before many of the actions. The figures for the summary are gathered along the way in a
 * Story kept by the bot.
 */
#include "game/demo/opening_demo.h"

#include <algorithm>

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/demo/demo_steps.h"
#include "game/demo/puncture_demo.h"
#include "game/garage/game_opening_handler.h"
#include "game/progress/player_progress_manager.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/packages_database_handler.h"
#include "game/shop/stuff_bought_checker.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"

namespace ferrowind {

using fw::KeyCode;
using fw::Object;
using namespace demo;

namespace {

using Step = OpeningStep;

// Steps are compared and stored as plain integers, so the order of the OpeningStep values matters
// throughout.
int Index(Step s) { return static_cast<int>(s); }

// The step the opening is at in this run: its handler's once the workshop runs, else the stored one.
int CurrentStep() {
    // One past Complete, so that AtStep holds for every step, Complete included, once the opening
    // is finished. This is tested first, before the handler's own step is looked at.
    if (GameOpeningHandler::IsOpeningCompleted()) return Index(Step::Complete) + 1;
    if (GameOpeningHandler* h = GameOpeningHandler::instance.Get()) return h->activeStep;
    return keys::Get(keys::ActiveOpeningStep);
}

// The step has begun, its cut-scene (if any) is over and the in-play controls are back.
fw::Bot::Condition AtStep(Step step) {
    // Uses "at least" rather than "equal", so a step that has already passed by the time of the
    // check doesn't stall the script. The gameplay panel must show as well, since the step number
    // alone doesn't tell that the controls are back.
    return [step] { return CurrentStep() >= Index(step) && Hub() && Shown(Hub()->gameplayPanel); };
}

// A full-screen ad that the timed countdown brings is closed as soon as it can be.
fw::Bot::Condition NoAdInTheWay() {
    return [] {
        if (fw::Ui::FindWidget<fw::Button>(fw::ads::FullScreenOverlay::kCloseButton)) {
            // Returns false after the click, so the next check has to find the button gone before
            // the script goes on.
            fw::Ui::ClickButton(fw::ads::FullScreenOverlay::kCloseButton);
            return false;
        }
        // The notice that an ad is coming also counts as in the way; otherwise the ad could open
        // in the middle of the next action. With no hub there is nothing to wait for.
        GameManager* hub = Hub();
        return !(hub && Shown(hub->adIsComingPanel));
    };
}

void Clear(fw::Bot& bot) { bot.WaitUntil("no ad is in the way", NoAdInTheWay(), 60 * 30); }

Object* MainAreaSign() { return fw::Engine::Current().FindObject("Main Area Sign"); }

// Null when the checker is missing, the index is past the list or the mesh is gone. The index is
// the number of the item in BuyingItems.
Object* ForSale(size_t i) {
    StuffBoughtChecker* checker = StuffBoughtChecker::instance.Get();
    return checker && i < checker->stuffData.size() ? checker->stuffData[i].unboughtMesh.Get() : nullptr;
}

bool Bought(size_t i) {
    StuffBoughtChecker* checker = StuffBoughtChecker::instance.Get();
    return checker && i < checker->stuffData.size() && checker->stuffData[i].isBought;
}

// In front of a utility for sale, on the garage floor's side; the lift's cover is long, so a step further back.
Object* BeforeTheUtility(size_t i) {
    // Looked up when the step runs, because the list belongs to the running workshop.
    Object* thing = ForSale(i);
    if (i != static_cast<size_t>(StuffBoughtChecker::BuyingItems::CarLift)) return InFrontOf(thing, "Stand At The Utility");
    if (!thing) return nullptr;
    Object* mark = fw::Engine::Current().FindObject("Stand At The Lift");
    if (!mark) mark = fw::CreateObject("Stand At The Lift");
    // Offset from the lift's own position and put on the ground: a lift at (2, 0, 5) gives a mark
    // at (3.2, 0, 2.6).
    const fw::Vec3 at = thing->transform.Position();
    mark->transform.SetPosition({at.x + 1.2f, 0, at.z - 2.4f});
    return mark;
}



// Gives 0 while the progress manager doesn't exist, so a caller that needs the real figure must
// wait for the manager first.
int Coins() {
    PlayerProgressManager* p = PlayerProgressManager::instance.Get();
    return p ? p->coinsCollected : 0;
}

int Patches() {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    return stock ? stock->CheckAmount(InteractableType::Patch) : 0;
}

// How many opening records the real events have completed.
int OpeningGoalsMet() {
    AchievementTracker* tracker = AchievementTracker::Instance.Get();
    if (!tracker) return 0;
    int met = 0;
    for (const auto& record : tracker->database.openingAchievements) met += record.IsAchievementComplete() ? 1 : 0;
    return met;
}

// Filled at different times: fromStep while the script is built, coinsAtStart once the coins are
// loaded, goalsMet when the opening completes. If the opening was already complete at the start,
// goalsMet stays 0.
struct Story {
    int fromStep = 0;
    int coinsAtStart = 0;
    int goalsMet = 0;
};

}  // namespace

void BuildOpeningDemo(fw::Bot& bot, std::function<void(const std::string&)> say, bool withSummary) {
    // The pointer is captured by the steps below, so the bot has to own the Story; a local one
    // would be gone when they run.
    Story* story = &bot.Keep<Story>();
    // A run started again after it was stopped half-way goes on from the step the folder has stored.
    const int from = GameOpeningHandler::IsOpeningCompleted()
                         ? Index(Step::Complete)
                         : std::clamp(keys::Get(keys::ActiveOpeningStep), 0, Index(Step::Complete));
    // A finished opening gives Complete, which passes over the opening blocks and leads to the
    // repair. An unfinished one is clamped, so a stored -1 becomes 0 and a number too high becomes
    // Complete.
    story->fromStep = from;
    LookAsThePlayerDoes(bot);

    Say(bot, say, from == 0 ? "A fresh start: I answer the privacy question and read the welcome card."
                            : "I come back to my garage at opening step " + std::to_string(from) + ".");
    // The consent form and the welcome card may not come up in a later run, so these clicks are
    // optional; the main menu after them is required.
    bot.ClickIfShown(fw::ads::ConsentFormOverlay::kAcceptButton, 240)
        .ClickIfShown("Welcome Button", 60)
        .WaitUntil("the main menu shows", [] { return Hub() && Shown(Hub()->mainMenuPanel); }, 600)
        .WaitUntil("the coins are loaded", [story] {
            // The manager has to exist before the coins are read, or Coins() would record 0.
            if (!PlayerProgressManager::instance) return false;
            story->coinsAtStart = Coins();
            return true;
        }, 60)
        .ClickButton("Play Button")
        .WaitUntil("the opening resumes at its step", AtStep(static_cast<Step>(from)), 60 * 20);

    // The blocks below share this pattern: one is queued if the start step is at or before its
    // own. A run that starts at FitOut skips this purchase but queues the fitting out and all that
    // follows.
    if (from <= Index(Step::BuyGarage)) {
        Say(bot, say, [story] {
            return "A look over the run-down garage. With " + std::to_string(story->coinsAtStart) +
                   " coins I walk to the sign at the barrier and buy the workshop.";
        });
        bot.WalkTo("the main area's sign", MainAreaSign, kNear)
            .AimAt("the main area's sign", MainAreaSign)
            .TapKey(KeyCode::E)
            .ClickButton("Confirm Button")
            .WaitUntil("the garage is mine", AtStep(Step::FitOut), 60 * 5);
    }
    if (from <= Index(Step::FitOut)) {
        Say(bot, say, "The barrier is gone. I buy the car lift, the water basin and the three desks.");
        // Those bought before a restart are not for sale any more.
        // The lift's cover stands in the way to the desks (it is no part of the walking ground): it goes first.
        for (int item : {3, 4, 0, 1, 2}) {
            const auto name = StuffBoughtChecker::NameOf(static_cast<StuffBoughtChecker::BuyingItems>(item));
            // Read while the script is built, so it tells what was bought before this run, not
            // during it.
            if (fw::Prefs::Current().GetInt(keys::UtilityBought(name), 0) == 1) continue;
            // The lambdas copy the index, so each queued step keeps its own item after the loop
            // has moved on.
            const size_t i = static_cast<size_t>(item);
            Clear(bot);
            bot.WalkTo("utility " + std::string(name), [i] { return BeforeTheUtility(i); }, 0.5f)
                .AimAt("the utility for sale", [i] { return ForSale(i); })
                .TapKey(KeyCode::E)
                .ClickButton("Confirm Button")
                .WaitUntil("the utility is bought", [i] { return Bought(i); }, 60 * 3);
        }
        // The last purchase and the move to the next step are waited for separately, since the
        // naming block needs the step itself to have begun.
        bot.WaitUntil("the workshop is fitted out", AtStep(Step::NameGarage), 60 * 5);
    }
    if (from <= Index(Step::NameGarage)) {
        Say(bot, say, std::string("The naming panel comes up; I call the garage \"") + kOpeningDemoName +
                          "\" and pick a logo.");
        bot.WaitUntil("the naming panel shows", [] { return Hub() && Shown(Hub()->chooseCompanyNamePanel); }, 60 * 5)
            .TypeInto("Company Name Field", kOpeningDemoName, false)
            .ClickButton("Logo Button 2")
            .ClickButton("Naming Done Button")
            .WaitUntil("the new name is shown off", AtStep(Step::OpenAchievements), 60 * 10);
    }
    // One row for each step that is done with a single button. The rows must follow the order of
    // the OpeningStep values, because the loop takes the next step to be this one plus one.
    const struct {
        Step step;
        const char* button;
        const char* told;
    } buttons[] = {
        {Step::OpenAchievements, "Achievements Button", "A hand points at the achievements; I open them."},
        {Step::CloseAchievements, "Achievements Panel Close Button", "My career goals. I close the panel."},
        {Step::OpenDailyTasks, "Challenges Button", "Next the daily challenges."},
        {Step::CloseDailyTasks, "Daily Challenges Panel Close Button", "The getting-started goals; I close them."},
        {Step::OpenShop, "Shop Button", "The shop button appears; I open the shop."},
        {Step::OrderPatches, "Buy Patch Button", "The hand is on the tyre patches: I order a box."},
    };
    for (const auto& b : buttons) {
        // Leaves out rows for steps that were already done when the run started.
        if (from > Index(b.step)) continue;
        Say(bot, say, b.told);
        Clear(bot);
        const Step next = static_cast<Step>(Index(b.step) + 1);
        // A moment to read the objective and find the hand, as a newcomer would.
        bot.WaitFrames(b.step == Step::OpenShop ? 240 : 90)
            .ClickButton(b.button, 60 * 5)
            .WaitUntil("the next step begins", AtStep(next), 60 * 5);
    }
    // This and the next blocks don't fit the table: the skip has a wait of its own, and the others
    // need walking and carrying.
    if (from <= Index(Step::AwaitDelivery)) {
        // The delivery counts down on the wall clock, three minutes: energy has it here at once.
        Say(bot, say, "The patches are on their way, three minutes out. I skip the wait for energy.");
        Clear(bot);
        bot.WaitFrames(70)
            .ClickButton("Skip Delivery Button", 60 * 5)
            .WaitUntil("the delivery is handed over", AtStep(Step::UnpackParcel), 60 * 5);
    }
    if (from <= Index(Step::UnpackParcel)) {
        Say(bot, say, "The parcel is on the stack. I carry it to the patch shelf and unpack it.");
        Clear(bot);
        // The parcel must be in hand before the walk to the shelf, as the same key is used there
        // to unpack it.
        bot.WalkTo("the parcel stack", BesideTheParcels, 0.5f)
            .AimAt("the parcel", TopParcel)
            .TapKey(KeyCode::E)
            .WaitUntil("the parcel is in hand", [] { return Holding(InteractableType::Parcel); }, 120)
            .WalkTo("the patch shelf", [] { return InFrontOf(Tool(InteractableType::Patch), "Stand At The Shelf"); }, 0.5f)
            .AimAt("the patch shelf", [] { return Tool(InteractableType::Patch); })
            .TapKey(KeyCode::E)
            .WaitUntil("the parcel is unpacked", AtStep(Step::OpenGarage), 120);
    }
    if (from <= Index(Step::OpenGarage)) {
        Say(bot, say, "Everything is ready: I turn the sign by the door.");
        Clear(bot);
        bot.WalkTo("the sign", [] { return fw::Engine::Current().FindObject("Close Sign"); }, kNear)
            .AimAt("Close Sign")
            .TapKey(KeyCode::E)
            .WaitUntil("the opening is complete", [story] {
                // The goals are counted on the check that first finds the opening complete, so the
                // figure is taken before the repair is played.
                if (!GameOpeningHandler::IsOpeningCompleted()) return false;
                story->goalsMet = OpeningGoalsMet();
                return true;
            }, 120);
    }
    Say(bot, say, "The garage is open for business; the first customer is on the way.");
    Clear(bot);
    // Only the repair is added, not BuildPunctureStart: the menu has been passed and the sign
    // turned already.
    BuildPunctureRepair(bot, say);
    if (!withSummary) return;
    // Built as a function, so the values are read after the payment. "step-key" tells whether the
    // stored opening step still exists, and the coins are the final amount, not the gain.
    Say(bot, say, [story] {
        return "summary: opening from step " + std::to_string(story->fromStep) + " done " +
               std::to_string(keys::Get(keys::PlayedOpening)) + " step-key " +
               (keys::Has(keys::ActiveOpeningStep) ? "kept" : "gone") + " name \"" + keys::Get(keys::GarageName) +
               "\" goals " + std::to_string(story->goalsMet) + " patches " + std::to_string(Patches()) +
               " missions " + std::to_string(keys::Get(keys::PlayedMissions)) + " coins " + std::to_string(Coins());
    });
}

}  // namespace ferrowind
