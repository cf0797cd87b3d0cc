/*
 * Gathers the voices of live sources into one reused snapshot per late update and hands it to the
 * backend. Sources add and remove themselves as they are enabled and disabled; each is advanced
 * before it is appended, so the snapshot carries this frame's positions.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_backend.h"

namespace fw {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) { AudioListener::ResetToDefaults(); }

AudioSystem::~AudioSystem() {
    // The backend hears that nothing plays any more before it goes.
    if (backend_) {
        AudioSnapshot empty;
        // Numbered after the last published frame, so it reads as newer.
        empty.frame = snapshot_.frame + 1;
        backend_->Publish(empty);
    }
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null selects the silent backend, which keeps backend_ non-null for the unchecked uses in
    // OnLateUpdate and backend().
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::Add(AudioSource* source) {
    for (const auto& s : sources_)
        if (s == source) return;
    sources_.emplace_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    // Also sweeps out references whose source is already gone.
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.Get() == source; });
}

void AudioSystem::OnLateUpdate() {
    const TimeState& time = engine_->time();
    const bool paused = AudioListener::Paused();
    snapshot_.frame = time.frameCount;
    snapshot_.masterVolume = AudioListener::HeardVolume();
    snapshot_.paused = paused;
    snapshot_.voices.clear();
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i].Get();
        if (!s || !s->isActiveAndEnabled()) continue;
        // Under the listener's pause, voices are still published, but at unchanged positions.
        if (!paused) s->AdvanceVoices(time.unscaledDeltaTime);
        s->AppendVoices(snapshot_, snapshot_.masterVolume);
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    backend_->Publish(snapshot_);
}

}  // namespace fw
