#pragma once
// Spins one wheel about its own axle while its vehicle drives and eases it back to rest when it stops;
// switched off on a wheel that has been taken off for a repair.
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_agent.h"

namespace ferrowind {

enum class LocalRotationAxis : int32_t { X = 0, Z = 1 };

class TyreRotationLocal : public fw::Component {
public:
    bool canRotate = true;
    LocalRotationAxis rotationAxis = LocalRotationAxis::X;
    float rotationSpeed = 360;  // degrees per second
    float returnSpeed = 6;      // rate of the ease back to rest
    fw::Ref<fw::NavMeshAgent> agent;
    float movementThreshold = 0.05f;  // metres per second
    fw::Quat initialLocalRotation{};

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace ferrowind
