/*
 * Collects what game code asks of a body and leaves it in member fields for the physics world to
 * act on; nothing here touches Bullet. Forces and torques add up in pending sums, moves wait in
 * optionals, and set velocities carry a flag. Non-finite input is logged and dropped before it can
 * reach those fields. Position and rotation are read from the object's transform, so a requested
 * move does not show there at once.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace fw {

namespace {
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

bool Check(bool ok, const Rigidbody& rb, const char* what) {
    if (!ok)
        Log::Error(std::string("Rigidbody.") + what + " on '" + rb.object().name +
                   "': the value is not finite; ignored");
    return ok;
}

float FixedStep() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->time().fixedDeltaTime : 0.02f;
}
}  // namespace

void Rigidbody::OnEnable() {
    if (auto* w = PhysicsWorld::Current()) w->Register(*this);
}

void Rigidbody::OnDisable() {
    if (auto* w = PhysicsWorld::Current()) w->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    // A null slot_ means the world no longer holds this body, so it is not unregistered twice.
    if (auto* w = PhysicsWorld::Current(); w && slot_) w->Unregister(*this);
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Check(Finite(v), *this, "SetVelocity")) return;
    velocity_ = v;
    // The flag marks even a zero velocity as a deliberate change.
    velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!Check(Finite(w), *this, "SetAngularVelocity")) return;
    angularVelocity_ = w;
    angularVelocitySet_ = true;
}

Vec3 Rigidbody::position() const {
    return transform().Position();
}
Quat Rigidbody::rotation() const {
    return transform().Rotation();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Check(Finite(force), *this, "AddForce")) return;
    switch (mode) {
        case ForceMode::Force:
            // Stored as an impulse so it shares one sum with Impulse mode: 10 N at a 0.02 s step
            // adds 0.2. Each call adds a full step's worth, so two calls before a step push twice
            // as hard.
            pendingImpulse_ += force * FixedStep();
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::Acceleration:
            pendingVelocityChange_ += force * FixedStep();
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Check(Finite(torque), *this, "AddTorque")) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorqueImpulse_ += torque * FixedStep();
            break;
        case ForceMode::Impulse:
            pendingTorqueImpulse_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularVelocityChange_ += torque * FixedStep();
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!Check(Finite(force) && Finite(worldPoint), *this, "AddForceAtPosition")) return;
    // Both calls get the same mode, so push and turn are scaled alike. An arm of (2, 0, 0) with
    // force (0, 5, 0) gives a torque of (0, 0, 10).
    AddForce(force, mode);
    // The body turns about its object's origin, which is where its mass is centred.
    AddTorque(Vec3::Cross(worldPoint - position(), force), mode);
}

void Rigidbody::MovePosition(Vec3 p) {
    if (!Check(Finite(p), *this, "MovePosition")) return;
    // A later call replaces the earlier target; moves do not add up as forces do.
    movePosition_ = p;
}

void Rigidbody::MoveRotation(Quat q) {
    if (!Check(Finite(q), *this, "MoveRotation")) return;
    moveRotation_ = q.Normalized();
}

bool Rigidbody::IsSleeping() const {
    return sleeping_;
}

void Rigidbody::WakeUp() {
    wakeRequested_ = true;
    sleepRequested_ = false;
    sleeping_ = false;
}

// The later of Sleep and WakeUp wins, as each clears the other's request. sleeping_ is left alone
// here, so IsSleeping does not change at once, whereas WakeUp clears it immediately.
void Rigidbody::Sleep() {
    sleepRequested_ = true;
    wakeRequested_ = false;
}

}  // namespace fw
