#pragma once
// Turns SDL events into the input model and into the engine's window notifications: keys, mouse buttons,
// motion and wheel, typed text, touches, game controllers, resizing, focus, minimising and closing.
//
// Game controllers (SDL_GameController, so any pad SDL knows reads the same):
//   left stick          -> axes "Horizontal" (right +) and "Vertical" (forward +)
//   right stick         -> axes "Look X" (right +) and "Look Y" (up +)
//   south face button   -> GamepadSouth (the "Use" action unless rebound)
//   east face button    -> GamepadEast  ("Drop")
//   west / north        -> GamepadWest / GamepadNorth ("Jump")
//   start / back        -> GamepadStart ("Pause": the pause menu) / GamepadBack
//   shoulders           -> GamepadLeftShoulder / GamepadRightShoulder
//   d-pad               -> holds the arrow keys
// While it exists it is the device's vibration motor: a buzz the game asks for rumbles every connected pad.
// The keys a pad holds are virtual keys of that pad, so a key held on the keyboard and the pad at once
// reads as held until both let go.
#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <utility>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace fw {

class SdlInput {
public:
    // Sticks inside this part of their travel read as centred.
    float stickDeadZone = 0.2f;
    // When set, a left click while the pointer is free captures it for looking around (the click itself is
    // not passed on), unless the pointer is over the interface.
    bool captureOnClick = false;
    std::function<bool(Vec2 pixels)> pointerOverInterface;
    // When set, the click captures only while this holds (the game wants the pointer free otherwise).
    std::function<bool()> captureAllowed;

    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The window's size in SDL's units and in pixels, for converting pointer positions.
    void SetGeometry(Vec2 windowSize, Vec2 drawableSize);
    // Handles one event.
    void Handle(const SDL_Event& event, Engine& engine);

    // Relative mouse mode: the pointer is hidden and every motion turns the view. Escape lets it go.
    void SetMouseCaptured(bool captured);
    bool MouseCaptured() const { return captured_; }

    // Lets go of every key, button and touch (when the window loses focus nothing must stay held).
    void ReleaseEverything();

    static KeyCode MapKey(SDL_Keycode key);

    // Rumbles every connected pad at `strength` (0..1) for `seconds`; the number of pads that took it.
    int Rumble(float strength, float seconds);
    int ControllerCount() const { return int(controllers_.size()); }

private:
    Vec2 ToPixels(float x, float y) const;
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(SDL_JoystickID id);
    void ControllerButton(SDL_JoystickID id, uint8_t button, bool down);
    void ControllerAxis(uint8_t axis, int16_t value);
    int FingerId(SDL_FingerID finger);

    Vec2 windowSize_{1280, 720};
    Vec2 drawableSize_{1280, 720};
    bool captured_ = false;
    bool minimised_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingers_;
    std::set<std::pair<SDL_JoystickID, uint8_t>> padButtonsHeld_;
    std::map<int, KeyCode> heldByKeyboard_;  // keyboard keys held now, to let go of on focus loss
};

}  // namespace fw
