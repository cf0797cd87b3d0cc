#include "platform/audio/audio_listener.h"

#include <algorithm>

namespace fw {

void AudioListener::SetVolume(float volume) {
    // NaN counts as silence rather than poisoning every voice.
    volume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

float AudioListener::Volume() { return volume_; }

void AudioListener::SetPause(bool paused) { paused_ = paused; }

bool AudioListener::Paused() { return paused_; }

void AudioListener::ResetToDefaults() {
    volume_ = 1;
    paused_ = false;
}

}  // namespace fw
