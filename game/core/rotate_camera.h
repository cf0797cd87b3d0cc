#pragma once
// A camera that takes over from the player's view, turns level towards a target to show where to go, turns
// straight back and hands the view back to the player, then removes itself.
#include "platform/core/component.h"

namespace ferrowind {

class RotateCamera : public fw::Component {
public:
    float rotationSpeed = 3;           // interpolation factor per second
    float stopAngleThreshold = 0.1f;   // degrees: this close counts as there
    fw::Ref<fw::Object> target;
    fw::Quat originalRotation{};       // world rotation before the turn, turned back to
    bool rotatingToTarget = false;
    bool rotatingBack = false;

    // Switches the player camera off and starts turning towards the target.
    void LookAtTarget(fw::Object* lookTarget);

protected:
    void Update() override;

private:
    // One frame of turning towards `wanted`; true when it arrived (and snapped to it).
    bool TurnTowards(fw::Quat wanted);
    void Finish();
};

}  // namespace ferrowind
