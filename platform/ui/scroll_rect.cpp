/*
 * Scrolls by writing the content's anchoredPosition and measuring the result in surface units.
 * Wheel, drags, scroll bars and code lead to the same steps: move, ClampContent, UpdateScrollbars,
 * then notify. Refresh binds the currently assigned bars and repeats the clamp and bar update
 * without notifying. Bars are written through SetValueWithoutNotify, since their onValueChanged
 * leads back to this view's setters. Enabling registers the view with the UI system; disabling
 * also unhooks the bars and ends a drag.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/ui/scrollbar.h"
#include "platform/ui/ui_system.h"

namespace fw {

RectTransform* ScrollRect::ViewportRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ClipRect() const {
    RectTransform* v = ViewportRect();
    return v ? v->ScreenRect() : Rect{};
}

// Both rectangles are in surface units and can be compared directly, but a difference must be
// divided by ContentParentScale before it goes into anchoredPosition.
bool ScrollRect::GetRects(Rect& view, Rect& cont) const {
    RectTransform* v = ViewportRect();
    RectTransform* c = content.Get();
    if (!v || !c) return false;
    view = v->ScreenRect();
    cont = c->ScreenRect();
    return true;
}

// Uses the scale of the content's parent, not the content's own, because anchoredPosition is
// measured in the parent's units. A zero scale becomes 1 so that callers can divide by it.
Vec2 ScrollRect::ContentParentScale() const {
    RectTransform* c = content.Get();
    if (!c || !c->transform().Parent()) return {1, 1};
    Vec2 s = ComputeUiFrame(c->transform().Parent()->object()).scale;
    return {std::fabs(s.x) < 1e-12f ? 1.0f : s.x, std::fabs(s.y) < 1e-12f ? 1.0f : s.y};
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect v, c;
    if (!GetRects(v, c) || c.width <= v.width) return 0;
    // Content 1000 wide in a view of 400 has 600 of travel; with its left edge 150 left of the
    // view's, this gives 150 / 600 = 0.25.
    return Clamp01((v.x - c.x) / (c.width - v.width));
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect v, c;
    if (!GetRects(v, c) || c.height <= v.height) return 1;
    return Clamp01((v.y - c.y) / (c.height - v.height));
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
    Rect v, c;
    if (!GetRects(v, c) || c.width <= v.width) return;
    float target = v.x - Clamp01(n) * (c.width - v.width);
    Vec2 scale = ContentParentScale();
    float local = (target - c.x) / scale.x;
    if (RectTransform* rt = content.Get()) {
        rt->anchoredPosition.x += local;
        ClampContent();
        UpdateScrollbars();
        // Invoked even if the position ends up unchanged, unlike in SetContentPosition.
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
    Rect v, c;
    if (!GetRects(v, c) || c.height <= v.height) return;
    float target = v.y - Clamp01(n) * (c.height - v.height);
    Vec2 scale = ContentParentScale();
    float local = (target - c.y) / scale.y;
    if (RectTransform* rt = content.Get()) {
        rt->anchoredPosition.y += local;
        ClampContent();
        UpdateScrollbars();
        onValueChanged.Invoke(normalizedPosition());
    }
}

// Each axis with room to scroll notifies by itself, so one call can invoke onValueChanged twice,
// the first time with the old y.
void ScrollRect::SetNormalizedPosition(Vec2 n) {
    SetHorizontalNormalizedPosition(n.x);
    SetVerticalNormalizedPosition(n.y);
}

void ScrollRect::ClampContent() {
    Rect v, c;
    RectTransform* rt = content.Get();
    if (!rt || !GetRects(v, c)) return;
    Vec2 fix{0, 0};
    if (horizontal) {
        // Larger content is pulled back only from the edge that shows a gap: view 0 to 400 and
        // content -700 to 300 leave 100 empty on the right, so fix.x is 100.
        if (c.width <= v.width || c.x > v.x)
            fix.x = v.x - c.x;
        else if (c.x + c.width < v.x + v.width)
            fix.x = (v.x + v.width) - (c.x + c.width);
    }
    if (vertical) {
        float ctop = c.y + c.height, vtop = v.y + v.height;
        if (c.height <= v.height || ctop < vtop)
            fix.y = vtop - ctop;
        else if (c.y > v.y)
            fix.y = v.y - c.y;
    }
    Vec2 scale = ContentParentScale();
    rt->anchoredPosition += Vec2{fix.x / scale.x, fix.y / scale.y};
}

void ScrollRect::UpdateScrollbars() {
    Rect v, c;
    if (!GetRects(v, c)) return;
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        // The size is the visible share, 400 of 1000 giving 0.4; content of no width counts as
        // fully visible.
        h->SetSize(c.width > 0 ? Clamp01(v.width / c.width) : 1);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* s = verticalScrollbar.Get()) {
        s->SetSize(c.height > 0 ? Clamp01(v.height / c.height) : 1);
        s->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::HookScrollbars() {
    Ref<ScrollRect> self(this);
    // Scroll bars are often assigned after the view was created, so they are bound here rather than once.
    if (horizontalScrollbar.Get() != hookedHorizontal_.Get()) {
        // The old listener must go before its id is overwritten. Binding happens only when the
        // assigned bar differs from the hooked one, so calling this every frame adds no duplicate
        // listeners.
        if (Scrollbar* old = hookedHorizontal_.Get()) old->onValueChanged.RemoveListener(horizontalListener_);
        hookedHorizontal_ = horizontalScrollbar;
        horizontalListener_ = 0;
        if (Scrollbar* s = horizontalScrollbar.Get())
            horizontalListener_ = s->onValueChanged.AddListener([self](float value) {
                if (ScrollRect* r = self.Get()) r->SetHorizontalNormalizedPosition(value);
            });
    }
    if (verticalScrollbar.Get() != hookedVertical_.Get()) {
        if (Scrollbar* old = hookedVertical_.Get()) old->onValueChanged.RemoveListener(verticalListener_);
        hookedVertical_ = verticalScrollbar;
        verticalListener_ = 0;
        if (Scrollbar* s = verticalScrollbar.Get())
            verticalListener_ = s->onValueChanged.AddListener([self](float value) {
                if (ScrollRect* r = self.Get()) r->SetVerticalNormalizedPosition(value);
            });
    }
}

void ScrollRect::Refresh() {
    HookScrollbars();
    ClampContent();
    UpdateScrollbars();
}

void ScrollRect::OnEnable() {
    if (auto* ui = UiSystem::Current()) ui->AddScrollRect(this);
}

void ScrollRect::OnDisable() {
    if (auto* ui = UiSystem::Current()) ui->RemoveScrollRect(this);
    if (Scrollbar* h = hookedHorizontal_.Get()) h->onValueChanged.RemoveListener(horizontalListener_);
    if (Scrollbar* v = hookedVertical_.Get()) v->onValueChanged.RemoveListener(verticalListener_);
    // Clearing these makes the next HookScrollbars see a difference and bind the bars again after
    // the view is re-enabled.
    hookedHorizontal_.Reset();
    hookedVertical_.Reset();
    dragging_ = false;
}

void ScrollRect::SetContentPosition(Vec2 anchored, bool notify) {
    RectTransform* rt = content.Get();
    if (!rt) return;
    // Taken before the move so that a push against the bounds, undone by ClampContent, invokes no
    // event.
    Vec2 before = normalizedPosition();
    if (horizontal) rt->anchoredPosition.x = anchored.x;
    if (vertical) rt->anchoredPosition.y = anchored.y;
    ClampContent();
    UpdateScrollbars();
    if (notify && !(normalizedPosition() == before)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::MoveContent(Vec2 local, bool notify) {
    if (RectTransform* rt = content.Get()) SetContentPosition(rt->anchoredPosition + local, notify);
}

bool ScrollRect::HandlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::EndDrag || kind == PointerEventKind::Scroll;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    RectTransform* rt = content.Get();
    RectTransform* v = ViewportRect();
    // From where the press began, so the content follows the finger exactly once the drag threshold is passed.
    if (e.button != 0 || !rt || !v || !v->ScreenToSurface(e.pressPosition, dragStartSurface_)) return;
    // OnDrag adds the whole movement since the press to this start position instead of summing
    // steps, so clamping causes no drift: after overshooting an edge, the content moves back only
    // once the pointer has returned past the point where it stopped.
    dragging_ = true;
    dragStartContent_ = rt->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* v = ViewportRect();
    Vec2 now;
    if (!dragging_ || e.button != 0 || !v || !v->ScreenToSurface(e.position, now)) return;
    Vec2 scale = ContentParentScale();
    Vec2 moved = now - dragStartSurface_;
    SetContentPosition(dragStartContent_ + Vec2{moved.x / scale.x, moved.y / scale.y}, true);
}

void ScrollRect::OnEndDrag(const PointerEvent& /*e*/) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent& e) {
    // One notch at sensitivity 30 moves the content 30 canvas units down; the wheel drives the
    // horizontal axis only when vertical is off.
    float amount = e.scrollDelta * scrollSensitivity;
    // The wheel turned away from the user shows what lies above (or to the left).
    if (vertical)
        MoveContent({0, -amount}, true);
    else if (horizontal)
        MoveContent({amount, 0}, true);
}

}  // namespace fw
