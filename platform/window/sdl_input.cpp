/*
 * Feeds SDL events into the Input model and tells the engine about focus, pausing and quitting.
 * Handle sorts an event by type and passes it to Input directly or through the helpers for fingers
 * and pads. Held keyboard keys, fingers and pad buttons are remembered, so that losing focus or a
 * pad can release them. Pointer positions depend on the sizes last given to SetGeometry, so those
 * must be current before pointer events are handled. The capture flag decides whether mouse motion
 * arrives as a position or as a delta.
 */
#include "platform/window/sdl_input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/device/vibration.h"
#include "platform/input/input_events.h"

namespace fw {

namespace {

// Pads hold virtual keys under their own source numbers, apart from the on-screen controls'.
constexpr int kPadSourceBase = 0x5000;

// Buttons without a key in this table, the d-pad included, give None, which ControllerButton
// skips.
KeyCode PadButtonKey(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::GamepadSouth;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::GamepadEast;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::GamepadWest;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::GamepadNorth;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::GamepadStart;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::GamepadBack;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::GamepadRightShoulder;
        default: return KeyCode::None;
    }
}

// The keyboard key a pad button stands for. Only the d-pad has one (the arrow keys, which walk and move
// through lists); the face, shoulder and start buttons are bound to the game's actions like keys are, so a
// player who rebinds them is not second-guessed here.
KeyCode PadButtonAlias(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

// The engine hears the pause, and a recording keeps it.
void Paused(Engine& engine, bool paused) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::Pause, paused ? 1 : 0));
    engine.SetApplicationPaused(paused);
}

}  // namespace

// The motor callback holds a raw pointer to this object, so the destructor has to withdraw it.
SdlInput::SdlInput() {
    Vibration::SetMotor(this, [this](float strength, float seconds) { Rumble(strength, seconds); });
}

