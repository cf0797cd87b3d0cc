#pragma once
// The game's actions and the keys that do them: each action has one keyboard key (or mouse button) and one
// gamepad button, both rebindable, with the defaults to go back to. Game code asks about actions, never about
// the keys behind them, so a rebound key does what the old one did and the old one does nothing. The queries
// read the input model's keys of this frame, so recorded raw key events replay through whatever is bound.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

namespace fw {

// The actions the engine's own parts read (walking, the pause key) and the game's.
namespace actions {
inline constexpr const char* MoveForward = "MoveForward";
inline constexpr const char* MoveBack = "MoveBack";
inline constexpr const char* MoveLeft = "MoveLeft";
inline constexpr const char* MoveRight = "MoveRight";
inline constexpr const char* Use = "Use";
inline constexpr const char* Drop = "Drop";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* Pause = "Pause";
}  // namespace actions

struct ActionBinding {
    std::string name;   // one of actions::*
    std::string label;  // what the settings panel calls it
    KeyCode key = KeyCode::None;
    KeyCode pad = KeyCode::None;
    KeyCode defaultKey = KeyCode::None;
    KeyCode defaultPad = KeyCode::None;
};

class InputActions {
public:
    // Held, went down or went up this frame, by its keyboard key or its gamepad button.
    static bool Get(std::string_view action);
    static bool GetDown(std::string_view action);
    static bool GetUp(std::string_view action);

    static KeyCode Key(std::string_view action);
    static KeyCode Pad(std::string_view action);

    // Binds a key to an action: a gamepad button replaces its gamepad button, any other key its keyboard key.
    // An action that had that key before takes the one it replaces, so no key ever does two things. False
    // (and nothing changes) for an unknown action or a key that cannot be bound (None, or a keyboard key
    // to a gamepad slot and the other way round is decided by the key itself).
    static bool Rebind(std::string_view action, KeyCode key);
    static void ResetToDefaults();
    // Every action in the order the settings panel lists them.
    static const std::vector<ActionBinding>& All();

    // "Use=E/GamepadSouth;Drop=G/GamepadEast;..." for the stored settings; Load applies what it can read
    // over the defaults and returns false when anything in the text was not understood (the rest still
    // applies, and an action whose entry was bad keeps its default).
    static std::string Serialise();
    static bool Load(std::string_view text);

    static bool IsGamepadKey(KeyCode key);
};

// The key named as KeyName names it, or None.
KeyCode KeyFromName(std::string_view name);

}  // namespace fw
