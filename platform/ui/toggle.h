#pragma once
// An on/off switch: a click flips it; its check mark graphic is shown while it is on.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace fw {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;  // the check mark
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Start() override;

private:
    void UpdateGraphic();
    bool isOn_ = false;
};

}  // namespace fw
