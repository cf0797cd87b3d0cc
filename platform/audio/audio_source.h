#pragma once
// A sound emitter on an object: one main voice playing `clip` (which may loop) and any number of
// overlapping one-shots. Sound runs on real time, so it is not slowed or stopped by the time scale;
// the listener's pause holds it. Disabling the source or deactivating its object stops it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/component.h"

namespace fw {

class AudioClip;

class AudioSource final : public Component {
public:
    // A clip from AudioClips, or one the caller keeps alive while it may play.
    const AudioClip* clip = nullptr;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate, 0..3
    bool loop = false;
    bool mute = false;  // keeps playing (and its time moving) without being heard
    // Whose volume setting it follows besides the master volume.
    AudioGroup group = AudioGroup::Effects;
    // Plays `clip` whenever the source becomes live: when built with its object and each time it is
    // enabled or its object activated again.
    bool playOnAwake = true;

    // Starts `clip` from the beginning (restarting it if it was playing or paused).
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    // Holds the main voice and the one-shots where they are; UnPause carries on.
    void Pause();
    void UnPause();
    // Plays another clip over whatever is playing, at the source's volume times volumeScale. It does not
    // change `clip` or touch the main voice, and it ends on its own.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

    // The main voice is playing (not paused, not finished). One-shots do not count.
    bool isPlaying() const;
    // Seconds into the main voice's clip.
    float time() const;
    void SetTime(float seconds);
    int oneShotCount() const { return int(oneShots_.size()); }

    // Called by the audio system once per frame: moves every voice on by real time and adds them to the
    // snapshot the backend gets.
    void AdvanceVoices(float realDelta);
    void AppendVoices(AudioSnapshot& snapshot, float masterVolume);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        uint64_t id = 0;
        const AudioClip* clip = nullptr;
        double position = 0;
        float volumeScale = 1;
        bool unpublished = true;  // started since the last snapshot: not moved on yet
    };
    static bool Advance(Voice& voice, double seconds, bool loops);
    Voice NewVoice(const AudioClip* c, float volumeScale) const;
    void WarnOnce(const std::string& key, const std::string& text);

    bool hasMain_ = false;
    Voice main_;
    bool paused_ = false;
    std::vector<Voice> oneShots_;
    std::vector<std::string> warned_;
};

}  // namespace fw
