// The player's desktop settings as stored, read back and applied; the key bindings panel; and pausing as a
// desktop player expects, in the workshop as built from its scene data.
#include "game/settings/game_settings.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_system.h"

#include "game/core/game_manager.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/scenes/workshop_scene.h"
#include "game/settings/desktop_pause.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/time.h"
#include "platform/input/input_actions.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui.h"
#include "platform/window/display_mode.h"

using namespace ferrowind;
using fw::KeyCode;

namespace {

bool Shown(const fw::Ref<fw::Object>& o) { return o && o->activeInHierarchy(); }

GameManager& EnterWorkshop(fw::TestWorld& world) {
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    GameManager& g = *GameManager::instance.Get();
    EXPECT_TRUE(world.ClickButton("Welcome Button")) << fw::Ui::LastFailure();
    return g;
}

void Play(fw::TestWorld& world, GameManager& g) {
    ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return !Shown(g.loadingPanel); }));
    ASSERT_TRUE(Shown(g.gameplayPanel));
}

}  // namespace

TEST(GameSettings, AStoredValueOfTheWrongTypeOrRangeIsItsDefaultAndTheRestAreKept) {
    fw::TestWorld world;
    fw::Prefs& p = fw::Prefs::Current();
    p.SetString("MasterVolume", "loud");        // wrong type
    p.SetFloat("MusicVolume", 0.4f);            // good
    p.SetFloat("EffectsVolume", 7);             // out of range
    p.SetInt("MouseSensitivity", 2);            // a whole number where a fraction is kept: wrong type
    p.SetInt("InvertLook", 1);                  // good
    p.SetInt("Fullscreen", 5);                  // out of range
    p.SetInt("WindowWidth", 1600);              // good
    p.SetString("WindowHeight", "tall");        // wrong type
    p.SetFloat("InterfaceScale", 1.25f);        // good
    p.SetInt("PauseOnFocusLoss", 0);            // good
    p.SetInt("MuteOnFocusLoss", -1);            // out of range
    // One good entry, one with a key that is no key, one that is no entry at all.
    p.SetString("KeyBindings", "Use=F/GamepadWest;Drop=Banana/GamepadEast;Nonsense");

    auto* settings = fw::CreateObject("Settings")->AddComponent<GameSettings>();
    world.Step();  // Start loads and applies
    EXPECT_FALSE(settings->Load());
    const DesktopSettings& v = settings->values;
    EXPECT_EQ(v.masterVolume, 1);
    EXPECT_FLOAT_EQ(v.musicVolume, 0.4f);
    EXPECT_EQ(v.effectsVolume, 1);
    EXPECT_EQ(v.mouseSensitivity, 1);
    EXPECT_TRUE(v.invertLook);
    EXPECT_FALSE(v.fullscreen);
    EXPECT_EQ(v.windowWidth, 1600);
    EXPECT_EQ(v.windowHeight, 720);
    EXPECT_FLOAT_EQ(v.interfaceScale, 1.25f);
    EXPECT_FALSE(v.pauseOnFocusLoss);
    EXPECT_TRUE(v.muteOnFocusLoss);
    EXPECT_EQ(fw::InputActions::Key(fw::actions::Use), KeyCode::F);
    EXPECT_EQ(fw::InputActions::Pad(fw::actions::Use), KeyCode::GamepadWest);
    EXPECT_EQ(fw::InputActions::Key(fw::actions::Drop), KeyCode::G);

    // Applied: the mixer, the interface and the window get the values read.
    EXPECT_EQ(fw::AudioListener::Volume(), 1);
    EXPECT_FLOAT_EQ(fw::AudioListener::GroupVolume(fw::AudioGroup::Music), 0.4f);
    EXPECT_EQ(fw::AudioListener::GroupVolume(fw::AudioGroup::Effects), 1);
    EXPECT_FLOAT_EQ(fw::Canvas::InterfaceScale(), 1.25f);
    EXPECT_EQ(fw::DisplayMode::Last(), (fw::DisplayModeRequest{false, 1600, 720}));
    // Nothing stored was overwritten by reading it.
    EXPECT_EQ(p.GetString("MasterVolume"), "loud");

    // Bindings that would put one key on two actions are not ours: the defaults stand.
    p.SetString("KeyBindings", "Use=G/GamepadSouth");
    EXPECT_FALSE(settings->Load());
    EXPECT_EQ(fw::InputActions::Key(fw::actions::Use), KeyCode::E);
    EXPECT_EQ(fw::InputActions::Key(fw::actions::Drop), KeyCode::G);
}

