#include "platform/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clips.h"
#include "platform/core/log.h"

namespace {

using namespace fw;

struct Range {
    float shortest, longest;  // seconds
};

// What each sound is for decides how long it may be.
const std::map<std::string, Range> kExpected = {
    {"click", {0.01f, 0.1f}},           {"woosh", {0.2f, 0.8f}},
    {"murmur", {0.5f, 1.6f}},           {"objective_start", {0.3f, 1.5f}},
    {"objective_complete", {0.6f, 2.5f}}, {"utility_bought", {0.3f, 1.2f}},
    {"bolt", {0.3f, 1.2f}},             {"spray", {0.5f, 2.5f}},
    {"scraping", {0.5f, 2.5f}},         {"polishing", {0.5f, 2.5f}},
    {"engine", {1.0f, 4.0f}},           {"footstep", {0.08f, 0.4f}},
    {"bat", {0.1f, 0.5f}},              {"bowled", {0.3f, 1.5f}},
    {"match_won", {1.0f, 4.0f}},        {"match_lost", {1.0f, 4.0f}},
    {"music", {8.0f, 16.0f}},
};

// A library clip with its samples made, as a mixer asks for it.
const AudioClip* Made(const std::string& name) {
    const AudioClip* clip = AudioClips::Get(name);
    AudioClips::Realise(clip);
    return clip;
}

float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? float(std::sqrt(sum / double(to - from))) : 0.0f;
}

TEST(ClipSynth, EveryGameSoundIsRealAudible) {
    std::vector<std::string> names = ClipSynth::Names();
    std::vector<std::string> expected;
    for (const auto& [name, range] : kExpected) expected.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);

    for (const auto& [name, range] : kExpected) {
        SCOPED_TRACE(name);
        const AudioClip* clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, 44100);
        // The length is known before the samples are made, and making them does not change it.
        const float known = clip->length;
        AudioClips::Realise(clip);
        EXPECT_FALSE(AudioClips::Pending(clip));
        EXPECT_EQ(clip->length, known);
        EXPECT_GE(clip->length, range.shortest);
        EXPECT_LE(clip->length, range.longest);
        ASSERT_EQ(clip->samples.size(), size_t(std::lround(clip->length * 44100)));
        EXPECT_EQ(clip->samples.size(), ClipSynth::SampleCount(name));
        float peak = 0;
        for (float v : clip->samples) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        // Loud enough to hear, with headroom for several at once.
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.8f);
        EXPECT_GT(Rms(clip->samples, 0, clip->samples.size()), 0.03f);
    }
}

TEST(ClipSynth, OneShotsStartAndEndQuietlyAndLoopsJoinSeamlessly) {
    for (const std::string& name : ClipSynth::Names()) {
        SCOPED_TRACE(name);
        const std::vector<float>& s = Made(name)->samples;
        ASSERT_GT(s.size(), 100u);
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        auto p99 = steps.begin() + long(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), p99, steps.end());
        const float ordinaryStep = *p99;
        if (ClipSynth::IsLoopable(name)) {
            // Going from the last sample back to the first is a step like any other: no click.
            EXPECT_LE(std::fabs(s.front() - s.back()), ordinaryStep);
            // And the sound carries on over the join rather than fading out and in.
            EXPECT_GT(Rms(s, 0, 2205), 0.2f * Rms(s, 0, s.size()));
            EXPECT_GT(Rms(s, s.size() - 2205, s.size()), 0.2f * Rms(s, 0, s.size()));
        } else {
            EXPECT_LT(std::fabs(s.front()), 0.01f);
            EXPECT_LT(std::fabs(s.back()), 0.01f);
        }
    }
}

TEST(ClipSynth, SameNameSameSamplesAndUnknownNamesAreRefused) {
    for (const char* name : {"murmur", "bolt", "engine"}) {
        SCOPED_TRACE(name);
        AudioClip again = ClipSynth::Generate(name);
        EXPECT_EQ(again.samples, Made(name)->samples);
    }
    // Sounds of the same length still differ (a generator that ignored the name would pass the checks above).
    ASSERT_EQ(Made("spray")->samples.size(), Made("scraping")->samples.size());
    EXPECT_NE(Made("spray")->samples, Made("scraping")->samples);

    Log::SetConsole(false);
    Log::StartCapture();
    Log::ClearCaptured();
    EXPECT_EQ(AudioClips::Get("kazoo"), nullptr);
    EXPECT_EQ(AudioClips::Get("kazoo"), nullptr);
    AudioClip none = ClipSynth::Generate("kazoo");
    EXPECT_TRUE(none.samples.empty());
    EXPECT_EQ(none.length, 0.0f);
    int warnings = 0;
    for (const LogLine& l : Log::Captured()) warnings += l.text.find("'kazoo' does not exist") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    Log::StopCapture();
    Log::SetConsole(true);
}

}  // namespace
