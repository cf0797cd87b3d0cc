#pragma once
// The process-wide library of audio clips by name. The game's synthesised clips ("click", "engine",
// "music", ...) are made on their first lookup, or all at once by EnsureSynthesised, which the windowed
// game calls at start-up so no sound is made mid-play. Clips are never freed, so the pointers handed out
// stay valid for the whole run, also for a backend mixing on its own thread; registering a name again
// replaces what later lookups return, not what sources already hold.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/audio_clip.h"

namespace fw {

class AudioClips {
public:
    static const AudioClip* Register(AudioClip clip);
    // The clip of that name, or nullptr with a warning (once per name).
    static const AudioClip* Get(const std::string& name);
    static bool Has(const std::string& name);
    // Synthesises every one of the game's own clips not made yet (a few tens of milliseconds).
    static void EnsureSynthesised();
};

}  // namespace fw
