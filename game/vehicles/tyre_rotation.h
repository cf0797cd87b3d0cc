#pragma once
// Spins a vehicle's wheel meshes while it drives, in step with its speed, and turns them back to rest
// once it stops.
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/nav/nav_mesh_agent.h"

namespace ferrowind {

class TyreRotation : public fw::Component {
public:
    // The agent on the same object unless set.
    fw::Ref<fw::NavMeshAgent> agent;
    std::vector<fw::Ref<fw::Object>> tyres;
    float rotationSpeed = 360;  // degrees per second at the agent's full speed
    fw::Vec3 rotationAxis{1, 0, 0};
    float velocityThreshold = 0.1f;  // at or below this the vehicle counts as stopped
    bool rotateLocal = false;
    float resetSpeed = 180;    // degrees per second back to rest
    float resetThreshold = 1;  // degrees: closer than this a wheel snaps to rest
    // Each wheel's local rotation at rest, recorded when created.
    std::unordered_map<const fw::Object*, fw::Quat> originalRotations;
    bool isResetting = false;
    bool resetCompleted = false;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace ferrowind
