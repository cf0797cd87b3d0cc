#include "platform/audio/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace fw {

namespace {

// SDL and the sound system keep some of what they allocate while opening a device until exit; a sanitizer
// build is told they are not ours to report. In other builds it does nothing.
struct SoundSystemAllocations {
#if defined(__SANITIZE_ADDRESS__)
    SoundSystemAllocations() { __lsan_disable(); }
    ~SoundSystemAllocations() { __lsan_enable(); }
#else
    SoundSystemAllocations() {}  // user-provided, so a guard that does nothing is not an unused variable
#endif
};

// A published position further than this from our own count is a jump (SetTime), not drift.
constexpr double kResyncSeconds = 0.25;

float ClipSample(const AudioClip& clip, double seconds) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return 0;
    double at = seconds * clip.sampleRate;
    if (at < 0) return 0;
    size_t i = size_t(at);
    if (i >= clip.samples.size()) return 0;
    float a = clip.samples[i];
    float b = i + 1 < clip.samples.size() ? clip.samples[i + 1] : 0.0f;
    return a + (b - a) * float(at - double(i));
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : SdlAudioBackend(Options{}) {}

SdlAudioBackend::SdlAudioBackend(const Options& options) : sampleRate_(std::max(1, options.sampleRate)) {
    if (!options.openDevice) return;
    if (options.openInBackground)
        opener_ = std::thread([this, frames = options.bufferFrames] { OpenDevice(frames); });
    else
        OpenDevice(options.bufferFrames);
}

void SdlAudioBackend::OpenDevice(int bufferFrames) {
    SoundSystemAllocations system;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Say(LogLevel::Warning, std::string("Audio: no sound device (") + SDL_GetError() + "); the game plays silently");
            return;
        }
        ownsAudio_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(std::clamp(bufferFrames, 64, 8192));
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Say(LogLevel::Warning, std::string("Audio: cannot open the sound device (") + SDL_GetError() +
                                   "); the game plays silently");
        if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudio_ = false;
        return;
    }
    // The callback is not running yet (the device starts paused), so the rate can change safely.
    sampleRate_ = have.freq;
    device_ = device;
    SDL_PauseAudioDevice(device, 0);
    Say(LogLevel::Info, "Audio: playing through '" + std::string(SDL_GetCurrentAudioDriver()) + "' at " +
                            std::to_string(have.freq) + " Hz");
}

SdlAudioBackend::~SdlAudioBackend() {
    if (opener_.joinable()) opener_.join();
    SoundSystemAllocations system;
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Say(LogLevel level, std::string text) {
    std::lock_guard<std::mutex> guard(lock_);
    messages_.push_back({level, std::move(text)});
}

void SdlAudioBackend::Publish(const AudioSnapshot& snapshot) {
    // A clip handed out with its length only gets its samples here, before the mixer ever reads it (the
    // game synthesises every clip at start-up, so this is rarely more than a look-up).
    for (const AudioVoice& v : snapshot.voices)
        if (v.clip) AudioClips::Realise(v.clip);
    std::vector<LogLine> said;
    {
        std::lock_guard<std::mutex> guard(lock_);
        pending_ = snapshot;
        hasPending_ = true;
        said.swap(messages_);
    }
    // The log belongs to the main thread: what the device opener had to say is written from here.
    for (const LogLine& line : said) Log::Write(line.level, line.text);
}

void SdlAudioBackend::TakePending() {
    AudioSnapshot snap;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!hasPending_) return;
        snap = std::move(pending_);
        pending_ = {};
        hasPending_ = false;
    }
    paused_ = snap.paused;
    std::unordered_map<uint64_t, Voice> next;
    next.reserve(snap.voices.size());
    for (const AudioVoice& v : snap.voices) {
        if (!v.clip) continue;
        Voice voice;
        auto it = voices_.find(v.id);
        if (it != voices_.end() && !v.started && it->second.clip == v.clip) {
            // Keep our own position so the sound runs on smoothly, unless the game moved it.
            voice = it->second;
            if (std::fabs(voice.position - v.position) > kResyncSeconds && !voice.finished) voice.position = v.position;
        } else {
            voice.clip = v.clip;
            voice.position = v.position;
            voice.lastVolume = v.volume;
        }
        voice.volume = std::max(0.0f, v.volume);
        voice.pitch = std::clamp(v.pitch, 0.0f, 3.0f);
        voice.loop = v.loop;
        if (v.started) voice.finished = false;
        next.emplace(v.id, voice);
    }
    voices_.swap(next);
}

void SdlAudioBackend::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * size_t(frames) * 2);
    TakePending();
    if (paused_) return;
    const double dt = 1.0 / double(sampleRate_.load());
    for (auto& [id, v] : voices_) {
        if (v.finished || !v.clip) continue;
        const AudioClip& clip = *v.clip;
        const double length = double(clip.length);
        // Ramp from the previous buffer's volume over this one, so a change is heard at once without a click.
        const float from = v.lastVolume, to = v.volume;
        for (int f = 0; f < frames; ++f) {
            if (length <= 0) {
                v.finished = true;
                break;
            }
            if (v.position >= length) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
            float gain = from + (to - from) * float(f + 1) / float(frames);
            float s = ClipSample(clip, v.position) * gain;
            out[2 * f] += s;
            out[2 * f + 1] += s;
            v.position += dt * v.pitch;
        }
        v.lastVolume = to;
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    backend->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2));
}

}  // namespace fw
