#pragma once
// Shows or hides an object when the player clicks or taps a given object in the world (a board that opens
// its details); a click on anything else closes it.
#include "platform/core/component.h"

namespace ferrowind {

class ClickToToggleObject : public fw::Component {
public:
    fw::Ref<fw::Object> objectToToggle;
    fw::Ref<fw::Object> objectP;  // clicking it, or any part under it, toggles
    bool isVisible = false;

protected:
    void Start() override;
    void Update() override;

private:
    void SetVisible(bool visible);
};

}  // namespace ferrowind
