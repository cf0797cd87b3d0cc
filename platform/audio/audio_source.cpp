/*
 * Turns play requests into voices that AudioSystem moves on and publishes once per frame. Play and
 * PlayOneShot only create a voice; AdvanceVoices then moves it by real time and drops it when
 * finished, and AppendVoices copies it into the snapshot. A new voice is marked unpublished until
 * its first append, so the advance that comes earlier in the same frame does not move it. One
 * pause flag holds the main voice and the one-shots together.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fw {

namespace {
// A source spamming one-shots keeps only this many; the oldest make way.
constexpr size_t kMaxOneShots = 32;
// Shared by all sources, so a restarted clip gets a new id and can be told from the voice it
// replaces.
uint64_t gNextVoiceId = 1;

float VolumeOf(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }
}  // namespace

void AudioSource::WarnOnce(const std::string& key, const std::string& text) {
    // Keys are remembered per source and not cleared, so enabling it again does not repeat a
    // warning.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(text);
}

AudioSource::Voice AudioSource::NewVoice(const AudioClip* c, float volumeScale) const {
    Voice v;
    v.id = gNextVoiceId++;
    v.clip = c;
    v.volumeScale = volumeScale;
    return v;
}

void AudioSource::OnEnable() {
    if (auto* system = engine().GetSystem<AudioSystem>()) system->Add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Clears the voices first, so enabling again does not resume old sounds.
    Stop();
    if (auto* system = engine().GetSystem<AudioSystem>()) system->Remove(this);
}

void AudioSource::OnDestroy() {
    if (auto* system = engine().GetSystem<AudioSystem>()) system->Remove(this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        WarnOnce("disabled", "Can not play a disabled audio source ('" + name() + "')");
        return;
    }
    if (!clip) {
        WarnOnce("noclip", "AudioSource on '" + name() + "' has no clip to play");
        return;
    }
    main_ = NewVoice(clip, 1);
    hasMain_ = true;
    // The flag also covers one-shots, so any that were held carry on too.
    paused_ = false;
}

void AudioSource::Stop() {
    hasMain_ = false;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() { paused_ = true; }

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error("PlayOneShot on '" + name() + "' was called with no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        WarnOnce("disabled", "Can not play a disabled audio source ('" + name() + "')");
        return;
    }
    // New voices go to the back, so the front is the oldest: a 33rd one-shot drops the first.
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    // Has no upper limit, unlike the source's volume; negative or non-finite scales become 0.
    oneShots_.push_back(NewVoice(oneShot, std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f));
}

bool AudioSource::isPlaying() const { return hasMain_ && !paused_; }

float AudioSource::time() const { return hasMain_ ? float(main_.position) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (!hasMain_ || !std::isfinite(seconds)) return;
    float length = main_.clip ? main_.clip->length : 0.0f;
    // Setting a non-looping voice to its full length makes it finish at its next advance once
    // published.
    main_.position = std::clamp(double(seconds), 0.0, double(length));
}

bool AudioSource::Advance(Voice& voice, double seconds, bool loops) {
    // Without this, a 0.04 s click started before a 0.05 s frame step would end unheard.
    if (voice.unpublished) return true;  // heard from the next snapshot on
    const double length = voice.clip ? voice.clip->length : 0.0;
    voice.position += seconds;
    if (loops) {
        // Keeps the overshoot: in a 2 s loop, 1.95 plus 0.1 becomes 0.05. A zero length would make
        // fmod return NaN.
        if (length > 0) voice.position = std::fmod(voice.position, length);
        else voice.position = 0;
        return true;
    }
    return voice.position < length;
}

void AudioSource::AdvanceVoices(float realDelta) {
    if (paused_) return;
    double seconds = double(realDelta) * double(std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.0f, 3.0f));
    // Written as a negated test so that NaN becomes 0 as well as negative steps.
    if (!(seconds >= 0)) seconds = 0;
    if (hasMain_ && !Advance(main_, seconds, loop)) hasMain_ = false;
    std::erase_if(oneShots_, [&](Voice& v) { return !Advance(v, seconds, false); });
}

void AudioSource::AppendVoices(AudioSnapshot& snapshot, float masterVolume) {
    // Volume 0.5, group 0.8 and master 0.5 give 0.2; a one-shot scaled by 2 then goes out at 0.4.
    const float heard = mute ? 0.0f : VolumeOf(volume) * AudioListener::GroupVolume(group) * masterVolume;
    const float rate = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.0f, 3.0f);
    auto add = [&](Voice& v, bool oneShot) {
        AudioVoice out;
        out.id = v.id;
        out.clip = v.clip;
        out.position = v.position;
        out.volume = heard * v.volumeScale;
        out.pitch = rate;
        out.loop = !oneShot && loop;
        out.oneShot = oneShot;
        // Read before the next line clears it, so a voice is reported as started in exactly one
        // snapshot.
        out.started = v.unpublished;
        v.unpublished = false;
        snapshot.voices.push_back(out);
    };
    if (hasMain_) add(main_, false);
    for (Voice& v : oneShots_) add(v, true);
}

}  // namespace fw
