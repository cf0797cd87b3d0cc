#pragma once
// Spins the guide marker that hangs over the player's next target, and leaves it as it was when hidden. Once
// the player stands at the target it has done its work and is not drawn, so it never hides the face of the
// customer being talked to nor the writing of the board it marks.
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
    // Not drawn while the view is this close to it, along the ground.
    float hideWithin = 2.6f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace ferrowind
