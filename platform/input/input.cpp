/*
 * Turns raw input events into a view of keys, mouse, text and touches that stays the same for a
 * whole frame. The injecting calls send a note to InputTap and change raw or pending fields;
 * BeginFrame then publishes those into the fields the queries read, and it must run once per
 * frame, since a second call would end every press edge. Mouse position, named axes and the last
 * source skip this step and change at once. All of it lives in one static state that Reset
 * replaces.
 */
#include "platform/input/input.h"
#include "platform/input/input_actions.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "platform/input/input_events.h"

namespace fw {

namespace {
constexpr int kKeys = int(KeyCode::Count);
struct InputState {
    // Current and previous frame's held state, as seen by queries.
    std::array<bool, kKeys> held{}, prevHeld{};
    // Raw state as injected since the last frame.
    std::array<bool, kKeys> rawHeld{};
    std::array<bool, kKeys> tappedDown{};  // pressed and released between two frames
    std::array<bool, kKeys> down{}, up{};
    std::map<int, std::set<int>> virtualHolders;  // key -> sources
    Vec2 mouse{}, mouseDelta{}, pendingDelta{};
    float scroll = 0, pendingScroll = 0;
    std::map<std::string, float> axes;
    std::vector<Touch> touches;
    std::map<int, Touch> rawTouches;        // live fingers
    std::vector<int> endedTouches;
    std::string typed, pendingTyped;
    InputSource source = InputSource::None;
};
InputState& S() {
    static InputState s;
    return s;
}
// Clamps a key outside the enum to the nearest end, so the fixed arrays are never indexed out of
// bounds.
int Idx(KeyCode k) { return std::clamp(int(k), 0, kKeys - 1); }
KeyCode MouseKey(int button) { return KeyCode(int(KeyCode::Mouse0) + std::clamp(button, 0, 2)); }
}  // namespace

bool Input::GetKey(KeyCode key) { return S().held[Idx(key)] || S().down[Idx(key)]; }
bool Input::GetKeyDown(KeyCode key) { return S().down[Idx(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().up[Idx(key)]; }
bool Input::AnyKeyDown() {
    const auto& d = S().down;
    return std::find(d.begin(), d.end(), true) != d.end();
}
bool Input::GetMouseButton(int b) { return GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return GetKeyUp(MouseKey(b)); }
Vec2 Input::MousePosition() { return S().mouse; }
Vec2 Input::MouseDelta() { return S().mouseDelta; }
float Input::MouseScroll() { return S().scroll; }
int Input::TouchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    return (index >= 0 && index < int(t.size())) ? t[size_t(index)] : Touch{};
}
const std::vector<Touch>& Input::Touches() { return S().touches; }
const std::string& Input::TypedText() { return S().typed; }

// Sums the injected value and the keys before clamping, so opposite keys cancel and an injected
// 0.4 with the left arrow gives -0.6. A name never set counts as 0, and only the two names below
// listen to keys.
float Input::GetAxis(const std::string& name) {
    auto& s = S();
    float v = 0;
    if (auto it = s.axes.find(name); it != s.axes.end()) v = it->second;
    auto key = [](KeyCode k) { return GetKey(k) ? 1.0f : 0.0f; };
    // The walking keys are rebindable actions; the arrow keys always walk too.
    auto action = [](const char* a) { return InputActions::Get(a) ? 1.0f : 0.0f; };
    if (name == "Horizontal")
        v += action(actions::MoveRight) + key(KeyCode::RightArrow) - action(actions::MoveLeft) - key(KeyCode::LeftArrow);
    else if (name == "Vertical")
        v += action(actions::MoveForward) + key(KeyCode::UpArrow) - action(actions::MoveBack) - key(KeyCode::DownArrow);
    return std::clamp(v, -1.0f, 1.0f);
}

InputSource Input::LastSource() { return S().source; }
void Input::NoteSource(InputSource source) { S().source = source; }

void Input::PressKey(KeyCode key) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::KeyDown, int32_t(Idx(key))));
    auto& s = S();
    s.rawHeld[Idx(key)] = true;
    // These range tests depend on the order of KeyCode; a gamepad key placed outside this span
    // would count as keyboard.
    if (key >= KeyCode::GamepadSouth && key <= KeyCode::GamepadRightShoulder)
        s.source = InputSource::Gamepad;
    else if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        s.source = InputSource::Mouse;
    else
        s.source = InputSource::Keyboard;
}
void Input::ReleaseKey(KeyCode key) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::KeyUp, int32_t(Idx(key))));
    auto& s = S();
    int i = Idx(key);
    // A press and release between two frames still reads as one press.
    if (s.rawHeld[i] && !s.held[i]) s.tappedDown[i] = true;
    s.rawHeld[i] = false;
}
void Input::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}
void Input::SetMousePosition(Vec2 p) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::MousePosition, 0, 0, p));
    auto& s = S();
    // A position repeated unchanged does not claim the source, so a mouse at rest cannot take it
    // from a gamepad.
    if (p.x != s.mouse.x || p.y != s.mouse.y) s.source = InputSource::Mouse;
    s.mouse = p;
}
void Input::AddMouseDelta(Vec2 d) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::MouseDelta, 0, 0, d));
    auto& s = S();
    if (d.x != 0 || d.y != 0) s.source = InputSource::Mouse;
    s.pendingDelta += d;
}
void Input::AddMouseScroll(float a) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::Scroll, 0, 0, {a, 0}));
    auto& s = S();
    if (a != 0) s.source = InputSource::Mouse;
    s.pendingScroll += a;
}
void Input::PressMouse(int b) { PressKey(MouseKey(b)); }
void Input::ReleaseMouse(int b) { ReleaseKey(MouseKey(b)); }
// The value stays until the next call or Reset, since BeginFrame does not clear it; the last
// source is left alone.
void Input::SetAxis(const std::string& name, float value) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::Axis, 0, 0, {value, 0}, name));
    S().axes[name] = value;
}