SdlInput::~SdlInput() {
    // Withdrawn before the pads close, so that no buzz reaches a closed controller through Rumble.
    Vibration::ClearMotor(this);
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

int SdlInput::Rumble(float strength, float seconds) {
    // Clamped first, because converting a float outside the range of Uint16 is undefined. A
    // strength of 0.5 gives 32767.5, cut to 32767; below, 0.25 seconds gives 250 ms and a negative
    // time gives 0.
    Uint16 level = Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    Uint32 ms = Uint32(std::max(0.0f, seconds) * 1000.0f);
    int took = 0;
    // Pads without motors say so and are left alone.
    for (auto& [id, pad] : controllers_)
        if (SDL_GameControllerRumble(pad, level, level, ms) == 0) ++took;
    return took;
}

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// KeyCode must keep each run unbroken and in SDL's order: SDLK_c lies 2 past SDLK_a and becomes A
// + 2. Keys with no entry give None, and Handle drops them.
KeyCode SdlInput::MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

void SdlInput::SetGeometry(Vec2 windowSize, Vec2 drawableSize) {
    // Kept at 1 or more because ToPixels divides by the window size.
    windowSize_ = {std::max(1.0f, windowSize.x), std::max(1.0f, windowSize.y)};
    drawableSize_ = {std::max(1.0f, drawableSize.x), std::max(1.0f, drawableSize.y)};
}

Vec2 SdlInput::ToPixels(float x, float y) const {
    // SDL counts from the top-left in window units; the game counts pixels from the bottom-left.
    float sx = drawableSize_.x / windowSize_.x, sy = drawableSize_.y / windowSize_.y;
    // In a 1280x720 window drawn at 2560x1440, the point (100, 50) becomes (200, 1440 - 100), that
    // is (200, 1340).
    return {x * sx, drawableSize_.y - y * sy};
}

void SdlInput::SetMouseCaptured(bool captured) {
    if (captured_ == captured) return;
    captured_ = captured;
    // The flag above changes even when video is not running; only the SDL call is skipped then, so
    // capturing also works without a window.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0)
        Log::Warning(std::string("Window: cannot capture the mouse: ") + SDL_GetError());
}

// Works through what is recorded as held on each device. Mouse buttons are not recorded, so all
// three are released whether down or not.
void SdlInput::ReleaseEverything() {
    for (auto& [sdlKey, key] : heldByKeyboard_) Input::ReleaseKey(key);
    heldByKeyboard_.clear();
    for (int b = 0; b < 3; ++b) Input::ReleaseMouse(b);
    for (auto& [finger, id] : fingers_) Input::EndTouch(id);
    fingers_.clear();
    // Loops over a copy, because ControllerButton erases each entry from padButtonsHeld_ and would
    // invalidate the loop's own iterator.
    auto held = padButtonsHeld_;
    for (auto [pad, button] : held) ControllerButton(pad, button, false);
    for (const char* axis : {"Horizontal", "Vertical", "Look X", "Look Y"}) Input::SetAxis(axis, 0);
}

int SdlInput::FingerId(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // The lowest free number, as phones number their fingers.
    int id = 0;
    // The map is ordered by SDL's finger, not by number, so after a clash the scan restarts with
    // the next number. With 0, 1 and 3 in use, it moves past 0 and 1 and settles on 2.
    for (bool taken = true; taken; ) {
        taken = false;
        for (auto& [f, used] : fingers_)
            if (used == id) { taken = true; ++id; break; }
    }
    fingers_[finger] = id;
    return id;
}

void SdlInput::ControllerAdded(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("Window: cannot open game controller: ") + SDL_GetError());
        return;
    }
    // Later events name a pad by its instance id, not by the device index that came with the
    // connection, so the id is the map key.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (controllers_.count(id)) {
        // SDL counts the opens of a pad; closing here gives back the extra one and leaves the
        // handle in the map usable.
        SDL_GameControllerClose(pad);
        return;
    }
    controllers_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("Window: game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::ControllerRemoved(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    // Buttons still recorded for this pad are released, from a copy since ControllerButton edits
    // the set; other pads' buttons stay held. This happens even when the pad is not in
    // controllers_.
    auto held = padButtonsHeld_;
    for (auto [pad, button] : held)
        if (pad == id) ControllerButton(pad, button, false);
    for (const char* axis : {"Horizontal", "Vertical", "Look X", "Look Y"}) Input::SetAxis(axis, 0);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    Log::Info("Window: game controller disconnected");
}

void SdlInput::ControllerButton(SDL_JoystickID id, uint8_t button, bool down) {
    // Each pad has its own source number: instance 0 holds keys as 0x5000 and instance 3 as
    // 0x5003, so a release from one is not taken for the other's.
    int source = kPadSourceBase + int(id);
    if (down) Input::NoteSource(InputSource::Gamepad);
    if (down)
        padButtonsHeld_.insert({id, button});
    else
        padButtonsHeld_.erase({id, button});
    for (KeyCode key : {PadButtonKey(button), PadButtonAlias(button)}) {
        if (key == KeyCode::None) continue;
        if (down)
            Input::HoldVirtualKey(key, source);
        else
            Input::ReleaseVirtualKey(key, source);
    }
}

