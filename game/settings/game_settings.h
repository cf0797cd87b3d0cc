#pragma once
// The player's desktop settings: the three volumes beside the sound switch, mouse sensitivity and inverted
// look, the key bindings, full screen or a window and its size, the interface's size, and what happens when
// the window loses focus. Kept in the stored settings (a value of the wrong type or out of range is its
// default, the rest as stored) and applied to the mixer, the first-person controller, the input's actions,
// the window and the interface as soon as they change.
#include <functional>
#include <string>

#include "game/core/stored_keys.h"
#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/input/input.h"
#include "platform/player/first_person_controller.h"

namespace ferrowind {

struct DesktopSettings {
    float masterVolume = 1;
    float musicVolume = 1;
    float effectsVolume = 1;
    float mouseSensitivity = 1;
    bool invertLook = false;
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    float interfaceScale = 1;
    bool pauseOnFocusLoss = true;
    bool muteOnFocusLoss = true;
};

class GameSettings : public fw::Component {
public:
    static inline fw::Ref<GameSettings> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    DesktopSettings values;
    // The player's controller, turned by the mouse settings (the scene sets it).
    fw::Ref<fw::FirstPersonController> player;
    // What losing focus does when pausing is on: the scene's own pause (the hub's pause menu).
    std::function<void()> pauseForFocusLoss;

    // Reads every setting from the stored settings; a bad one is its default and is logged. True when every
    // stored value was good.
    bool Load();
    // Hands every setting to what it drives. The window's mode only when it was ever chosen, so a window
    // opened at a size from the command line keeps it.
    void Apply();

    void SetMasterVolume(float v);
    void SetMusicVolume(float v);
    void SetEffectsVolume(float v);
    void SetMouseSensitivity(float v);
    void SetInvertLook(bool on);
    void SetFullscreen(bool on);
    void SetWindowSize(int width, int height);
    void SetInterfaceScale(float v);
    void SetPauseOnFocusLoss(bool on);
    void SetMuteOnFocusLoss(bool on);
    // Binds a key to an action and stores every binding; false when the key cannot take it.
    bool Rebind(const std::string& action, fw::KeyCode key);
    void ResetBindings();

    // The master volume the listener gets with the sound switch on (the sound switch itself stays the
    // sound manager's).
    static float StoredMasterVolume();

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    // Stores a setting on a scale, clamped into its range; returns what was stored.
    float StoreScaled(float DesktopSettings::*field, const keys::FloatKey& key, float v);
    void ApplyVolumes() const;
    void ApplyLook() const;
};

}  // namespace ferrowind
