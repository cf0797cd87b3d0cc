// The SDL mixer, fed snapshots without a device: voices play at their volume from their position, run on by
// themselves between snapshots, loop or end, and volume, mute and pause reach the very next buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/sdl_audio.h"

using namespace fw;

namespace {

constexpr int kRate = 1000;  // one sample a millisecond keeps the arithmetic readable

// A clip whose sample i is `level + i * step`, one second long at the mixer's rate.
AudioClip Ramp(float level, float step, int samples = kRate) {
    std::vector<float> s(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) s[size_t(i)] = level + float(i) * step;
    return AudioClip("ramp", s, kRate);
}

AudioSnapshot One(const AudioClip& clip, uint64_t id, double position, float volume, bool loop = false,
                  bool started = true) {
    AudioSnapshot s;
    AudioVoice v;
    v.id = id;
    v.clip = &clip;
    v.position = position;
    v.volume = volume;
    v.loop = loop;
    v.started = started;
    s.voices.push_back(v);
    return s;
}

std::vector<float> Mix(SdlAudioBackend& b, int frames) {
    std::vector<float> out(size_t(frames) * 2, -9.0f);
    b.Mix(out.data(), frames);
    return out;
}

SdlAudioBackend::Options NoDevice() {
    SdlAudioBackend::Options o;
    o.openDevice = false;
    o.sampleRate = kRate;
    return o;
}

}  // namespace

TEST(SdlAudio, PlaysVoicesAtTheirVolumeAndRunsOnBetweenSnapshots) {
    SdlAudioBackend mixer(NoDevice());
    EXPECT_FALSE(mixer.IsOpen());
    AudioClip clip = Ramp(0, 0.001f);
    mixer.Publish(One(clip, 1, 0.1, 0.5f));
    std::vector<float> a = Mix(mixer, 10);
    // Sample 100 onwards, halved, on both channels.
    EXPECT_NEAR(a[0], 0.5f * 0.100f, 1e-5f);
    EXPECT_NEAR(a[1], a[0], 1e-7f);
    EXPECT_NEAR(a[18], 0.5f * 0.109f, 1e-5f);
    // The next snapshot says the voice is still at 0.1 s (the game is a frame behind); the mixer keeps its own
    // place rather than jumping back.
    mixer.Publish(One(clip, 1, 0.1, 0.5f, false, false));
    std::vector<float> b = Mix(mixer, 2);
    EXPECT_NEAR(b[0], 0.5f * 0.110f, 1e-5f);
    // A jump far from its own place (the game moved the voice) is followed.
    mixer.Publish(One(clip, 1, 0.7, 0.5f, false, false));
    EXPECT_NEAR(Mix(mixer, 1)[0], 0.5f * 0.700f, 1e-5f);
    // A voice left out of a snapshot has stopped.
    mixer.Publish(AudioSnapshot{});
    EXPECT_EQ(Mix(mixer, 4), std::vector<float>(8, 0.0f));
}

TEST(SdlAudio, LoopsWrapAndOneShotsEnd) {
    SdlAudioBackend mixer(NoDevice());
    AudioClip shortClip = Ramp(0.25f, 0, 10);  // 10 ms of 0.25
    AudioSnapshot s = One(shortClip, 1, 0, 1, /*loop=*/true);
    AudioSnapshot once = One(shortClip, 2, 0, 1, /*loop=*/false);
    s.voices.push_back(once.voices[0]);
    mixer.Publish(s);
    std::vector<float> out = Mix(mixer, 30);
    EXPECT_NEAR(out[2 * 5], 0.5f, 1e-5f);   // both voices
    EXPECT_NEAR(out[2 * 15], 0.25f, 1e-5f);  // the loop alone, going round again
    EXPECT_NEAR(out[2 * 29], 0.25f, 1e-5f);
    // The ended one stays silent though the game (a frame behind) still lists it.
    for (auto& v : s.voices) v.started = false;
    mixer.Publish(s);
    EXPECT_NEAR(Mix(mixer, 1)[0], 0.25f, 1e-5f);
}

TEST(SdlAudio, VolumeMuteAndPauseReachTheNextBuffer) {
    SdlAudioBackend mixer(NoDevice());
    AudioClip clip = Ramp(0.5f, 0);
    mixer.Publish(One(clip, 1, 0, 1));
    EXPECT_NEAR(Mix(mixer, 8)[14], 0.5f, 1e-5f);
    // Master volume at zero (the game folds it into each voice): silent by the end of the next buffer, with a
    // ramp on the way so it does not click.
    mixer.Publish(One(clip, 1, 0, 0, false, false));
    std::vector<float> fading = Mix(mixer, 8);
    EXPECT_LT(fading[0], 0.5f);
    EXPECT_GT(fading[0], 0.0f);
    EXPECT_NEAR(fading[14], 0.0f, 1e-6f);
    EXPECT_EQ(Mix(mixer, 8), std::vector<float>(16, 0.0f));

    // Paused: silence, and the voice holds its place.
    mixer.Publish(One(clip, 1, 0, 1, false, false));
    Mix(mixer, 8);
    AudioSnapshot paused = One(clip, 1, 0, 1, false, false);
    paused.paused = true;
    mixer.Publish(paused);
    EXPECT_EQ(Mix(mixer, 500), std::vector<float>(1000, 0.0f));
    mixer.Publish(One(clip, 1, 0, 1, false, false));
    EXPECT_NEAR(Mix(mixer, 8)[14], 0.5f, 1e-5f);  // still playing: it did not run out while paused
}

TEST(SdlAudio, LoudMixesAreClippedNotWrapped) {
    SdlAudioBackend mixer(NoDevice());
    AudioClip loud = Ramp(0.9f, 0);
    AudioSnapshot s = One(loud, 1, 0, 1);
    AudioSnapshot t = One(loud, 2, 0, 1);
    s.voices.push_back(t.voices[0]);
    mixer.Publish(s);
    for (float v : Mix(mixer, 16)) EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST(SdlAudio, AGameClipHandedOutWithoutSamplesIsMadeBeforeTheMixerReadsIt) {
    SdlAudioBackend mixer(NoDevice());
    const AudioClip* engine = AudioClips::Get("engine");
    ASSERT_NE(engine, nullptr);
    const float length = engine->length;
    EXPECT_GT(length, 1.0f);
    mixer.Publish(One(*engine, 1, 0.5, 1, /*loop=*/true));
    EXPECT_FALSE(AudioClips::Pending(engine));
    EXPECT_EQ(engine->length, length);
    EXPECT_EQ(engine->samples.size(), size_t(std::lround(length * engine->sampleRate)));
    float peak = 0;
    for (float v : Mix(mixer, 200)) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
}
