#pragma once
// The input model: keys down, held and up this frame, the mouse, and touches with phases. The front end,
// tests and the bot inject events through the same interface; the on-screen touch controls answer the same
// key queries as the keyboard.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace fw {

enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    GamepadSouth, GamepadEast, GamepadWest, GamepadNorth, GamepadStart, GamepadBack,
    GamepadLeftShoulder, GamepadRightShoulder,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The device the player used last: on-screen controls show only while it is a touch screen.
enum class InputSource { None, Touch, Mouse, Keyboard, Gamepad };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin lower-left
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // ---- Queries (this frame)
    static bool GetKey(KeyCode key);       // held
    static bool GetKeyDown(KeyCode key);   // went down this frame
    static bool GetKeyUp(KeyCode key);     // went up this frame
    static bool AnyKeyDown();              // some key or button went down this frame
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();           // pixels, origin lower-left
    static Vec2 MouseDelta();              // movement this frame (relative motion while the pointer is captured)
    static float MouseScroll();
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    // Analog axes: "Horizontal"/"Vertical" (walk: keys, arrows, stick), "Look X"/"Look Y" (gamepad right stick).
    static float GetAxis(const std::string& name);
    // Text typed this frame (for input fields).
    static const std::string& TypedText();
    // The device of the latest real input: key presses, mouse presses, motion and the wheel, touches. Keys
    // held by on-screen controls and axes set from code do not count; a pad's front end notes itself.
    static InputSource LastSource();
    static void NoteSource(InputSource source);

    // ---- Injection (front end, tests, bot). Events apply to the next frame.
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Presses and releases again at once: the key reads down for one frame and up the next.
    static void TapKey(KeyCode key);
    static void SetMousePosition(Vec2 pixels);
    static void AddMouseDelta(Vec2 delta);
    static void AddMouseScroll(float amount);
    static void PressMouse(int button);
    static void ReleaseMouse(int button);
    static void SetAxis(const std::string& name, float value);
    static void BeginTouch(int fingerId, Vec2 position);
    static void MoveTouch(int fingerId, Vec2 position);
    static void EndTouch(int fingerId);
    static void TypeText(const std::string& utf8);
    // Virtual keys held by on-screen controls: a source holds a key until it lets go; the key reads as held
    // while any source holds it.
    static void HoldVirtualKey(KeyCode key, int source);
    static void ReleaseVirtualKey(KeyCode key, int source);

    // ---- Frame boundaries (called by the engine's input system)
    static void BeginFrame();
    static void Reset();
};

const char* KeyName(KeyCode key);

}  // namespace fw
