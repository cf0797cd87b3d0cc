#include "platform/audio/audio_clips.h"

#include <algorithm>

#include "platform/audio/clip_synth.h"
#include "platform/core/log.h"

namespace fw {

namespace {
struct Library {
    std::deque<std::unique_ptr<AudioClip>> all;
    std::unordered_map<std::string, const AudioClip*> byName;
    std::unordered_set<std::string> warned;
    bool synthesised = false;
};
Library& TheLibrary() {
    static Library library;
    return library;
}
}  // namespace

const AudioClip* AudioClips::Register(AudioClip clip) {
    Library& lib = TheLibrary();
    auto owned = std::make_unique<AudioClip>(std::move(clip));
    const AudioClip* raw = owned.get();
    lib.all.push_back(std::move(owned));
    lib.byName[raw->name] = raw;
    return raw;
}

namespace {
// Makes a synthesised clip the first time it is asked for, unless the game registered its own.
const AudioClip* Synthesise(Library& lib, const std::string& name) {
    if (auto it = lib.byName.find(name); it != lib.byName.end()) return it->second;
    const auto& names = ClipSynth::Names();
    if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
    return AudioClips::Register(ClipSynth::Generate(name));
}
}  // namespace

void AudioClips::EnsureSynthesised() {
    Library& lib = TheLibrary();
    if (lib.synthesised) return;
    lib.synthesised = true;
    for (const std::string& name : ClipSynth::Names()) Synthesise(lib, name);
}

const AudioClip* AudioClips::Get(const std::string& name) {
    Library& lib = TheLibrary();
    if (const AudioClip* clip = Synthesise(lib, name)) return clip;
    if (lib.warned.insert(name).second) Log::Warning("Audio clip '" + name + "' does not exist");
    return nullptr;
}

bool AudioClips::Has(const std::string& name) { return Synthesise(TheLibrary(), name) != nullptr; }

}  // namespace fw
