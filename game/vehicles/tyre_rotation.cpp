/*
 * Turns the wheel meshes each frame according to the agent's speed. Below the threshold they are
 * eased back to the rotations recorded in Awake, and resetCompleted then stops further work until
 * the vehicle moves again.
 */
#include "game/vehicles/tyre_rotation.h"

#include "platform/core/time.h"

namespace ferrowind {

void TyreRotation::Awake() {
    if (!agent) agent = GetComponent<fw::NavMeshAgent>();
    for (const auto& tyre : tyres)
        if (fw::Object* t = tyre.Get()) originalRotations[t] = t->transform.localRotation;
}

void TyreRotation::Update() {
    fw::NavMeshAgent* a = agent.Get();
    if (!a || tyres.empty()) return;
    float dt = fw::Time::DeltaTime();
    float s = a->velocity().Length();
    if (s > velocityThreshold) {
        isResetting = false;
        resetCompleted = false;
        // At half the agent's speed the factor is 0.5, so the default 360 gives 180 degrees per
        // second. An agent speed of 0 falls back to the full rate.
        float factor = a->speed > 0 ? s / a->speed : 1.0f;
        for (const auto& tyre : tyres)
            if (fw::Object* t = tyre.Get())
                t->transform.Rotate(rotationAxis, factor * rotationSpeed * dt,
                                    rotateLocal ? fw::Space::Self : fw::Space::World);
        return;
    }
    if (resetCompleted) return;
    isResetting = true;
    bool anyAway = false;
    for (const auto& tyre : tyres) {
        fw::Object* t = tyre.Get();
        if (!t) continue;
        auto rest = originalRotations.find(t);
        if (rest == originalRotations.end()) continue;
        fw::Quat& current = t->transform.localRotation;
        if (fw::Quat::Angle(current, rest->second) > resetThreshold) {
            // A wheel turned here counts as away even if this step brings it home, so completion
            // is noticed on a later frame.
            current = fw::Quat::RotateTowards(current, rest->second, resetSpeed * dt);
            anyAway = true;
        } else {
            current = rest->second;
        }
    }
    if (!anyAway) {
        isResetting = false;
        resetCompleted = true;
    }
}

}  // namespace ferrowind
