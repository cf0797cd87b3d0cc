/*
 * Forwards the agent's calls to the live Navigation object, which owns the crowd and, as a friend,
 * writes this component's slot, route and destination fields. Enabling registers the agent there
 * and disabling takes it out while leaving the destination fields alone. The commands log an error
 * when no Navigation is live; the getters fall back quietly to false, zero or the object's own
 * position.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/core/log.h"
#include "platform/nav/navigation.h"

namespace fw {

namespace {
// Names the operation and the agent in the error, so a call made too early or too late can be
// traced.
Navigation* Live(const NavMeshAgent& a, const char* operation) {
    Navigation* nav = Navigation::Current();
    if (!nav)
        Log::Error(std::string(operation) + " on '" + a.name() + "' needs the engine's navigation system");
    return nav;
}
}  // namespace

bool NavMeshAgent::SetDestination(Vec3 target) {
    Navigation* nav = Live(*this, "SetDestination");
    return nav && nav->SetAgentDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (Navigation* nav = Live(*this, "ResetPath")) nav->ResetAgentPath(*this);
}

bool NavMeshAgent::Warp(Vec3 position) {
    Navigation* nav = Live(*this, "Warp");
    return nav && nav->WarpAgent(*this, position);
}

bool NavMeshAgent::pathPending() const {
    Navigation* nav = Navigation::Current();
    return nav && nav->AgentPathPending(*this);
}

// A Ready route outlives a mesh change, so the slot is checked too.
bool NavMeshAgent::hasPath() const { return crowdIndex_ >= 0 && hasDestination_ && route_ == Route::Ready; }

float NavMeshAgent::remainingDistance() const {
    Navigation* nav = Navigation::Current();
    return nav ? nav->AgentRemainingDistance(*this) : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
    Navigation* nav = Navigation::Current();
    return nav ? nav->AgentVelocity(*this) : Vec3{};
}

Vec3 NavMeshAgent::nextPosition() const {
    Navigation* nav = Navigation::Current();
    return nav ? nav->AgentPosition(*this) : transform().Position();
}

void NavMeshAgent::OnEnable() {
    if (Navigation* nav = Navigation::Current()) nav->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (Navigation* nav = Navigation::Current()) nav->RemoveAgent(*this);
}

void NavMeshAgent::OnDestroy() {
    // Already out of the crowd if it was enabled; this covers a disabled agent being destroyed.
    if (Navigation* nav = Navigation::Current()) nav->RemoveAgent(*this);
}

}  // namespace fw
