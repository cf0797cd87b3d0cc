#pragma once
// The ears of the scene (it sits on the camera) and the game-wide master volume and pause switch.
// Volume and pause are shared by everything that plays; each new engine starts them at 1 and unpaused.
#include "platform/core/component.h"

namespace fw {

class AudioListener final : public Component {
public:
    // 0 (silent) to 1 (full); values outside are clamped.
    static void SetVolume(float volume);
    static float Volume();
    // While paused every source holds where it is and nothing is heard.
    static void SetPause(bool paused);
    static bool Paused();
    // Back to full volume, unpaused.
    static void ResetToDefaults();

private:
    static inline float volume_ = 1;
    static inline bool paused_ = false;
};

}  // namespace fw
