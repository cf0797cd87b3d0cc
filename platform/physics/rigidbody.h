#pragma once
// A body the physics world moves: dynamic bodies fall, collide and write their pose back to their object;
// kinematic bodies follow their object (or MovePosition) and push dynamic ones. The body's shape is every
// solid collider on its object and on the children that have no body of their own.
#include <optional>

#include "platform/core/component.h"

namespace fw {

class PhysicsWorld;
namespace detail {
struct BodySlot;
}

enum class ForceMode {
    Force,           // newtons, spread over the next fixed step
    Acceleration,    // metres per second squared over the next fixed step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (int(set) & int(c)) == int(c);
}

enum class CollisionDetectionMode {
    Discrete,    // contacts found at the end of each step: fast bodies may pass through thin ones
    Continuous,  // a body that moves further than about half its size in a step is swept, so it stops at thin
                 // walls and enters every trigger it crossed during the step
};

enum class RigidbodyInterpolation {
    None,         // the object stands where the last fixed step left it
    Interpolate,  // between fixed steps the object is shown between the last two steps' poses, so a camera
                  // that follows it moves smoothly at any frame rate
};

class Rigidbody final : public Component {
public:
    float mass = 1;             // kilograms
    float drag = 0;             // linear damping per second (0: none)
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    // Velocities as of the last fixed step (or as last set). Angular velocity is in radians per second.
    Vec3 velocity() const { return velocity_; }
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 w);
    Vec3 position() const;
    Quat rotation() const;

    // Forces and torques act in the next fixed step; several add up.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // Moves the body in the next fixed step: a kinematic body sweeps there and pushes what is in the way,
    // a dynamic one is placed there keeping its velocity.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // A body at rest sleeps until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    // Whether the physics world holds this body (enabled, on an active object, not destroyed).
    bool InWorld() const { return slot_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    detail::BodySlot* slot_ = nullptr;
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    // Pending for the next step: impulses (already times the step for forces) and velocity changes.
    Vec3 pendingImpulse_{};
    Vec3 pendingVelocityChange_{};
    Vec3 pendingTorqueImpulse_{};
    Vec3 pendingAngularVelocityChange_{};
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
    bool sleepRequested_ = false;
    bool wakeRequested_ = false;
    bool sleeping_ = false;
};

}  // namespace fw
