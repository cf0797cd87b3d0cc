/*
 * Keeps two records of what is published: a growing list with an entry for each voice flagged as
 * started, and a copy of the latest snapshot, which the next publish replaces.
 */
#include "platform/audio/recording_audio_backend.h"

#include "platform/audio/audio_clip.h"

namespace fw {

void RecordingAudioBackend::Publish(const AudioSnapshot& snapshot) {
    ++publishes_;
    last_ = snapshot;
    for (const AudioVoice& v : snapshot.voices) {
        if (!v.started) continue;
        Start s;
        // The name is copied, so an entry outlives its clip; a voice without a clip is recorded
        // under an empty name.
        s.clip = v.clip ? v.clip->name : std::string();
        s.volume = v.volume;
        s.oneShot = v.oneShot;
        s.loop = v.loop;
        s.frame = snapshot.frame;
        starts_.push_back(std::move(s));
    }
}

int RecordingAudioBackend::StartCount(const std::string& clip) const {
    int n = 0;
    for (const Start& s : starts_) n += s.clip == clip ? 1 : 0;
    return n;
}

std::vector<AudioVoice> RecordingAudioBackend::VoicesOf(const std::string& clip) const {
    std::vector<AudioVoice> out;
    for (const AudioVoice& v : last_.voices)
        if (v.clip && v.clip->name == clip) out.push_back(v);
    return out;
}

void RecordingAudioBackend::Clear() {
    starts_.clear();
    last_ = {};
    publishes_ = 0;
}

}  // namespace fw