void Input::BeginTouch(int id, Vec2 p) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::TouchBegin, id, 0, p));
    Touch t;
    t.fingerId = id;
    t.position = p;
    t.phase = TouchPhase::Began;
    S().rawTouches[id] = t;
    S().source = InputSource::Touch;
}
void Input::MoveTouch(int id, Vec2 p) {
    auto& raw = S().rawTouches;
    auto it = raw.find(id);
    // An unknown finger starts here, and returning before the note means only its begin is
    // reported.
    if (it == raw.end()) return BeginTouch(id, p);
    InputTap::Note(InputEvent::Make(InputEvent::Kind::TouchMove, id, 0, p));
    // Several moves between frames add up: 10 to 14 to 17 leaves a delta of 7.
    it->second.deltaPosition = it->second.deltaPosition + (p - it->second.position);
    it->second.position = p;
    S().source = InputSource::Touch;
    // Began must survive a move in the same frame, or the game would never see the touch start.
    if (it->second.phase != TouchPhase::Began) it->second.phase = TouchPhase::Moved;
}
void Input::EndTouch(int id) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::TouchEnd, id));
    auto& s = S();
    auto it = s.rawTouches.find(id);
    if (it == s.rawTouches.end()) return;
    // The finger stays in rawTouches until BeginFrame, which still has to publish its last
    // position as Ended.
    s.endedTouches.push_back(id);
}
void Input::TypeText(const std::string& utf8) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::Text, 0, 0, {}, utf8));
    S().pendingTyped += utf8;
}

// Holders form a set per key, so a key held by two sources stays down until both let go, and a
// repeated hold by one source counts once.
void Input::HoldVirtualKey(KeyCode key, int source) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::VirtualHold, int32_t(Idx(key)), source));
    S().virtualHolders[Idx(key)].insert(source);
}
void Input::ReleaseVirtualKey(KeyCode key, int source) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::VirtualRelease, int32_t(Idx(key)), source));
    auto& s = S();
    auto it = s.virtualHolders.find(Idx(key));
    if (it == s.virtualHolders.end()) return;
    // Only the last holder's release can make a tap, and only if the latest frame did not already
    // show the key held.
    if (it->second.erase(source) && it->second.empty() && !s.held[Idx(key)]) s.tappedDown[Idx(key)] = true;
}

void Input::BeginFrame() {
    auto& s = S();
    s.prevHeld = s.held;
    for (int i = 0; i < kKeys; ++i) {
        bool virt = false;
        if (auto it = s.virtualHolders.find(i); it != s.virtualHolders.end()) virt = !it->second.empty();
        bool now = s.rawHeld[size_t(i)] || virt;
        s.down[size_t(i)] = (now && !s.prevHeld[size_t(i)]) || s.tappedDown[size_t(i)];
        // A tap reads down this frame and up the next.
        s.up[size_t(i)] = !now && s.prevHeld[size_t(i)];
        // Counting the tap as held is what gives the next frame its release: a tap sets down and
        // held in frame 1, then prevHeld without now sets up in frame 2.
        s.held[size_t(i)] = now || s.tappedDown[size_t(i)];
        s.tappedDown[size_t(i)] = false;
    }
    s.mouseDelta = s.pendingDelta;
    s.pendingDelta = {};
    s.scroll = s.pendingScroll;
    s.pendingScroll = 0;
    s.typed.swap(s.pendingTyped);
    s.pendingTyped.clear();
    // Touches: publish this frame's view, then age the raw ones.
    s.touches.clear();
    // The map is ordered by finger id, so a touch's index can shift when a lower id arrives or
    // leaves.
    for (auto& [id, t] : s.rawTouches) {
        Touch out = t;
        bool ended = std::find(s.endedTouches.begin(), s.endedTouches.end(), id) != s.endedTouches.end();
        if (ended) out.phase = TouchPhase::Ended;
        s.touches.push_back(out);
    }
    for (int id : s.endedTouches) s.rawTouches.erase(id);
    s.endedTouches.clear();
    for (auto& [id, t] : s.rawTouches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

// Held keys, virtual holders and live fingers are dropped without a release or Ended being
// published.
void Input::Reset() {
    S() = InputState{};
    InputActions::ResetToDefaults();
}

const char* KeyName(KeyCode key) {
    // Indexed by the enum's value, so the names must keep the order of KeyCode; a value beyond the
    // table gives "?".
    static const char* names[] = {
        "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
        "S", "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5",
        "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Space", "Return", "Escape", "Backspace", "Tab", "Delete",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow",
        "DownArrow", "LeftArrow", "RightArrow", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
        "F11", "F12", "Mouse0", "Mouse1", "Mouse2", "GamepadSouth", "GamepadEast", "GamepadWest",
        "GamepadNorth", "GamepadStart", "GamepadBack", "GamepadLeftShoulder", "GamepadRightShoulder"};
    int i = int(key);
    return (i >= 0 && i < int(sizeof(names) / sizeof(names[0]))) ? names[i] : "?";
}

}  // namespace fw
