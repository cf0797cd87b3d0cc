#pragma once
// Spins the guide marker that hangs over the player's next target, and leaves it as it was when hidden.
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace ferrowind {

class NavigationAnimation : public fw::Component {
public:
    float rotationDuration = 2;  // seconds per turn
    float rotationAngle = 360;   // degrees about the vertical axis per turn
    fw::RotateMode rotateMode = fw::RotateMode::Beyond360;
    fw::Ease ease = fw::Ease::Linear;
    int loops = -1;  // -1: for ever
    fw::Tween rotationTween;
    fw::Quat originalRotation{};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ferrowind
