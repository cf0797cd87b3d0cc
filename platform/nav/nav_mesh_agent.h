#pragma once
// A character that walks the navigation mesh: give it a destination and the crowd steers it there around
// obstacles and other agents, moving and turning its object. Enabled agents are in the crowd; a disabled
// agent stands still, takes no room in the crowd and picks up its destination again when re-enabled.
#include "platform/core/component.h"

namespace fw {

class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;           // top speed, metres per second
    float acceleration = 8.0f;    // metres per second squared, speeding up and braking
    float angularSpeed = 120.0f;  // degrees per second the object turns to face its motion
    // The agent brakes once it is this close to its destination (along the path).
    float stoppingDistance = 0.0f;
    float radius = 0.5f;          // room it keeps from other agents
    float height = 2.0f;
    bool updatePosition = true;   // the agent moves its object
    bool updateRotation = true;   // the agent turns its object to face where it moves
    // Holds the agent where it is without forgetting its destination; clear it to walk on.
    bool isStopped = false;

    // Plans a path to the nearest mesh point near target. False, keeping the current path, when the agent is not
    // on the mesh, the target is not near the mesh, or no path leads there.
    bool SetDestination(Vec3 target);
    // Forgets the destination; the agent brakes to a stop.
    void ResetPath();
    // Moves the agent and its object to the mesh point nearest position, forgetting the destination. False,
    // changing nothing, when the agent is not active or position is not near the mesh.
    bool Warp(Vec3 position);

    // The destination on the mesh (valid while a destination is set).
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // A path is being planned and the agent does not know its route yet.
    bool pathPending() const;
    // A planned route exists (also once arrived, until the path is reset).
    bool hasPath() const;
    // Distance left along the path; 0 without a path, infinity while the path is pending.
    float remainingDistance() const;
    Vec3 velocity() const;
    // Where the crowd has the agent; the object's position too while updatePosition is on.
    Vec3 nextPosition() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Navigation;
    enum class Route { None, Pending, Ready };

    int crowdIndex_ = -1;           // slot in the crowd while placed
    Vec3 destination_{};
    bool hasDestination_ = false;
    Route route_ = Route::None;
    bool arrived_ = false;
    bool placementWarned_ = false;  // "not near the mesh" said once until it is placed
    bool badSettingsWarned_ = false;
    bool positionSynced_ = false;   // syncedPosition_ is where we last put the object
    Vec3 syncedPosition_{};
};

}  // namespace fw
