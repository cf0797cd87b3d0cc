#pragma once
// The audio part of the frame: after the late updates it moves every live source's voices on by real
// time and publishes what is playing to the backend. A new engine starts with the silent backend and
// the listener at full volume, unpaused.
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace fw {

class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Creates and installs a backend, returning it: `auto& rec = audio.UseBackend<RecordingAudioBackend>();`
    template <class T, class... Args>
    T& UseBackend(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        SetBackend(std::move(owned));
        return ref;
    }
    AudioBackend& backend() { return *backend_; }
    const AudioSnapshot& lastSnapshot() const { return snapshot_; }

    void OnLateUpdate() override;

    void Add(AudioSource* source);
    void Remove(AudioSource* source);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    AudioSnapshot snapshot_;
};

}  // namespace fw
