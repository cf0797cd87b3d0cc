/*
 * Holds a number between two bounds, shows it through the anchors of a fill and a handle, and sets
 * it from the pointer's place along the track. A pointer position becomes a fraction from 0 to 1,
 * SetNormalizedValue maps that onto the bounds, and SetValue stores, redraws and then notifies.
 * The bounds are plain fields that can change at any moment, so the stored number is sanitized
 * again on every read through value().
 */
#include "platform/ui/slider.h"

#include <cmath>

namespace fw {

namespace {
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::Sanitize(float v) const {
    // The bounds may be given in either order, but std::clamp requires the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    float before = value();
    SetValueWithoutNotify(v);
    // Compares sanitized values, so with wholeNumbers a drag from 2.1 to 2.4 stays at 2 and raises
    // no event.
    if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Sanitize(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    // Measured from minValue even when the bounds are swapped: with minValue 10 and maxValue 0, a
    // value of 2.5 gives 0.75.
    return Clamp01(InverseLerp(minValue, maxValue, value()));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(n))); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Vertical(direction) ? 1 : 0;
    bool rev = Reversed(direction);
    // Writes one axis and leaves the other as it was laid out.
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        set(fill->anchorMin, rev ? 1 - n : 0);
        set(fill->anchorMax, rev ? 1 : n);
    }
    if (RectTransform* handle = handleRect.Get()) {
        set(handle->anchorMin, rev ? 1 - n : n);
        set(handle->anchorMax, rev ? 1 - n : n);
    }
}

void Slider::Start() { UpdateVisuals(); }

bool Slider::HandlesPointer(PointerEventKind kind) const {
    return Selectable::HandlesPointer(kind) || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    const Object* track = &object();
    if (RectTransform* h = handleRect.Get(); h && h->transform().Parent())
        track = &h->transform().Parent()->object();
    else if (RectTransform* f = fillRect.Get(); f && f->transform().Parent())
        track = &f->transform().Parent()->object();
    RectTransform* area = track->GetComponent<RectTransform>();
    if (!area) return;
    Vec2 p;
    if (!area->ScreenToSurface(screenPoint, p)) return;
    Rect r = area->ScreenRect();
    bool vertical = Vertical(direction);
    float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    float t = Clamp01(((vertical ? p.y - r.y : p.x - r.x)) / length);
    SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (e.button == 0 && IsInteractable()) SetFromPointer(e.position);
}

}  // namespace fw
