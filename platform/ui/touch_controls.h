#pragma once
// On-screen controls for phones that feed the same input queries as the keyboard: a movement stick that
// sets the "Horizontal" and "Vertical" axes, and buttons that hold a key while pressed, so game code asks
// Input::GetKeyDown(KeyCode::E) and gets the same answer for the "Use" button. Mouse and fingers both work.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace fw {

class Canvas;

// Dragging from inside the stick's rectangle sets the axes to -1..1 (the offset from its centre over the
// radius); letting go sets them back to 0. One pointer at a time drives it.
class TouchStick : public Component, public PointerHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 0;       // canvas units; 0: half the smaller side of the rectangle
    float deadZone = 0.1f;  // smaller deflections read as 0
    Ref<RectTransform> knob;  // moved with the pointer (anchored at the stick's centre)

    Vec2 value() const { return value_; }
    bool IsHeld() const { return pointer_ != kNoPointer; }

    bool HandlesPointer(PointerEventKind kind) const override;
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void OnDisable() override;

private:
    static constexpr int kNoPointer = -1000000;
    void Follow(Vec2 screenPoint);
    void Let();
    int pointer_ = kNoPointer;
    Vec2 value_{0, 0};
};

// Holds `key` while any pointer presses it: the key reads down in the next frame, held while pressed, and
// up in the frame after the release, exactly like the keyboard key.
class TouchButton : public Selectable {
public:
    KeyCode key = KeyCode::None;
    // When set, the button holds whatever keyboard key that action is bound to at the press, so a rebound
    // action still answers its on-screen button; `key` is then only the fallback for an unbound action.
    std::string action;

    TouchButton();
    bool IsHeld() const { return !pointers_.empty(); }
    bool Navigable() const override { return false; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void OnDisable() override;

private:
    void ReleaseAll();
    int source_ = 0;  // this button's holder id for the virtual key
    KeyCode heldKey_ = KeyCode::None;
    std::vector<int> pointers_;
};

// Shows its object's subtree only while the player's last input was a touch: hidden (see-through, no taps
// caught, not usable) after a mouse, keyboard or pad input, shown again on the next touch. Works through a
// canvas group on the same object, which it adds when there is none.
class TouchOnly : public Component {
public:
    bool Shown() const { return shown_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(bool shown);
    bool shown_ = true;
};

// The standard kit (a game that runs on the desktop too adds TouchOnly to its root): the stick at the bottom left; Use (E), Drop (G), Crouch (C) and Jump (Space) at the
// bottom right. Objects: "Touch Controls" > "Move Stick" (> "Knob"), "Use Button", "Drop Button",
// "Crouch Button", "Jump Button".
struct TouchControls {
    Ref<Object> root;
    Ref<TouchStick> stick;
    Ref<TouchButton> use;
    Ref<TouchButton> drop;
    Ref<TouchButton> crouch;
    Ref<TouchButton> jump;

    static TouchControls Build(Canvas& canvas);
};

}  // namespace fw
