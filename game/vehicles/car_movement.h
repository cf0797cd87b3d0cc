#pragma once
// Drives a customer vehicle to a target on the navigation mesh, turns it to face the target on the last
// stretch, and tells the mission it has arrived (once). A vehicle that cannot get there — no path, a path
// that stops short, or no headway for a while — ends its visit instead of leaving the mission waiting.
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_agent.h"

namespace ferrowind {

class CarDataHolder;

class CarMovement : public fw::Component {
public:
    // The agent on the same object unless set.
    fw::Ref<fw::NavMeshAgent> navigationAgent;
    fw::Ref<fw::Object> lookAtTarget;
    // The one on the same object unless set.
    fw::Ref<CarDataHolder> dataHolder;
    // Closer than this the vehicle turns to face its target.
    float lookAtDistance = 5;
    bool hasReachedDestination = false;

    // The arrival counts from this much beyond the agent's stopping distance.
    static constexpr float kArrivalMargin = 0.315f;
    // A vehicle that has not got this much closer (metres) in this long (seconds) is stuck.
    float stuckProgress = 0.5f;
    float stuckSeconds = 10;
    // A brisker top speed for the drive away (0 keeps the agent's), so the vehicle is well down the road by
    // the time it is removed.
    float leavingSpeed = 0;

    void MoveToLocation(fw::Object* target);

protected:
    void Awake() override;
    void Update() override;

private:
    void Arrive();
    // Ends the visit when the drive to the garage cannot succeed.
    void GiveUp(const char* reason);

    float closestDistance_ = 0;
    float sinceCloser_ = 0;
};

}  // namespace ferrowind
