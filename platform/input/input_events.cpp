/*
 * Records input events and plays them back. InputTap::Note appends an event to the sink if one is
 * set and drops it otherwise; ApplyInputEvent goes the other way and turns one event into the
 * matching call on Input, the engine or the current UiSystem.
 */
#include "platform/input/input_events.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace fw {

namespace {
// Returned by reference so that Start and Stop can assign through it. The vector stays the
// caller's and must live until Stop or another Start.
std::vector<InputEvent>*& Sink() {
    static std::vector<InputEvent>* sink = nullptr;
    return sink;
}
}  // namespace

void InputTap::Start(std::vector<InputEvent>* sink) { Sink() = sink; }
void InputTap::Stop() { Sink() = nullptr; }
void InputTap::Note(InputEvent event) {
    if (Sink()) Sink()->push_back(std::move(event));
}

void ApplyInputEvent(const InputEvent& e, Engine& engine) {
    using K = InputEvent::Kind;
    // Only the key and virtual key cases use this; elsewhere the code is a finger, a pointer or a
    // flag. Codes from a replay have passed EventFits in ParseReplay.
    const KeyCode key = KeyCode(e.code);
    switch (e.kind) {
        case K::KeyDown: Input::PressKey(key); break;
        case K::KeyUp: Input::ReleaseKey(key); break;
        case K::MousePosition: Input::SetMousePosition(e.at); break;
        case K::MouseDelta: Input::AddMouseDelta(e.at); break;
        case K::Scroll: Input::AddMouseScroll(e.at.x); break;
        case K::Axis: Input::SetAxis(e.text, e.at.x); break;
        case K::TouchBegin: Input::BeginTouch(e.code, e.at); break;
        case K::TouchMove: Input::MoveTouch(e.code, e.at); break;
        case K::TouchEnd: Input::EndTouch(e.code); break;
        case K::Text: Input::TypeText(e.text); break;
        case K::VirtualHold: Input::HoldVirtualKey(key, e.source); break;
        case K::VirtualRelease: Input::ReleaseVirtualKey(key, e.source); break;
        case K::Focus: engine.SetApplicationFocus(e.code != 0); break;
        case K::Pause: engine.SetApplicationPaused(e.code != 0); break;
        case K::PointerDown:
            // Without a current UiSystem the press is dropped. The layout is refreshed before the
            // press is handed over.
            if (UiSystem* ui = UiSystem::Current()) {
                ui->RefreshLayout();
                ui->PointerDown(e.code, e.at);
            }
            break;
        case K::PointerMove:
            if (UiSystem* ui = UiSystem::Current()) ui->PointerMove(e.code, e.at);
            break;
        case K::PointerUp:
            if (UiSystem* ui = UiSystem::Current()) ui->PointerUp(e.code, e.at);
            break;
        case K::Count: break;
    }
}

}  // namespace fw
