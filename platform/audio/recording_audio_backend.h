#pragma once
// A headless audio backend that remembers what would have been heard: every voice that started (clip
// name, volume, one-shot or not, frame) and the latest snapshot. Tests and the autoplay bot read it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace fw {

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Start {
        std::string clip;
        float volume = 0;
        bool oneShot = false;
        bool loop = false;
        uint64_t frame = 0;
    };

    void Publish(const AudioSnapshot& snapshot) override;

    const std::vector<Start>& starts() const { return starts_; }
    int StartCount(const std::string& clip) const;
    const AudioSnapshot& last() const { return last_; }
    // Voices of the latest snapshot playing this clip.
    std::vector<AudioVoice> VoicesOf(const std::string& clip) const;
    int publishCount() const { return publishes_; }
    void Clear();

private:
    std::vector<Start> starts_;
    AudioSnapshot last_;
    int publishes_ = 0;
};

}  // namespace fw
