/*
 * Holds volumes, mute and pause as static state, limiting volumes when they are set so readers
 * need no checks. AudioSystem reads the master volume and pause every late update, while sources
 * multiply in their group's volume.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>

namespace fw {

void AudioListener::SetVolume(float volume) {
    // NaN counts as silence rather than poisoning every voice.
    volume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

float AudioListener::Volume() { return volume_; }

void AudioListener::SetGroupVolume(AudioGroup group, float volume) {
    // Only Music uses slot 1; 1.7 is stored as 1, and -0.5 or NaN as 0.
    groupVolume_[group == AudioGroup::Music ? 1 : 0] = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

float AudioListener::GroupVolume(AudioGroup group) { return groupVolume_[group == AudioGroup::Music ? 1 : 0]; }

void AudioListener::SetMuted(bool muted) { muted_ = muted; }

bool AudioListener::Muted() { return muted_; }

void AudioListener::SetPause(bool paused) { paused_ = paused; }

bool AudioListener::Paused() { return paused_; }

void AudioListener::ResetToDefaults() {
    volume_ = 1;
    groupVolume_[0] = groupVolume_[1] = 1;
    muted_ = false;
    paused_ = false;
}

}  // namespace fw
