#pragma once
// What the interface's pointer routing hands to components: the pointer event and the handler interface any
// component (widgets, game buttons such as hold-to-act) implements to hear presses, releases, clicks,
// enter/exit, drags and the mouse wheel.
#include "platform/core/math.h"

namespace fw {

class Object;

// The mouse is one pointer; each finger is a pointer whose id is its finger id; the bot and tests press
// through a pointer of their own so they never disturb the real mouse.
constexpr int kMousePointerId = -1;
constexpr int kBotPointerId = -100;

enum class PointerEventKind { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll };

struct PointerEvent {
    int pointerId = kMousePointerId;
    int button = 0;             // 0 left (and every finger), 1 right, 2 middle
    Vec2 position{};            // screen pixels, origin lower-left
    Vec2 delta{};               // movement since the pointer's previous event
    Vec2 pressPosition{};       // where the current press began
    float scrollDelta = 0;      // wheel notches, positive away from the user
    Object* hitObject = nullptr;  // the widget under the pointer for this event (valid during the call)
};

// Events go to the nearest object, from the widget under the pointer up through its parents, that has an
// enabled component taking that kind of event; every such component on that object receives it. Enter and
// exit go to every object whose subtree the pointer entered or left.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Kinds this component takes. Most components take presses, releases, clicks and hovering but leave
    // drags and the wheel to a scroll view around them; draggable widgets say so here.
    virtual bool HandlesPointer(PointerEventKind kind) const {
        return kind == PointerEventKind::Enter || kind == PointerEventKind::Exit ||
               kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
    }
    // Scroll views wait for a small movement before a press becomes a drag, so taps on their entries stay
    // taps; sliders and sticks follow the pointer from its first movement.
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerEnter(const PointerEvent& /*e*/) {}
    virtual void OnPointerExit(const PointerEvent& /*e*/) {}
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
    virtual void OnScroll(const PointerEvent& /*e*/) {}
};

}  // namespace fw
