/*
 * Stores mono samples with a length and answers point reads by time, interpolating between
 * neighbours.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

namespace fw {

AudioClip::AudioClip(std::string name_, std::vector<float> samples_, int sampleRate_)
    : name(std::move(name_)), sampleRate(sampleRate_ > 0 ? sampleRate_ : kDefaultSampleRate), samples(std::move(samples_)) {
    length = float(double(samples.size()) / double(sampleRate));
}

AudioClip AudioClip::Silent(std::string name, float length) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.length = length > 0 ? length : 0;
    return clip;
}

float AudioClip::SampleAt(double seconds) const {
    // The negated test also turns NaN away before the cast to size_t.
    if (samples.empty() || !(seconds >= 0)) return 0;
    double position = seconds * sampleRate;
    auto i = size_t(position);
    if (i >= samples.size()) return 0;
    float a = samples[i];
    // After the last sample it ramps to 0: {0, 1} at rate 2 read at 0.75 s gives position 1.5, so
    // 0.5.
    float b = i + 1 < samples.size() ? samples[i + 1] : 0.0f;
    float f = float(position - double(i));
    return a + (b - a) * f;
}

}  // namespace fw
