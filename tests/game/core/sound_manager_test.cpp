// Sound settings persist, any stored value but 1 reads as off, and the footstep loop follows movement.
#include <gtest/gtest.h>

#include "game/core/sound_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_listener.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {
// Covers two sound components: the settings manager, which reads stored values on starting, and
// the footstep player, which compares positions between frames. This helper adds the manager and
// its button image, then runs one frame so that the settings have been applied before a test looks
// at them. Stored values must therefore be written before it is called.
SoundManager* MakeSound(fw::TestWorld& world) {
    auto* s = world.engine().CreateObject("SoundManager")->AddComponent<SoundManager>();
    s->soundImage = world.engine().CreateObject("SoundButton")->AddComponent<fw::Image>();
    world.Step();
    return s;
}
}  // namespace

TEST(SoundManager, SettingsPersistAndMuteAtOnce) {
    fw::TestWorld world;
    SoundManager* s = MakeSound(world);
    EXPECT_EQ(s->soundState, SoundPropertyState::On);
    EXPECT_EQ(s->vibrationState, SoundPropertyState::On);
    EXPECT_EQ(s->soundImage->sprite, s->soundOnSprite);
    EXPECT_EQ(fw::AudioListener::Volume(), 1.0f);
    s->ToggleSound();
    EXPECT_EQ(fw::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(s->soundImage->sprite, s->soundOffSprite);
    s->ToggleVibration();
    // The manager is built again after the restart, so the Off values below can only come from
    // storage; a manager without stored settings starts with both On, as checked above.
    world.Restart();
    s = MakeSound(world);
    EXPECT_EQ(s->soundState, SoundPropertyState::Off);
    EXPECT_EQ(s->vibrationState, SoundPropertyState::Off);
    EXPECT_EQ(fw::AudioListener::Volume(), 0.0f);
}

TEST(SoundManager, StoredValueOtherThanOneIsOffAndTogglesOn) {
    for (int stored : {0, 2, -1, 7}) {
        SCOPED_TRACE(stored);
        fw::TestWorld world;
        // Written before the manager exists, because it picks the state up as it starts.
        fw::Prefs::Current().SetInt("SoundState", stored);
        SoundManager* s = MakeSound(world);
        EXPECT_EQ(s->soundState, SoundPropertyState::Off);
        EXPECT_EQ(fw::AudioListener::Volume(), 0.0f);
        s->ToggleSound();
        EXPECT_EQ(s->soundState, SoundPropertyState::On);
        // Toggling replaces the odd value with 1 instead of counting on from it, so a stored 7
        // does not become 8 or 0.
        EXPECT_EQ(fw::Prefs::Current().GetInt("SoundState"), 1);
    }
}

TEST(FootstepSoundManager, LoopsWhileMovingAndStopsInTheFirstStillFrame) {
    fw::TestWorld world;
    fw::Object* player = world.engine().CreateObject("Player");
    auto* source = player->AddComponent<fw::AudioSource>();
    auto* steps = player->AddComponent<FootstepSoundManager>();
    steps->footstepClip = fw::AudioClips::Get("footstep");
    world.Step();
    EXPECT_FALSE(source->isPlaying());
    for (int i = 0; i < 5; ++i) {
        // A step of 0.1 per frame is above the movement threshold, while the 0.04 used further
        // down is not.
        player->transform.localPosition.x += 0.1f;
        world.Step();
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    player->transform.localPosition.x += 0.04f;  // no more than the threshold
    world.Step();
    EXPECT_FALSE(source->isPlaying());
}
