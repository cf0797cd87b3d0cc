#pragma once
// The process-wide library of audio clips by name. The game's synthesised clips ("click", "engine",
// "music", ...) are handed out on their first lookup with their length and no samples; the samples are made
// when something that mixes sound needs them (Realise), or all at once by EnsureSynthesised, which the
// windowed game calls at start-up so no sound is made mid-play. A headless run never makes them. Clips are
// never freed, so the pointers handed out stay valid for the whole run, also for a backend mixing on its own
// thread; registering a name again replaces what later lookups return, not what sources already hold.
#include <cstddef>
#include <string>

#include "platform/audio/audio_clip.h"

namespace fw {

class AudioClips {
public:
    static const AudioClip* Register(AudioClip clip);
    // The clip of that name, or nullptr with a warning (once per name). A synthesised clip may not have its
    // samples yet: its length is right all the same.
    static const AudioClip* Get(const std::string& name);
    static bool Has(const std::string& name);
    // Makes the samples of a clip handed out without them; other clips are left as they are. Main thread
    // only, before the clip goes to a mixer.
    static void Realise(const AudioClip* clip);
    // Whether the clip still waits for its samples.
    static bool Pending(const AudioClip* clip);
    // Synthesises every one of the game's own clips not made yet (a few tens of milliseconds).
    static void EnsureSynthesised();
    // How many clips were synthesised in this run.
    static size_t SynthesisedCount();
};

}  // namespace fw
