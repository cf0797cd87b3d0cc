/*
 * Gives UI tests a scene whose results can be read as plain values. A test makes a UiWorld, hangs
 * buttons or recorders under its root and sends input; the mouse helpers also run the frame that
 * delivers it, so effects can be checked on return. Log and Input are reached through static
 * calls, so worlds are meant to live one at a time.
 */
#pragma once
// A fresh engine with a screen canvas, the log captured, and the mouse and fingers driven the way the front
// end delivers them (events apply to the next frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace fw::uitest {

// The engine member is built before the constructor body and destroyed after the destructor body,
// so the capture covers neither its construction nor its teardown.
struct UiWorld {
    explicit UiWorld(Vec2 screen = {1280, 720}) {
        Log::SetConsole(false);
        Log::StartCapture();
        engine.SetScreenSize(screen);
        canvas = UiFactory::CreateCanvas("Canvas");
    }
    ~UiWorld() {
        Log::StopCapture();
        Log::SetConsole(true);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60);
    }
    // Mouse press and release, a frame each.
    void MouseDown(Vec2 p) {
        // Position and button are set before the one step, so the press lands at p in the same
        // frame.
        Input::SetMousePosition(p);
        Input::PressMouse(0);
        Step();
    }
    void MouseMove(Vec2 p) {
        Input::SetMousePosition(p);
        Step();
    }
    void MouseUp(Vec2 p) {
        Input::SetMousePosition(p);
        Input::ReleaseMouse(0);
        Step();
    }
    void MouseClick(Vec2 p) {
        MouseDown(p);
        MouseUp(p);
    }
    Object& root() { return canvas->object(); }

    Engine engine;
    Canvas* canvas = nullptr;
};

// A button with a counter on its click.
struct CountedButton {
    Button* button = nullptr;
    int clicks = 0;
    CountedButton(Object& parent, const std::string& name, Vec2 size, Vec2 offset = {0, 0}) {
        button = UiFactory::CreateButton(parent, name, name, size);
        RectTransform::Of(button->object()).anchoredPosition = offset;
        // The listener keeps this object's address, so a copy would not count clicks; keep the
        // original in place while its button can be clicked.
        button->onClick.AddListener([this] { ++clicks; });
    }
};

// Writes down every pointer event it gets, as "Kind:pointerId".
class EventRecorder : public Component, public PointerHandler {
public:
    std::vector<std::string> events;
    bool HandlesPointer(PointerEventKind) const override { return true; }
    void OnPointerEnter(const PointerEvent& e) override { Add("Enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Add("Exit", e); }
    void OnPointerDown(const PointerEvent& e) override { Add("Down", e); }
    void OnPointerUp(const PointerEvent& e) override { Add("Up", e); }
    void OnPointerClick(const PointerEvent& e) override { Add("Click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Add("BeginDrag", e); }
    void OnDrag(const PointerEvent& e) override { Add("Drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Add("EndDrag", e); }
    void OnScroll(const PointerEvent& e) override { Add("Scroll", e); }
    int Count(const std::string& kind) const {
        int n = 0;
        // The match must start at position 0 and include the colon: Count("Drag") takes "Drag:0"
        // but not "EndDrag:0". Pointer ids are not told apart.
        for (auto& s : events)
            if (s.rfind(kind + ":", 0) == 0) ++n;
        return n;
    }

private:
    void Add(const char* kind, const PointerEvent& e) { events.push_back(std::string(kind) + ":" + std::to_string(e.pointerId)); }
};

// The tolerance applies to each number separately, so 539.995 passes for 540 by default.
inline void ExpectRect(const Rect& r, Rect want, float tol = 0.01f) {
    EXPECT_NEAR(r.x, want.x, tol);
    EXPECT_NEAR(r.y, want.y, tol);
    EXPECT_NEAR(r.width, want.width, tol);
    EXPECT_NEAR(r.height, want.height, tol);
}

}  // namespace fw::uitest
