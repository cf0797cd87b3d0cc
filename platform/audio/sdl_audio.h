#pragma once
// Plays the audio model through SDL's sound device. Each frame's snapshot is copied under a lock; the
// device callback mixes from its own copy, moving every voice on from where it was by itself, so sound
// runs smoothly between frames. Volume, master volume, mute and pause reach the next buffer at once.
// Without a sound device it stays silent (said once in the log) and the game plays on.
#include <SDL.h>

#include <cstdint>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"

namespace fw {

class SdlAudioBackend final : public AudioBackend {
public:
    struct Options {
        bool openDevice = true;  // false: mix only when asked (tests)
        // Opening a sound device can take a tenth of a second: by default it happens beside the first
        // frames instead of before them. Snapshots published meanwhile are simply not heard.
        bool openInBackground = true;
        int sampleRate = 44100;
        int bufferFrames = 512;  // about 12 ms at 44.1 kHz
    };

    SdlAudioBackend();
    explicit SdlAudioBackend(const Options& options);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // True once the device plays (false while it is still being opened, or when there is none).
    bool IsOpen() const { return device_.load() != 0; }
    int SampleRate() const { return sampleRate_; }

    void Publish(const AudioSnapshot& snapshot) override;

    // Mixes `frames` stereo frames (left, right interleaved) of what plays now into `out`, moving the
    // voices on. The device callback calls it; tests call it directly.
    void Mix(float* out, int frames);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0;   // seconds into the clip, our own count
        float volume = 1;      // what to play at now
        float lastVolume = 1;  // what the previous buffer ended at, to ramp from
        float pitch = 1;
        bool loop = false;
        bool finished = false;  // played to its end; silent until restarted
    };

    static void Callback(void* self, Uint8* stream, int bytes);
    void OpenDevice(int bufferFrames);
    // Keeps a log line for the main thread to write at the next Publish.
    void Say(LogLevel level, std::string text);
    void TakePending();

    std::atomic<SDL_AudioDeviceID> device_{0};
    bool ownsAudio_ = false;
    std::atomic<int> sampleRate_{44100};
    std::thread opener_;

    std::mutex lock_;
    AudioSnapshot pending_;
    bool hasPending_ = false;
    std::vector<LogLine> messages_;

    // The mixer's own state, touched only while mixing.
    std::unordered_map<uint64_t, Voice> voices_;
    bool paused_ = false;
};

}  // namespace fw