TEST(GameSettings, VolumesDriveTheMixerBesideTheSoundSwitchAndTheMouseTheController) {
    fw::TestWorld world;
    GameManager& g = EnterWorkshop(world);
    GameSettings& s = *GameSettings::instance.Get();
    // The mouse settings turn the player's own controller.
    s.SetMouseSensitivity(2);
    s.SetInvertLook(true);
    auto* look = g.playerObject->GetComponent<fw::FirstPersonController>();
    EXPECT_EQ(look->lookSpeedScale, 2);
    EXPECT_TRUE(look->invertLook);
    s.SetMasterVolume(0.5f);
    s.SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(fw::AudioListener::Volume(), 0.5f);
    EXPECT_FLOAT_EQ(fw::AudioListener::GroupVolume(fw::AudioGroup::Music), 0.25f);
    ASSERT_TRUE(world.ClickButton("Settings Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(Shown(g.settingsPanel));
    ASSERT_TRUE(world.ClickButton("Sound Button")) << fw::Ui::LastFailure();
    EXPECT_EQ(fw::AudioListener::Volume(), 0) << "the switch silences everything";
    s.SetMasterVolume(0.8f);
    EXPECT_EQ(fw::AudioListener::Volume(), 0) << "a volume does not undo the switch";
    ASSERT_TRUE(world.ClickButton("Sound Button")) << fw::Ui::LastFailure();
    EXPECT_FLOAT_EQ(fw::AudioListener::Volume(), 0.8f) << "the switch comes back at the player's volume";
    // The switch says which way it is.
    fw::Object* button = fw::Engine::Current().FindObject("Sound Button");
    ASSERT_NE(button, nullptr);
    world.Step();
    EXPECT_EQ(button->transform.Find("Text")->object().GetComponent<fw::Label>()->text, "ON");
}

TEST(GameSettings, RebindingAKeyMakesTheOldKeyDoNothingAndTheNewOneAct) {
    fw::TestWorld world;
    GameManager& g = EnterWorkshop(world);
    ASSERT_TRUE(world.ClickButton("Settings Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(world.ClickButton("Controls Button")) << fw::Ui::LastFailure();
    // Whether the key acts as Use; the panel's own keyboard navigation is held off meanwhile, so the press
    // of a pad's south button does not also press the panel's focused button.
    auto actsOn = [&](KeyCode key) {
        auto navigation = fw::UiSystem::keysTakenElsewhere;
        fw::UiSystem::keysTakenElsewhere = [] { return true; };
        world.PressKey(key);
        world.Step();
        const bool acted = fw::InputActions::GetDown(fw::actions::Use);
        world.ReleaseKey(key);
        world.Step();
        fw::UiSystem::keysTakenElsewhere = navigation;
        return acted;
    };

    // Keyboard: Use from E to F, through the panel.
    ASSERT_TRUE(world.ClickButton("Use Key Button")) << fw::Ui::LastFailure();
    world.Step();
    world.TapKey(KeyCode::F);
    world.Step(2);
    EXPECT_FALSE(actsOn(KeyCode::E));
    EXPECT_TRUE(actsOn(KeyCode::F));
    EXPECT_NE(fw::Prefs::Current().GetString("KeyBindings").find("Use=F/"), std::string::npos);

    // Taking a key another action has hands that action the key given up.
    ASSERT_TRUE(world.ClickButton("Use Key Button")) << fw::Ui::LastFailure();
    world.Step();
    world.TapKey(KeyCode::G);
    world.Step(2);
    EXPECT_EQ(fw::InputActions::Key(fw::actions::Use), KeyCode::G);
    EXPECT_EQ(fw::InputActions::Key(fw::actions::Drop), KeyCode::F);

    // Gamepad: Use from south to west; a keyboard key is not taken for the gamepad's slot.
    ASSERT_TRUE(world.ClickButton("Use Pad Button")) << fw::Ui::LastFailure();
    world.Step();
    world.TapKey(KeyCode::H);
    world.Step();
    world.TapKey(KeyCode::GamepadWest);
    world.Step(2);
    EXPECT_FALSE(actsOn(KeyCode::GamepadSouth));
    EXPECT_TRUE(actsOn(KeyCode::GamepadWest));
    EXPECT_FALSE(actsOn(KeyCode::H));

    // Escape while waiting gives up, changes nothing and leaves the panel open.
    ASSERT_TRUE(world.ClickButton("Use Key Button")) << fw::Ui::LastFailure();
    world.Step();
    world.TapKey(KeyCode::Escape);
    world.Step(2);
    EXPECT_EQ(fw::InputActions::Key(fw::actions::Use), KeyCode::G);
    fw::Object* keys = fw::Engine::Current().FindObject("Key Bindings Panel");
    ASSERT_NE(keys, nullptr);

    // A new run reads the bindings back; the reset puts the defaults back and stores them.
    GameSettings::instance->Load();
    EXPECT_EQ(fw::InputActions::Key(fw::actions::Use), KeyCode::G);
    ASSERT_TRUE(world.ClickButton("Reset Keys Button")) << fw::Ui::LastFailure();
    EXPECT_TRUE(actsOn(KeyCode::E));
    EXPECT_TRUE(actsOn(KeyCode::GamepadSouth));
    GameSettings::instance->Load();
    EXPECT_EQ(fw::InputActions::Key(fw::actions::Use), KeyCode::E);

    // Escape now closes the panels one at a time, back to the menu.
    world.TapKey(KeyCode::Escape);
    world.Step(2);
    EXPECT_FALSE(keys->activeInHierarchy());
    EXPECT_TRUE(Shown(g.settingsPanel));
    world.TapKey(KeyCode::Escape);
    world.Step(2);
    EXPECT_FALSE(Shown(g.settingsPanel));
}

TEST(DesktopPause, EscapeOpensAndClosesThePauseAndTheDayClockStandsStillWhilePaused) {
    fw::TestWorld world;
    // A player past the opening: no first-play cut-scene between the menu and the work.
    for (const char* key : {"PlayedOpening", "PlayedCricket", "PlayedBefore"}) fw::Prefs::Current().SetInt(key, 1);
    GameManager& g = EnterWorkshop(world);
    // Not in the main menu: there is nothing to pause.
    world.TapKey(KeyCode::Escape);
    world.Step(2);
    EXPECT_FALSE(Shown(g.pausePanel));
    Play(world, g);
    DayNightCycleHandler& day = *DayNightCycleHandler::instance.Get();
    day.StartDay();
    world.StepRealSeconds(2.5f);
    const float running = day.remainingTime;

    world.TapKey(KeyCode::Escape);
    world.Step(2);
    ASSERT_TRUE(Shown(g.pausePanel));
    EXPECT_EQ(fw::Time::TimeScale(), 0);
    world.StepRealSeconds(5);
    EXPECT_EQ(day.remainingTime, running) << "the day's clock stood still";

    // The settings open over the pause; Escape closes them first, then resumes.
    ASSERT_TRUE(world.ClickButton("Settings Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(Shown(g.settingsPanel));
    world.TapKey(KeyCode::Escape);
    world.Step(2);
    EXPECT_FALSE(Shown(g.settingsPanel));
    EXPECT_TRUE(Shown(g.pausePanel));
    world.TapKey(KeyCode::Escape);
    world.Step(2);
    EXPECT_FALSE(Shown(g.pausePanel));
    EXPECT_EQ(fw::Time::TimeScale(), 1);
    world.StepRealSeconds(2.5f);
    EXPECT_LT(day.remainingTime, running) << "and runs again once resumed";

    // The gamepad's start button is the same key.
    world.TapKey(KeyCode::GamepadStart);
    world.Step(2);
    EXPECT_TRUE(Shown(g.pausePanel));
    world.TapKey(KeyCode::GamepadStart);
    world.Step(2);
    EXPECT_FALSE(Shown(g.pausePanel));
}

TEST(DesktopPause, LosingFocusPausesAndMutesAsSet) {
    struct Case {
        bool pause, mute;
    };
    for (Case c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(std::string("pause ") + (c.pause ? "on" : "off") + ", mute " + (c.mute ? "on" : "off"));
        fw::TestWorld world;
        GameManager& g = EnterWorkshop(world);
        Play(world, g);
        GameSettings& s = *GameSettings::instance.Get();
        s.SetPauseOnFocusLoss(c.pause);
        s.SetMuteOnFocusLoss(c.mute);
        world.engine().SetApplicationFocus(false);
        world.Step();
        EXPECT_EQ(Shown(g.pausePanel), c.pause);
        EXPECT_EQ(fw::Time::TimeScale(), c.pause ? 0 : 1);
        EXPECT_EQ(fw::AudioListener::Muted(), c.mute);
        // Coming back unmutes; a paused game stays paused until the player resumes it.
        world.engine().SetApplicationFocus(true);
        world.Step();
        EXPECT_FALSE(fw::AudioListener::Muted());
        EXPECT_EQ(Shown(g.pausePanel), c.pause);
    }
}

TEST(MainMenu, QuitAsksFirstAndTheDataResetStandsApartWithItsOwnQuestion) {
    fw::TestWorld world;
    GameManager& g = EnterWorkshop(world);
    ASSERT_TRUE(world.ClickButton("Quit Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(Shown(g.confirmationPanel));
    EXPECT_EQ(g.confirmationHeadingText->text, "Quit Game");
    ASSERT_TRUE(world.ClickButton("Cancel Button")) << fw::Ui::LastFailure();
    EXPECT_FALSE(world.engine().QuitRequested());

    ASSERT_TRUE(world.ClickButton("Settings Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(world.ClickButton("Reset Data Button")) << fw::Ui::LastFailure();
    EXPECT_EQ(g.confirmationHeadingText->text, "Reset All Data");
    EXPECT_EQ(g.confirmationDescrText->text,
              "Are you sure you want to reset all game data? This action cannot be undone.");
    ASSERT_TRUE(world.ClickButton("Cancel Button")) << fw::Ui::LastFailure();
    // The pause menu offers home, settings and quit; the data reset is not beside quit any more.
    fw::Object* card = g.pausePanel->transform.Find("Card") ? &g.pausePanel->transform.Find("Card")->object() : nullptr;
    ASSERT_NE(card, nullptr);
    world.Step();
    EXPECT_EQ(card->transform.Find("Reset Data Button"), nullptr);
    EXPECT_NE(card->transform.Find("Settings Button"), nullptr);
}
