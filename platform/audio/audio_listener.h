#pragma once
// The ears of the scene (it sits on the camera) and the game-wide master volume and pause switch.
// Volume and pause are shared by everything that plays; each new engine starts them at 1 and unpaused.
#include "platform/core/component.h"

namespace fw {

// Which of the player's volume settings a source follows.
enum class AudioGroup { Effects = 0, Music = 1 };

class AudioListener final : public Component {
public:
    // 0 (silent) to 1 (full); values outside are clamped.
    static void SetVolume(float volume);
    static float Volume();
    // A group's own volume, times the master volume; 1 unless set.
    static void SetGroupVolume(AudioGroup group, float volume);
    static float GroupVolume(AudioGroup group);
    // Silences everything without touching the volumes (the window is in the background).
    static void SetMuted(bool muted);
    static bool Muted();
    // What reaches the speakers: the master volume, or nothing while muted.
    static float HeardVolume() { return muted_ ? 0.0f : volume_; }
    // While paused every source holds where it is and nothing is heard.
    static void SetPause(bool paused);
    static bool Paused();
    // Back to full volume in every group, unmuted, unpaused.
    static void ResetToDefaults();

private:
    static inline float volume_ = 1;
    static inline float groupVolume_[2] = {1, 1};
    static inline bool muted_ = false;
    static inline bool paused_ = false;
};

}  // namespace fw
