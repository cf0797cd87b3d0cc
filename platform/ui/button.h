#pragma once
// A push button: a click (press and release over the same button) calls its listeners while it is usable.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace fw {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace fw
