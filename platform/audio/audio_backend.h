#pragma once
// Where the audio model's sound goes. Once a frame, on the main thread, the audio system publishes a
// snapshot of every voice that is playing; a backend that makes real sound copies it (under its own
// lock) and mixes from the copy in its device callback, advancing each voice from the published
// position by itself until the next snapshot arrives. Voice ids stay the same for as long as a voice
// plays, so a mixer can keep its own read position per voice instead of jumping to the published one.
// Clip pointers come from the clip library (or from clips the game keeps alive) and stay valid.
#include <cstdint>
#include <vector>

namespace fw {

class AudioClip;

struct AudioVoice {
    uint64_t id = 0;
    const AudioClip* clip = nullptr;
    double position = 0;  // seconds into the clip
    // What to play it at: the source's volume (times a one-shot's scale), 0 when muted, times the
    // listener's master volume.
    float volume = 1;
    float pitch = 1;  // playback rate: 2 is an octave up and twice as fast
    bool loop = false;
    bool oneShot = false;
    // First published this frame: it was just started (or restarted with Play).
    bool started = false;
};

struct AudioSnapshot {
    uint64_t frame = 0;
    float masterVolume = 1;  // already applied to each voice's volume
    bool paused = false;     // the listener is paused: hold every voice and play silence
    std::vector<AudioVoice> voices;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Called once per frame, at the end of the late updates, on the main thread.
    virtual void Publish(const AudioSnapshot& snapshot) = 0;
};

}  // namespace fw
