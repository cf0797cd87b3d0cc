/*
 * Brings an object to its spot by navigation, or places it there directly when it has no agent, no
 * path or no time left. Start sets the agent going, Update watches distance and elapsed time, and
 * both finish through Park, whose parked flag stops further updates. droveIn is set only on a real
 * arrival.
 */
#include "game/jobs/wash/bay_drive.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"

namespace ferrowind {

void BayDrive::Start() {
    fw::Object* to = spot.Get();
    auto* agent = GetComponent<fw::NavMeshAgent>();
    if (!to || !agent) {
        Park();
        return;
    }
    agent->SetEnabled(true);
    agent->isStopped = false;
    agent->stoppingDistance = 0;
    if (!agent->SetDestination(to->transform.Position())) {
        fw::Log::Warning("'" + name() + "' finds no way into the wash bay; it is parked there");
        Park();
        return;
    }
    if (auto* audio = GetComponent<fw::AudioSource>()) audio->mute = false;
}

void BayDrive::Update() {
    if (parked) return;
    auto* agent = GetComponent<fw::NavMeshAgent>();
    elapsed_ += fw::Time::DeltaTime();
    fw::Object* to = spot.Get();
    if (!to || !agent || elapsed_ >= kMostSeconds) {
        Park();
        return;
    }
    fw::Vec3 d = transform().Position() - to->transform.Position();
    // Height is ignored, so a difference in level between object and spot does not delay arrival.
    if (!agent->pathPending() && fw::Vec3{d.x, 0, d.z}.Length() <= kCloseEnough) {
        droveIn = true;
        Park();
    }
}

void BayDrive::Park() {
    parked = true;
    // The agent goes off before the object is set on the spot, so it cannot steer it away again.
    if (auto* agent = GetComponent<fw::NavMeshAgent>()) agent->SetEnabled(false);
    if (auto* audio = GetComponent<fw::AudioSource>()) audio->mute = true;
    fw::Object* to = spot.Get();
    if (!to) return;
    transform().SetPositionAndRotation(to->transform.Position(), to->transform.Rotation());
    transform().SetParent(to);
}

}  // namespace ferrowind
