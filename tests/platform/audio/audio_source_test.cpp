/*
 * Runs a whole engine frame by frame and compares what an AudioSource says about itself with the
 * voices and starts that a recording backend receives. Each test builds a fresh AudioWorld, sets
 * up the source, steps time in 1/60 s frames and only then reads `heard`, since every check on the
 * backend follows at least one frame. Clips that the tests build themselves are declared before
 * the world, so they outlive the source that points at them.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"

namespace {

using namespace fw;

constexpr float kFrame = 1.0f / 60.0f;

// Rounds to the nearest whole frame, so 0.4 s is 24 frames even if the float division lands just
// under 24; truncating would lose a frame.
void StepSeconds(Engine& e, float seconds) {
    for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) e.Frame(kFrame);
}

// Runs frames until `done`, at most maxFrames; false if it never happened.
bool StepUntil(Engine& e, int maxFrames, const std::function<bool()>& done) {
    // The condition is tested after each frame and not before the first, so at least one frame
    // runs even when it already holds.
    for (int i = 0; i < maxFrames; ++i) {
        e.Frame(kFrame);
        if (done()) return true;
    }
    return false;
}

// An engine whose audio goes to a recording backend, with a source that plays nothing yet.
struct AudioWorld {
    // Must stay the first member: the initialisers of `heard` and `source` both call into it.
    Engine engine;
    RecordingAudioBackend& heard = engine.GetSystem<AudioSystem>()->UseBackend<RecordingAudioBackend>();
    AudioSource* source = engine.CreateObject("speaker")->AddComponent<AudioSource>();
};

TEST(AudioSource, StopsPlayingAtTheClipEndInRealTime) {
    const AudioClip beep("beep", std::vector<float>(size_t(0.5f * 44100), 0.25f));
    const AudioClip hush = AudioClip::Silent("hush", 0.5f);
    // Playback has to ignore the time scale: following it, scale 0 would never reach the end and
    // scale 3 would be done after about 0.17 s, before the check at 0.4 s.
    for (float timeScale : {1.0f, 0.0f, 3.0f}) {
        for (const AudioClip* clip : {&beep, &hush}) {
            SCOPED_TRACE(testing::Message() << clip->name << " at time scale " << timeScale);
            AudioWorld w;
            w.engine.time().timeScale = timeScale;
            w.source->clip = clip;
            w.source->Play();
            StepSeconds(w.engine, 0.4f);
            EXPECT_TRUE(w.source->isPlaying());
            // The reported place is one frame short of the time stepped, about 0.383 s after 24
            // frames; the tolerance is slightly more than one frame.
            EXPECT_NEAR(w.source->time(), 0.4f - kFrame, 0.02f);
            // Twelve more frames reach 0.6 s, enough to pass the clip's end at 0.5 s.
            EXPECT_TRUE(StepUntil(w.engine, 12, [&] { return !w.source->isPlaying(); }));
            EXPECT_TRUE(w.heard.last().voices.empty());
        }
    }
}

TEST(AudioSource, LoopingClipKeepsPlayingAndWraps) {
    const AudioClip hum("hum", std::vector<float>(size_t(0.25f * 44100), 0.1f));
    AudioWorld w;
    w.source->clip = &hum;
    w.source->loop = true;
    w.source->Play();
    // Goes round the 0.25 s clip four times and stops about 0.1 s into the fifth.
    StepSeconds(w.engine, 1.1f);
    EXPECT_TRUE(w.source->isPlaying());
    EXPECT_LT(w.source->time(), 0.25f);
    // Wrapping carries on the same voice, so the backend must not see a new start each time round.
    EXPECT_EQ(w.heard.StartCount("hum"), 1);
}

TEST(AudioSource, OneShotsOverlapWithoutTouchingTheMainVoice) {
    const AudioClip music = AudioClip::Silent("tune", 10.0f);
    const AudioClip click = AudioClip::Silent("tick", 0.2f);
    AudioWorld w;
    w.source->clip = &music;
    w.source->Play();
    // Lets the tune start in a frame of its own, which makes it starts()[0] and the half-volume
    // tick starts()[1].
    w.engine.Frame(kFrame);
    w.source->PlayOneShot(&click, 0.5f);
    StepSeconds(w.engine, 0.1f);
    // The first tick is about 0.1 s into its 0.2 s here, so both are sounding after the next
    // frame.
    w.source->PlayOneShot(&click);
    w.engine.Frame(kFrame);

    EXPECT_EQ(w.source->clip, &music);
    EXPECT_TRUE(w.source->isPlaying());
    EXPECT_EQ(w.heard.VoicesOf("tick").size(), 2u);
    EXPECT_EQ(w.heard.VoicesOf("tune").size(), 1u);
    ASSERT_EQ(w.heard.starts().size(), 3u);
    EXPECT_FLOAT_EQ(w.heard.starts()[1].volume, 0.5f);
    EXPECT_TRUE(w.heard.starts()[1].oneShot);

    // The one-shots end on their own; the tune plays on.
    ASSERT_TRUE(StepUntil(w.engine, 30, [&] { return w.source->oneShotCount() == 0; }));
    EXPECT_TRUE(w.source->isPlaying());
    EXPECT_EQ(w.heard.last().voices.size(), 1u);
    // Stop silences the lot.
    w.source->PlayOneShot(&click);
    // No frame has run since the last PlayOneShot, so Stop must also cover a one-shot that was
    // only just requested.
    w.source->Stop();
    w.engine.Frame(kFrame);
    EXPECT_TRUE(w.heard.last().voices.empty());
}

TEST(AudioSource, VolumeMuteAndMasterReachTheBackend) {
    const AudioClip tone = AudioClip::Silent("tone", 5.0f);
    struct Case {
        const char* name;
        float volume;
        bool mute;
        float master;
        float oneShotScale;
        // Expected volumes are source volume times master, and the one-shot's scale on top: 0.8 *
        // 0.5 = 0.4 for the main voice, then 0.4 * 0.5 = 0.2. Mute gives zero, and 2.0 and 7.0 are
        // both held to 1.
        float expectedMain, expectedOneShot;
    };
    const Case cases[] = {
        {"plain", 1.0f, false, 1.0f, 1.0f, 1.0f, 1.0f},
        {"source and master", 0.8f, false, 0.5f, 0.5f, 0.4f, 0.2f},
        {"muted", 0.8f, true, 1.0f, 1.0f, 0.0f, 0.0f},
        {"master off", 1.0f, false, 0.0f, 1.0f, 0.0f, 0.0f},
        {"out of range", 2.0f, false, 7.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWorld w;
        w.source->clip = &tone;
        w.source->volume = c.volume;
        w.source->mute = c.mute;
        AudioListener::SetVolume(c.master);
        w.source->Play();
        w.source->PlayOneShot(&tone, c.oneShotScale);
        StepSeconds(w.engine, 0.5f);
        // Silent voices must stay in the snapshot with volume 0, not be dropped. The main voice
        // comes first and the one-shot second, which the indices below rely on.
        ASSERT_EQ(w.heard.last().voices.size(), 2u);
        EXPECT_FLOAT_EQ(w.heard.last().voices[0].volume, c.expectedMain);
        EXPECT_FLOAT_EQ(w.heard.last().voices[1].volume, c.expectedOneShot);
        // Muted sound still runs on, so unmuting picks up where it would be.
        EXPECT_TRUE(w.source->isPlaying());
        EXPECT_NEAR(w.source->time(), 0.5f - kFrame, 0.02f);
    }
}

TEST(AudioSource, PausesHoldTheirPlace) {
    const AudioClip tone = AudioClip::Silent("tone", 5.0f);
    for (bool listener : {false, true}) {
        SCOPED_TRACE(listener ? "listener paused" : "source paused");
        AudioWorld w;
        w.source->clip = &tone;
        w.source->Play();
        StepSeconds(w.engine, 0.5f);
        float held = w.source->time();
        if (listener) AudioListener::SetPause(true);
        else w.source->Pause();
        StepSeconds(w.engine, 0.5f);
        EXPECT_FLOAT_EQ(w.source->time(), held);
        // Only a listener pause sets the flag for the whole snapshot; pausing one source leaves it
        // false.
        EXPECT_EQ(w.heard.last().paused, listener);
        if (listener) AudioListener::SetPause(false);
        else w.source->UnPause();
        StepSeconds(w.engine, 0.5f);
        EXPECT_NEAR(w.source->time(), held + 0.5f, 0.02f);
        // Resuming continues the old voice, so there is still just the one start.
        EXPECT_EQ(w.heard.StartCount("tone"), 1);
    }
}

TEST(AudioSource, PlaysOnAwakeWhenBuiltAndStopsWhenSwitchedOff) {
    AudioWorld w;
    const AudioClip* engineHum = AudioClips::Get("engine");
    ASSERT_NE(engineHum, nullptr);
    // Holds back waking until EndBuild, so the clip and loop flag are in place when the source
    // wakes. Nothing here calls Play.
    w.engine.BeginBuild();
    auto* car = w.engine.CreateObject("car")->AddComponent<AudioSource>();
    car->clip = engineHum;
    car->loop = true;
    w.engine.EndBuild();
    w.engine.Frame(kFrame);
    EXPECT_TRUE(car->isPlaying());
    EXPECT_EQ(w.heard.StartCount("engine"), 1);

    car->object().SetActive(false);
    w.engine.Frame(kFrame);
    EXPECT_FALSE(car->isPlaying());
    EXPECT_TRUE(w.heard.last().voices.empty());
    // Coming back plays again from the start; a destroyed source simply falls silent.
    car->object().SetActive(true);
    w.engine.Frame(kFrame);
    EXPECT_EQ(w.heard.StartCount("engine"), 2);
    // From here on `car` must not be used, because the object is freed once the frame ends; the
    // remaining check looks only at the backend.
    Destroy(&car->object());
    w.engine.Frame(kFrame);
    w.engine.Frame(kFrame);
    EXPECT_TRUE(w.heard.last().voices.empty());
}

}  // namespace
