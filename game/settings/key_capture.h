#pragma once
// Waits for the key a player presses to bind an action: the next keyboard key for the keyboard slot, the
// next gamepad button for the gamepad slot (mouse buttons are the panel's own clicks and never bind).
// Escape gives up without changing anything.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/input/input.h"

namespace ferrowind {

class KeyCapture : public fw::Component {
public:
    static inline fw::Ref<KeyCapture> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    // Waits for a key for `action`; `done` hears the key, or None when the player gave up.
    void Begin(const std::string& action, bool gamepad, std::function<void(fw::KeyCode)> done);
    void Cancel();
    bool Capturing() const { return capturing_; }
    const std::string& Action() const { return action_; }
    bool ForGamepad() const { return gamepad_; }
    // True while a key is awaited and in the frame the awaited key came, so nothing else acts on it.
    static bool KeyTakenThisFrame();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { Cancel(); }

private:
    void Finish(fw::KeyCode key);
    bool capturing_ = false;
    bool gamepad_ = false;
    uint64_t beganFrame_ = 0;
    uint64_t endedFrame_ = ~uint64_t(0);
    std::string action_;
    std::function<void(fw::KeyCode)> done_;
};

// How the settings show a key: "E", "Space", "Left Shift", "1", "Pad South"; "-" for none.
std::string KeyLabel(fw::KeyCode key);

}  // namespace ferrowind
