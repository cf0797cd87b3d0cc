/*
 * Adds each request to a stored target angle and lets a routine turn the object there over several
 * frames, refusing new requests meanwhile.
 */
#include "game/jobs/puncture/local_rotation.h"

#include <algorithm>

#include "platform/core/time.h"

namespace ferrowind {

void LocalRotation::Awake() { targetRotation = transform().LocalEulerAngles(); }

void LocalRotation::RotateZNegative() {
    if (isRotating) return;
    if (rotateZ)
        targetRotation.z -= rotationAmount;
    else
        targetRotation.x -= rotationAmount;
    StartRoutine(RotateStep());
}

fw::Routine LocalRotation::RotateStep() {
    isRotating = true;
    fw::Quat start = transform().localRotation;
    fw::Quat target = fw::Quat::Euler(targetRotation);
    float t = 0;
    while (t < 1) {
        // At rotationSpeed 6 and 60 frames a second, t grows by 0.1 a frame, so a step takes about
        // ten frames.
        t += fw::Time::DeltaTime() * rotationSpeed;
        transform().localRotation = fw::Quat::Slerp(start, target, std::min(t, 1.0f));
        co_await fw::WaitFrame{};
    }
    transform().localRotation = target;
    isRotating = false;
}

}  // namespace ferrowind
