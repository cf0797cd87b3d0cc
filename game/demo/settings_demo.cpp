/*
 * Queues a bot's run through the settings, from the main menu to a paused and resumed game.
 * BuildSettingsDemo adds the steps in the order they are played; their lambdas run later, when the
 * bot reaches them, and read the live game afresh. What they see is noted in one SettingsDemoState
 * held by the bot, and the last step turns it into the summary line. The order matters: Use must
 * be on F before the sign is tried, and the clock is read when the pause menu opens so that the
 * later checks have a value to compare with.
 */
#include "game/demo/settings_demo.h"


#include "game/core/game_manager.h"
#include "game/demo/demo_steps.h"
#include "game/demo/puncture_demo.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/settings/game_settings.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input_actions.h"

namespace ferrowind {

using fw::KeyCode;
using namespace demo;

namespace {

bool GarageOpen() {
    ShopStatusHandler* s = ShopStatusHandler::instance.Get();
    return s && s->garageStatus == ShopStatusHandler::GarageStatus::Open;
}

// Reads 0 when no day cycle exists; the wait for the clock to run again then cannot pass, since 0
// is not less than 0.
float DayClock() {
    DayNightCycleHandler* d = DayNightCycleHandler::instance.Get();
    return d ? d->remainingTime : 0;
}

// Written by some steps and read by later ones, so it lives in the bot and not in a local of the
// builder, which has returned by the time they run.
struct SettingsDemoState {
    bool eDidNothing = false;
    float clockAtPause = 0;
    bool clockStood = false;
};

}  // namespace

void BuildSettingsDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    SettingsDemoState* state = &bot.Keep<SettingsDemoState>();
    LookAsThePlayerDoes(bot);
    Say(bot, say, "At the main menu I open the settings.");
    bot.ClickIfShown(fw::ads::ConsentFormOverlay::kAcceptButton, 240)
        .ClickIfShown("Welcome Button", 60)
        .WaitUntil("the main menu shows", [] { return Hub() && Shown(Hub()->mainMenuPanel); }, 600);
    Say(bot, say, "The main menu: PLAY, SETTINGS, DAILY CHALLENGES, QUIT and the daily reward calendar.");
    bot.WaitFrames(90)  // a look at the menu
        .ClickButton("Settings Button")
        .WaitFrames(90);
    Say(bot, say, "I turn inverted look on, and in the key bindings I move Use from E to F.");
    bot.ClickButton("Invert Look Button")
        .WaitUntil("inverted look is on", [] {
            GameSettings* s = GameSettings::instance.Get();
            return s && s->values.invertLook;
        }, 10)
        .ClickButton("Controls Button")
        .WaitFrames(30)
        .ClickButton("Use Key Button")
        .WaitFrames(30)
        .TapKey(KeyCode::F)
        .WaitUntil("Use is on F", [] { return fw::InputActions::Key(fw::actions::Use) == KeyCode::F; }, 10)
        .WaitFrames(90)
        .ClickButton("Keys Back Button")
        .ClickButton("Settings Close Button")
        .ClickButton("Play Button")
        .WaitUntil("the workshop is entered", [] { return Hub() && Shown(Hub()->gameplayPanel); }, 60 * 10);

    Say(bot, say, "At the sign by the door I press E out of habit: nothing happens. F turns it.");
    bot.WalkTo("the sign", [] { return fw::Engine::Current().FindObject("Close Sign"); }, kNear)
        .AimAt("Close Sign")
        .TapKey(KeyCode::E)
        .WaitFrames(30)
        .WaitUntil("E did nothing", [state] {
            // The result is recorded and the step passes either way, so an E that still acts shows
            // up in the summary instead of stopping the run here.
            state->eDidNothing = !GarageOpen();
            return true;
        }, 1)
        .TapKey(KeyCode::F)
        .WaitUntil("the garage opens", GarageOpen, 60);

    Say(bot, say, "The day's clock runs. I press Escape: the pause menu opens and the clock stands still.");
    bot.WaitFrames(150)
        .TapKey(KeyCode::Escape)
        .WaitUntil("the pause menu opens", [state] {
            GameManager* hub = Hub();
            if (!hub || !Shown(hub->pausePanel)) return false;
            // Taken in the same check that finds the menu open, so both later comparisons start
            // from the moment the pause was seen.
            state->clockAtPause = DayClock();
            return true;
        }, 10)
        // Pausing may show an ad first; a player closes it once it can be closed.
        .ClickIfShown(fw::ads::FullScreenOverlay::kCloseButton, 60 * 10)
        .WaitFrames(180)
        .WaitUntil("the clock stood still", [state] {
            // The floats are compared exactly, since a clock that stood still keeps the same value
            // through the 180 frames; the time scale must be 0 too.
            state->clockStood = DayClock() == state->clockAtPause && fw::Time::TimeScale() == 0;
            return true;
        }, 1)
        .TapKey(KeyCode::Escape)
        .WaitUntil("play resumes", [] { return Hub() && !Shown(Hub()->pausePanel) && fw::Time::TimeScale() == 1; }, 10)
        .WaitUntil("the clock runs again", [state] { return DayClock() < state->clockAtPause; }, 60 * 3);
    // say is captured by value because the step outlives this call; an empty say is skipped.
    bot.WaitUntil("tell what happens", [say, state] {
        GameSettings* s = GameSettings::instance.Get();
        if (say)
            say(std::string("summary: invert look ") + (s && s->values.invertLook ? "on" : "off") + ", use on " +
                fw::KeyName(fw::InputActions::Key(fw::actions::Use)) + ", E " +
                (state->eDidNothing ? "did nothing" : "still acted") + ", clock " +
                (state->clockStood ? "stood still" : "ran") + " while paused, garage " +
                (GarageOpen() ? "open" : "closed"));
        return true;
    }, 1);
}

}  // namespace ferrowind
