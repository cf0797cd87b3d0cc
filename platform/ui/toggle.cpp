/*
 * Keeps an on/off flag and enables a graphic to match; a click goes through SetIsOn, which ignores
 * an unchanged value and updates the graphic before it notifies listeners.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace fw {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::Start() { UpdateGraphic(); }

void Toggle::OnPointerClick(const PointerEvent& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace fw
