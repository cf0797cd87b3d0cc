#pragma once
// Turns its object by a fixed step, eased over a short time, each time it is asked; steps add up.
#include "platform/core/component.h"

namespace ferrowind {

class LocalRotation : public fw::Component {
public:
    float rotationAmount = 45;
    // Interpolation rate per second: a step lasts 1 / rotationSpeed seconds.
    float rotationSpeed = 6;
    // Step about the local Z axis, or about the local X axis when false.
    bool rotateZ = true;
    // The local Euler angles the steps aim at, starting from the pose the object was created in.
    fw::Vec3 targetRotation{};
    bool isRotating = false;

    // One step backwards; ignored while a step is still turning.
    void RotateZNegative();

protected:
    void Awake() override;

private:
    fw::Routine RotateStep();
};

}  // namespace ferrowind
