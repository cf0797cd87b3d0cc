/*
 * Keeps the ids of the pointers over and pressing a widget, and works out its state and tint from
 * them on demand. Pointer events just edit the two lists; State and CurrentTint look up the canvas
 * groups and pass the answer to StateGiven and TintGiven, so there is no cached state to refresh.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace fw {

namespace {
void AddId(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}
void RemoveId(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }
}  // namespace

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::StateFor(object()).interactable;
}

SelectionState Selectable::State() const { return StateGiven(CanvasGroup::StateFor(object()).interactable); }

Color Selectable::CurrentTint() const { return TintGiven(CanvasGroup::StateFor(object()).interactable); }

SelectionState Selectable::StateGiven(bool groupsInteractable) const {
    if (!interactable || !groupsInteractable) return SelectionState::Disabled;
    // A press shows only while a pointer is also inside: sliding off a held button gives Normal,
    // sliding back gives Pressed again.
    if (IsPointerDown() && IsPointerInside()) return SelectionState::Pressed;
    if (IsPointerInside()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TintGiven(bool groupsInteractable) const {
    if (transition != SelectableTransition::ColorTint) return Color::White();
    Color c;
    switch (StateGiven(groupsInteractable)) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    // Capped at 1 per channel: a multiplier of 2 turns 0.78 into 1.56, stored as 1. Alpha is
    // scaled too, so a disabled alpha of 0.5 would become opaque.
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void Selectable::OnPointerEnter(const PointerEvent& e) { AddId(inside_, e.pointerId); }
void Selectable::OnPointerExit(const PointerEvent& e) { RemoveId(inside_, e.pointerId); }
void Selectable::OnPointerDown(const PointerEvent& e) {
    if (e.button == 0) AddId(down_, e.pointerId);
}
void Selectable::OnPointerUp(const PointerEvent& e) {
    if (e.button == 0) RemoveId(down_, e.pointerId);
}

void Selectable::OnDisable() {
    // Otherwise the widget could come back highlighted or pressed by pointers that left in the
    // meantime.
    inside_.clear();
    down_.clear();
}

}  // namespace fw
