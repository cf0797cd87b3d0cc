#pragma once
// Lowers the first-person view and slows the walk while the crouch button is on.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/image.h"

namespace ferrowind {

class CrouchingHandler : public fw::Component {
public:
    fw::Ref<fw::Object> cameraObject;
    fw::Ref<fw::Image> buttonSprite;
    std::string crouchSprite = "crouch";
    std::string unCrouchSprite = "stand_up";
    bool isCrouched = false;
    float originalValue = 0.5f;

    void CrouchButton();
    void Crouch();
    void UnCrouch();

protected:
    void Start() override;

private:
    void SetViewHeight(float y);
    void SetWalkingSpeed(float speed);
};

}  // namespace ferrowind
