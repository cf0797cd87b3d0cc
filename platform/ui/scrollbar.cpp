/*
 * Turns pointer positions along a track into a value from 0 to 1, and writes that value and the
 * size into the handle's anchors. A press measures the pointer along the track, notes how far into
 * the handle it landed, and goes through DragTo to SetValue; drags reuse that offset, so they
 * follow on from a press. Reversed directions keep the value as it is and flip it where it is
 * converted to or from a track position.
 */
#include "platform/ui/scrollbar.h"

#include <cmath>

namespace fw {

namespace {
bool Vertical(ScrollbarDirection d) {
    return d == ScrollbarDirection::BottomToTop || d == ScrollbarDirection::TopToBottom;
}
bool Reversed(ScrollbarDirection d) {
    return d == ScrollbarDirection::RightToLeft || d == ScrollbarDirection::TopToBottom;
}
// NaN has to be caught before it is stored: it differs from itself, so SetValue would see a change
// on every call.
float Sane01(float v) { return std::isnan(v) ? 0.0f : Clamp01(v); }
}  // namespace

void Scrollbar::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = Sane01(v);
    UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
    size_ = Sane01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    float p = Reversed(direction) ? 1 - value_ : value_;
    // The handle travels over the part of the track it does not cover: with size 0.2 and value
    // 0.5, lo is 0.5 * 0.8 = 0.4 and hi is 0.6.
    float lo = p * (1 - size_), hi = lo + size_;
    if (Vertical(direction)) {
        handle->anchorMin = {0, lo};
        handle->anchorMax = {1, hi};
    } else {
        handle->anchorMin = {lo, 0};
        handle->anchorMax = {hi, 1};
    }
}

void Scrollbar::Start() { UpdateVisuals(); }

bool Scrollbar::HandlesPointer(PointerEventKind kind) const {
    return Selectable::HandlesPointer(kind) || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

bool Scrollbar::TrackPosition(Vec2 screenPoint, float& t) const {
    const Object* track = &object();
    if (RectTransform* h = handleRect.Get(); h && h->transform().Parent()) track = &h->transform().Parent()->object();
    RectTransform* area = track->GetComponent<RectTransform>();
    if (!area) return false;
    Vec2 p;
    if (!area->ScreenToSurface(screenPoint, p)) return false;
    Rect r = area->ScreenRect();
    bool vertical = Vertical(direction);
    float length = vertical ? r.height : r.width;
    if (length <= 0) return false;
    t = (vertical ? p.y - r.y : p.x - r.x) / length;
    return true;
}

void Scrollbar::DragTo(float t) {
    float room = 1 - size_;
    float start = t - grabOffset_;
    // Undoes the formula in UpdateVisuals: size 0.2, grab offset 0.1 and t 0.5 give start 0.4,
    // room 0.8 and p 0.5. A handle that fills the track leaves no room to divide by.
    float p = room > 1e-6f ? Clamp01(start / room) : 0.0f;
    SetValue(Reversed(direction) ? 1 - p : p);
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    float t;
    if (!TrackPosition(e.position, t)) return;
    float p = Reversed(direction) ? 1 - value_ : value_;
    float lo = p * (1 - size_);
    // Grabbing the handle keeps it under the pointer; pressing the track centres the handle there.
    grabOffset_ = (t >= lo && t <= lo + size_) ? t - lo : size_ * 0.5f;
    DragTo(t);
}

void Scrollbar::OnDrag(const PointerEvent& e) {
    if (e.button != 0 || !IsInteractable()) return;
    float t;
    if (TrackPosition(e.position, t)) DragTo(t);
}

}  // namespace fw