void SdlInput::ControllerAxis(uint8_t axis, int16_t value) {
    // SDL's range is -32768 to 32767, so the lowest value falls just past -1 and needs the clamp.
    float v = std::clamp(float(value) / 32767.0f, -1.0f, 1.0f);
    // Rescale past the dead zone so the stick still reaches full speed.
    float mag = std::fabs(v);
    // With a dead zone of 0.2, an input of 0.1 reads 0, 0.6 becomes 0.4 / 0.8 = 0.5 and 1 stays 1;
    // copysign puts the direction back. stickDeadZone must stay below 1, where the divisor reaches
    // zero.
    v = mag < stickDeadZone ? 0.0f : std::copysign((mag - stickDeadZone) / (1 - stickDeadZone), v);
    if (v != 0) Input::NoteSource(InputSource::Gamepad);
    switch (axis) {
        // SDL's sticks read positive downwards; the game's forward and up are positive.
        case SDL_CONTROLLER_AXIS_LEFTX: Input::SetAxis("Horizontal", v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: Input::SetAxis("Vertical", -v); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: Input::SetAxis("Look X", v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: Input::SetAxis("Look Y", -v); break;
        default: break;
    }
}

void SdlInput::Handle(const SDL_Event& e, Engine& engine) {
    switch (e.type) {
        case SDL_QUIT: engine.Quit(); break;
        case SDL_APP_WILLENTERBACKGROUND: Paused(engine, true); break;
        case SDL_APP_DIDENTERFOREGROUND: Paused(engine, false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    InputTap::Note(InputEvent::Make(InputEvent::Kind::Focus, 1));
                    engine.SetApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Holds and capture are dropped before the engine hears of the loss, so game
                    // code reacting to it finds them already gone.
                    ReleaseEverything();
                    SetMouseCaptured(false);
                    InputTap::Note(InputEvent::Make(InputEvent::Kind::Focus, 0));
                    engine.SetApplicationFocus(false);
                    break;
                // Minimising and restoring are the application going away and coming back; a restore
                // from a maximised window is not a return.
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimised_) Paused(engine, true);
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (minimised_) Paused(engine, false);
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE: engine.Quit(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would press a key that is already down; repeated characters in text come
            // through SDL_TEXTINPUT.
            if (e.key.repeat) break;
            KeyCode key = MapKey(e.key.keysym.sym);
            if (key == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN) {
                heldByKeyboard_[int(e.key.keysym.sym)] = key;
                Input::PressKey(key);
                // Escape always gives the pointer back, whatever the game does with the key.
                if (key == KeyCode::Escape) SetMouseCaptured(false);
            } else {
                heldByKeyboard_.erase(int(e.key.keysym.sym));
                Input::ReleaseKey(key);
            }
            break;
        }
        case SDL_TEXTINPUT: Input::TypeText(e.text.text); break;
        case SDL_MOUSEMOTION:
            // Touches arrive as touches; SDL's copies of them as a mouse would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // A free pointer has a position in pixels; a captured one has only movement, kept in
            // SDL's units with y turned upwards.
            if (!captured_) Input::SetMousePosition(ToPixels(float(e.motion.x), float(e.motion.y)));
            else Input::AddMouseDelta({float(e.motion.xrel), -float(e.motion.yrel)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers the buttons left 1, middle 2, right 3; here they become left 0, right 1,
            // middle 2, and others are ignored.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) break;
            Vec2 at = ToPixels(float(e.button.x), float(e.button.y));
            // Set before the press, so that the press belongs to the clicked spot even without a
            // motion event in between.
            if (!captured_) Input::SetMousePosition(at);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // An empty captureAllowed permits the capture, and an empty pointerOverInterface
                // counts as not being over the interface.
                if (button == 0 && captureOnClick && !captured_ && (!captureAllowed || captureAllowed()) &&
                    !(pointerOverInterface && pointerOverInterface(at))) {
                    SetMouseCaptured(true);
                    break;
                }
                Input::PressMouse(button);
            } else {
                Input::ReleaseMouse(button);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            // Smooth-scrolling devices report fractions in preciseY; the whole steps serve when it
            // is 0.
            float amount = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            Input::AddMouseScroll(amount);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 across the window from its top-left.
            Vec2 at{e.tfinger.x * drawableSize_.x, (1 - e.tfinger.y) * drawableSize_.y};
            int id = FingerId(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                Input::BeginTouch(id, at);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::MoveTouch(id, at);
            } else {
                // The lift can carry a new position, so the touch moves there before it ends;
                // forgetting the finger afterwards frees its number for the next one.
                Input::MoveTouch(id, at);
                Input::EndTouch(id);
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: ControllerAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ControllerRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ControllerButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: ControllerAxis(e.caxis.axis, e.caxis.value); break;
        default: break;
    }
}

}  // namespace fw
