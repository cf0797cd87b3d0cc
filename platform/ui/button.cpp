/*
 * Passes a click to onClick's listeners only for pointer button 0 on an active, interactable
 * widget.
 */
#include "platform/ui/button.h"

namespace fw {

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace fw
