#pragma once
// The raw input the front end, the bot and the window hand the input model, as events that can be kept and
// handed over again: a replay records them before any game code maps them to actions, so a key the player
// rebound in the settings plays back as the same key.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace fw {

class Engine;

struct InputEvent {
    enum class Kind : uint8_t {
        KeyDown,         // code: the key
        KeyUp,           // code: the key
        MousePosition,   // at: pixels
        MouseDelta,      // at: the movement
        Scroll,          // at.x: the amount
        Axis,            // text: the axis name, at.x: the value
        TouchBegin,      // code: the finger, at: pixels
        TouchMove,       // code: the finger, at: pixels
        TouchEnd,        // code: the finger
        Text,            // text: UTF-8 typed
        VirtualHold,     // code: the key, source: who holds it
        VirtualRelease,  // code: the key, source: who held it
        Focus,           // code: 1 gained, 0 lost
        Pause,           // code: 1 paused (minimised, sent to the background), 0 back
        PointerDown,     // code: the pointer, at: pixels (a press routed straight to the interface)
        PointerMove,     // code: the pointer, at: pixels
        PointerUp,       // code: the pointer, at: pixels
        Count
    };
    Kind kind = Kind::KeyDown;
    int32_t code = 0;
    int32_t source = 0;
    Vec2 at{};
    std::string text;
    bool operator==(const InputEvent&) const = default;
    static InputEvent Make(Kind kind, int32_t code = 0, int32_t source = 0, Vec2 at = {}, std::string text = {}) {
        InputEvent e;
        e.kind = kind;
        e.code = code;
        e.source = source;
        e.at = at;
        e.text = std::move(text);
        return e;
    }
};

// While a sink is set, every event injected into the input model (and every focus or pause the window
// reports) is also appended to it. The front end sets it around the window's events and the bot's turn,
// and takes it away before the frame, so input the game makes for itself (the on-screen controls' keys)
// is made again by the game on playback rather than recorded twice.
class InputTap {
public:
    static void Start(std::vector<InputEvent>* sink);
    static void Stop();
    static void Note(InputEvent event);
};

// Hands a recorded event to the input model, a pointer straight to the interface, and focus and pause to
// the engine's components.
void ApplyInputEvent(const InputEvent& event, Engine& engine);

}  // namespace fw
