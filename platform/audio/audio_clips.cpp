/*
 * Keeps one process-wide table of clips by name and builds the synthesised ones in two steps.
 * Lookup, shared by Get, Has and EnsureSynthesised, adds an entry with its rate and length but no
 * samples and marks it pending. Realise later fills that same object, so pointers already handed
 * out see the samples. A name the game registered first is found before the synthesiser is asked.
 */
#include "platform/audio/audio_clips.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/clip_synth.h"
#include "platform/core/log.h"

namespace fw {

namespace {
struct Library {
    // Only ever grows; each clip sits behind its own unique_ptr, so its address holds as the
    // container grows.
    std::deque<std::unique_ptr<AudioClip>> all;
    std::unordered_map<std::string, const AudioClip*> byName;
    std::unordered_set<std::string> warned;
    // Synthesised clips handed out with their length only, and the clips they are (owned in `all`).
    std::unordered_map<const AudioClip*, AudioClip*> pending;
    size_t synthesised = 0;
};
Library& TheLibrary() {
    static Library library;
    return library;
}

AudioClip* Own(Library& lib, AudioClip clip) {
    auto owned = std::make_unique<AudioClip>(std::move(clip));
    AudioClip* raw = owned.get();
    lib.all.push_back(std::move(owned));
    // Replaces an earlier clip of the same name for lookups, while `all` goes on owning the old
    // one.
    lib.byName[raw->name] = raw;
    return raw;
}

// The synthesised clip of that name, made the first time it is asked for with its length and no samples,
// unless the game registered its own.
const AudioClip* Lookup(Library& lib, const std::string& name) {
    if (auto it = lib.byName.find(name); it != lib.byName.end()) return it->second;
    const auto& names = ClipSynth::Names();
    if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
    AudioClip clip = AudioClip::Silent(name, 0);
    clip.sampleRate = ClipSynth::kSampleRate;
    // Taken from the sample count, without generating: "click" has 1764 samples, which at 44100 a
    // second is 0.04 s.
    clip.length = float(double(ClipSynth::SampleCount(name)) / double(ClipSynth::kSampleRate));
    AudioClip* raw = Own(lib, std::move(clip));
    lib.pending.emplace(raw, raw);
    return raw;
}
}  // namespace

const AudioClip* AudioClips::Register(AudioClip clip) { return Own(TheLibrary(), std::move(clip)); }

void AudioClips::Realise(const AudioClip* clip) {
    Library& lib = TheLibrary();
    auto it = lib.pending.find(clip);
    if (it == lib.pending.end()) return;
    // Copied out before the erase, which invalidates the iterator.
    AudioClip* owned = it->second;
    lib.pending.erase(it);
    AudioClip made = ClipSynth::Generate(owned->name);
    owned->samples = std::move(made.samples);
    owned->sampleRate = made.sampleRate;
    owned->length = made.length;
    ++lib.synthesised;
}

bool AudioClips::Pending(const AudioClip* clip) { return TheLibrary().pending.count(clip) != 0; }

void AudioClips::EnsureSynthesised() {
    Library& lib = TheLibrary();
    // A clip the game registered is not pending, so Realise leaves it alone.
    for (const std::string& name : ClipSynth::Names()) Realise(Lookup(lib, name));
}

size_t AudioClips::SynthesisedCount() { return TheLibrary().synthesised; }

const AudioClip* AudioClips::Get(const std::string& name) {
    Library& lib = TheLibrary();
    if (const AudioClip* clip = Lookup(lib, name)) return clip;
    if (lib.warned.insert(name).second) Log::Warning("Audio clip '" + name + "' does not exist");
    return nullptr;
}

bool AudioClips::Has(const std::string& name) { return Lookup(TheLibrary(), name) != nullptr; }

}  // namespace fw
