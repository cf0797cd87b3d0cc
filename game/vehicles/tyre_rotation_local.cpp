/*
 * Spins the wheel at a set rate while its agent moves at or above a threshold speed, and otherwise
 * blends it back each frame to the local rotation that Awake captured.
 */
#include "game/vehicles/tyre_rotation_local.h"

#include "platform/core/time.h"

namespace ferrowind {

void TyreRotationLocal::Awake() {
    initialLocalRotation = transform().localRotation;
}

void TyreRotationLocal::Update() {
    fw::NavMeshAgent* a = agent.Get();
    if (!canRotate || !a) return;
    float dt = fw::Time::DeltaTime();
    if (a->velocity().SqrLength() >= movementThreshold * movementThreshold) {
        fw::Vec3 axis = rotationAxis == LocalRotationAxis::X ? fw::Vec3::Right() : fw::Vec3::Forward();
        transform().Rotate(axis, rotationSpeed * dt, fw::Space::Self);
        return;
    }
    // The normalised linear blend toward rest, taken the short way round.
    fw::Quat from = transform().localRotation, to = initialLocalRotation;
    if (fw::Quat::Dot(from, to) < 0) to = {-to.x, -to.y, -to.z, -to.w};
    // With returnSpeed 6 and a 0.02 s frame, t is 0.12, so each frame covers 12% of what is left;
    // the clamp stops a long frame overshooting rest.
    float t = fw::Clamp01(returnSpeed * dt);
    transform().localRotation = fw::Quat{fw::Lerp(from.x, to.x, t), fw::Lerp(from.y, to.y, t),
                                         fw::Lerp(from.z, to.z, t), fw::Lerp(from.w, to.w, t)}
                                    .Normalized();
}

}  // namespace ferrowind
