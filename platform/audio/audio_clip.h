#pragma once
// A sound the game can play: a name, a length in seconds and mono float samples at a sample rate.
// A clip may have a length and no samples, which plays as silence for that long.
#include <string>
#include <vector>

namespace fw {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    std::string name;
    float length = 0;  // seconds
    int sampleRate = kDefaultSampleRate;
    std::vector<float> samples;  // mono, nominally in [-1, 1]

    AudioClip() = default;
    // The length follows from the samples.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);
    static AudioClip Silent(std::string name, float length);

    // The sample at a time in seconds, linearly interpolated; 0 outside the clip or without samples.
    float SampleAt(double seconds) const;
};

}  // namespace fw
