// The match's sound and vibration settings, the arrow keys on the shot buttons, and the interface
// animations that play while the match is paused.
#include <gtest/gtest.h>

#include "game/core/stored_keys.h"
#include "game/core/sound_manager.h"
#include "game/cricket/cricket_sound_manager.h"
#include "game/cricket/ui_animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/device/vibration.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"

using namespace ferrowind;

// Runs single cricket components in a bare world instead of the full match scene. Each test sets
// up its objects and settings first, steps the world once so that the components are running, and
// then drives them by a direct call, by key taps or by real time. Sound and vibration are checked
// as independent switches.
TEST(CricketInterface, SoundAndVibrationFollowTheStoredSettings) {
    struct Case {
        int sound, vibration;
        float volume;
        uint64_t buzzes;
    };
    for (Case c : {Case{1, 1, 1, 1}, Case{0, 1, 0, 1}, Case{1, 0, 1, 0}}) {
        // Gives each case its own number in a failure: 11, 1 and 10.
        SCOPED_TRACE(c.sound * 10 + c.vibration);
        fw::TestWorld world;
        fw::Prefs::Current().SetInt(keys::SoundState.name, c.sound);
        fw::Prefs::Current().SetInt(keys::VibrationState.name, c.vibration);
        // The buzz count is shared by the whole process, so it would carry over from the case
        // before.
        fw::Vibration::Reset();
        // On the desktop a buzz is the gamepads' rumble.
        uint64_t rumbles = 0;
        int owner = 0;
        // The address of the local owner serves as the key under which the motor is set and later
        // cleared.
        fw::Vibration::SetMotor(&owner, [&rumbles](float, float) { ++rumbles; });
        auto* sound = fw::CreateObject("Sound")->AddComponent<CricketSoundManager>();
        world.Step();
        EXPECT_EQ(fw::AudioListener::Volume(), c.volume);
        sound->VibrateController(0);
        EXPECT_EQ(fw::Vibration::Count(), c.buzzes);
        EXPECT_EQ(rumbles, c.buzzes);
        // The motor's callback refers to this pass's rumble counter, so it has to go before the
        // counter does.
        fw::Vibration::ClearMotor(&owner);
    }
}

TEST(CricketInterface, ArrowKeysPressTheShotButtonsEvenWhenTheyAreLocked) {
    fw::TestWorld world;
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Canvas");
    fw::Button* off = fw::UiFactory::CreateButton(canvas->object(), "Off", "Off");
    fw::Button* leg = fw::UiFactory::CreateButton(canvas->object(), "Leg", "Leg");
    off->interactable = leg->interactable = false;
    int offs = 0, legs = 0;
    off->onClick.AddListener([&] { ++offs; });
    leg->onClick.AddListener([&] { ++legs; });
    auto* keys = fw::CreateObject("Keys")->AddComponent<CricketKeyboardInputsManager>();
    // The fields take the buttons' objects, not the button components.
    keys->leftSideButton = &off->object();
    keys->rightSideButton = &leg->object();
    world.Step();
    // One tap left and two right: the unequal counts would expose swapped keys.
    world.TapKey(fw::KeyCode::LeftArrow);
    world.TapKey(fw::KeyCode::RightArrow);
    world.TapKey(fw::KeyCode::RightArrow);
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(legs, 2);
}

TEST(CricketInterface, AnimationsPlayInRealTimeWhileTheMatchIsPaused) {
    fw::TestWorld world;
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Canvas");
    fw::Object* panel = fw::UiFactory::CreateObject(canvas->object(), "Panel");
    // Hidden before the animator is added, so the animation begins only when the panel is shown,
    // with time already stopped.
    panel->SetActive(false);
    auto* fade = panel->AddComponent<UIAnimator>();
    fw::Object* card = fw::UiFactory::CreateObject(canvas->object(), "Card");
    card->SetActive(false);
    auto* slide = card->AddComponent<UIAnimator>();
    slide->animationType = UIAnimationType::SlideInFromTop;  // the default offset has no height: no distance
    world.Step();
    fw::Time::SetTimeScale(0);
    panel->SetActive(true);
    card->SetActive(true);
    world.Step();
    EXPECT_LT(fade->canvasGroup->alpha, 0.1f);
    // About half way through the fade; with the 0.3 s below, 0.55 s have passed and it must be
    // complete.
    world.StepRealSeconds(0.25f);
    EXPECT_GT(fade->canvasGroup->alpha, 0.3f);
    EXPECT_LT(fade->canvasGroup->alpha, 0.7f);
    world.StepRealSeconds(0.3f);
    EXPECT_EQ(fade->canvasGroup->alpha, 1);
    EXPECT_EQ(fw::RectTransform::Of(*card).anchoredPosition, (fw::Vec2{0, 0}));
}
