/*
 * Keeps one Detour mesh and the crowd that walks agents over it. BuildMesh feeds the registered
 * surfaces and obstacles to NavMeshBuilder, swaps the new mesh in and starts a crowd on it with
 * the agents where they stood. OnUpdate checks carving obstacles, places and adjusts agents, steps
 * the crowd and copies the results to the objects. An agent's crowdIndex_ and the slots table
 * refer to each other and must change together. Placing or widening an agent can replace the
 * crowd, so pointers into it must not be held across those calls.
 */
#include "platform/nav/navigation.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"

namespace fw {

namespace {

// The instance behind the static functions. The newest one constructed takes over, and a
// destructor clears the pointer only if it still refers to itself.
Navigation* gLive = nullptr;

constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxPathCorners = 256;
constexpr int kDistanceCorners = 32;
constexpr int kInitialCrowdCapacity = 32;
// The crowd slows agents down towards the end of a path and would creep over the last centimetres for a long
// time; within this distance an agent is put on its destination.
constexpr float kArriveDistance = 0.05f;
// An arrived agent pushed this much further away than its stopping distance walks back.
constexpr float kArriveSlack = 0.25f;
// A carving obstacle that turned this much (degrees) rebuilds the mesh.
constexpr float kCarveTurnDegrees = 5.0f;

void ToDt(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 FromDt(const float* p) { return {p[0], p[1], p[2]}; }
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

std::string Text(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "(%g, %g, %g)", double(v.x), double(v.y), double(v.z));
    return buf;
}

// The threshold applies to the centre and to the half extents, so a resized box counts as moved.
// The turn limit is fixed and does not depend on the threshold.
bool BoxMoved(const NavBox& now, const NavBox& then, float threshold) {
    return Vec3::Distance(now.center, then.center) > threshold ||
           Vec3::Distance(now.halfExtents, then.halfExtents) > threshold ||
           Quat::Angle(now.rotation.Normalized(), then.rotation.Normalized()) > kCarveTurnDegrees;
}

}  // namespace

// Owns the Detour objects. They are either absent or usable: mesh and query are set together, and
// the crowd exists only on top of a mesh.
struct Navigation::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int crowdCapacity = 0;
    float crowdRadius = 0;  // the widest agent the crowd was made for
    dtQueryFilter filter;
    std::vector<NavMeshAgent*> slots;  // crowd index -> agent, nullptr when free

    Impl() {
        // A polygon must carry the flag the builder put on walkable ones, or these queries pass it
        // by.
        filter.setIncludeFlags(NavMeshBuilder::kWalkableFlag);
        filter.setExcludeFlags(0);
    }
    ~Impl() {
        // The crowd was started on the mesh, so it is freed first.
        FreeCrowd();
        FreeMesh();
    }
    void FreeCrowd() {
        if (crowd) dtFreeCrowd(crowd);
        crowd = nullptr;
        crowdCapacity = 0;
        crowdRadius = 0;
        slots.clear();
    }
    void FreeMesh() {
        // The query refers to the mesh and therefore goes before it.
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
    }
    // Counts the occupied entries by walking the table, so there is no separate counter to keep in
    // step.
    int SlotsUsed() const { return int(std::count_if(slots.begin(), slots.end(), [](auto* a) { return a; })); }

    // The nearest mesh point inside the box of half size extent around p.
    bool Nearest(Vec3 p, Vec3 extent, dtPolyRef& ref, float* out) const {
        ref = 0;
        // Without a mesh there is no query, and this is where most callers find that out. Bad
        // numbers are stopped before they reach Detour.
        if (!query || !Finite(p) || !Finite(extent)) return false;
        float c[3], e[3];
        ToDt(p, c);
        ToDt(extent, e);
        // Detour reports success even when the box holds no polygon, leaving ref at 0, so both are
        // tested. Callers may read out only after a true result.
        return dtStatusSucceed(query->findNearestPoly(c, e, &filter, &ref, out)) && ref != 0;
    }

    // Whether a complete path leads from start to end.
    bool Reachable(dtPolyRef startRef, const float* start, dtPolyRef endRef, const float* end) const {
        if (startRef == 0 || endRef == 0) return false;
        if (startRef == endRef) return true;
        dtPolyRef path[kMaxPathPolys];
        int count = 0;
        // For an unreachable end Detour still succeeds, with a path to the polygon closest to it.
        // Comparing the last polygon with endRef tells the two cases apart.
        dtStatus st = query->findPath(startRef, endRef, start, end, &filter, path, &count, kMaxPathPolys);
        if (dtStatusFailed(st) || count == 0) return false;
        if (path[count - 1] == endRef) return true;
        // A search that ran out of room cannot tell; the crowd plans in slices and may still get there.
        return dtStatusDetail(st, DT_OUT_OF_NODES) || dtStatusDetail(st, DT_BUFFER_TOO_SMALL);
    }

    // Distance along the agent's corridor to its end; complete is false when the corridor stops short of it.
    float DistanceToEnd(dtCrowdAgent& ag, bool& complete) const {
        float verts[kDistanceCorners * 3];
        unsigned char flags[kDistanceCorners];
        dtPolyRef polys[kDistanceCorners];
        // Looks at no more than 32 corners ahead. If the last one is not the end of the corridor,
        // the rest is added below as a straight line, so the result is then a lower estimate.
        int n = ag.corridor.findCorners(verts, flags, polys, kDistanceCorners, query, &filter);
        float d = 0;
        Vec3 prev = FromDt(ag.npos);
        for (int i = 0; i < n; ++i) {
            Vec3 c = FromDt(&verts[i * 3]);
            d += Vec3::Distance(prev, c);
            prev = c;
        }
        // No corners left means the agent stands on the end of its corridor.
        complete = n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END);
        if (!complete) d += Vec3::Distance(prev, FromDt(ag.corridor.getTarget()));
        return d;
    }
};

// ================================================================ lifetime

Navigation::Navigation() : impl_(std::make_unique<Impl>()) { gLive = this; }

Navigation::~Navigation() {
    // Clears the slot of agents in the crowd; the loop below covers the registered ones outside
    // it, so none keeps an index into a freed crowd.
    ClearMesh();
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    if (gLive == this) gLive = nullptr;
}

Navigation* Navigation::Current() { return gLive; }

void Navigation::OnSceneUnloaded() {
    // The old scene's agents, surfaces and obstacles are gone; persistent agents wait for the next mesh.
    ClearMesh();
    // Obstacles that went away with the scene asked for a rebuild, but loading the next scene
    // builds the mesh anyway.
    carveDirty_ = false;
}

void Navigation::OnSceneLoaded(Scene& /*scene*/) { BuildMesh(false); }

// ================================================================ sources

void Navigation::AddSurface(NavMeshSurface& s) {
    // Registering twice has no effect. A new surface does not start a build by itself; it counts
    // from the next one.
    if (std::find(surfaces_.begin(), surfaces_.end(), &s) == surfaces_.end()) surfaces_.push_back(&s);
}
void Navigation::RemoveSurface(NavMeshSurface& s) { std::erase(surfaces_, &s); }

void Navigation::AddObstacle(NavMeshObstacle& o) {
    if (std::find(obstacles_.begin(), obstacles_.end(), &o) == obstacles_.end()) obstacles_.push_back(&o);
    // Only marks the mesh as stale. The build happens in OnUpdate, so several obstacles enabled in
    // one frame share one build.
    if (o.carve) carveDirty_ = true;
}
void Navigation::RemoveObstacle(NavMeshObstacle& o) {
    // baked_ must be read before it is cleared below: an obstacle that no build has seen leaves no
    // hole to fill.
    if (std::erase(obstacles_, &o) && o.carve && o.baked_) carveDirty_ = true;
    o.baked_ = false;
}

// ================================================================ building

bool Navigation::Rebuild() {
    if (!gLive) {
        Log::Error("Navigation::Rebuild() needs a running engine");
        return false;
    }
    return gLive->BuildMesh(true);
}

bool Navigation::HasMesh() { return gLive && gLive->impl_->mesh; }

// Returns false with the old mesh and crowd still in use when the build or the Detour setup fails.
// The new mesh is completed in local variables first, and the old one is released only after that.
bool Navigation::BuildMesh(bool explicitRequest) {
    std::vector<NavBox> ground, solid;
    for (NavMeshSurface* s : surfaces_) {
        if (s->IsDestroyed()) continue;
        NavBox b = s->WorldBox();
        if (!Finite(b.center) || !Finite(b.rotation) || !Finite(b.halfExtents)) {
            Log::Error("NavMeshSurface '" + s->name() + "' has an invalid position, rotation or size; it is left out");
            continue;
        }
        ground.push_back(b);
    }
    for (NavMeshObstacle* o : obstacles_) {
        if (o->IsDestroyed()) continue;
        NavBox b = o->WorldBox();
        // Recorded before the box is checked and before the build runs. If either goes wrong, the
        // obstacle does not ask for the same failing rebuild again on the next frame.
        o->bakedBox_ = b;
        o->lastSeenBox_ = b;
        o->baked_ = true;
        if (!Finite(b.center) || !Finite(b.rotation) || !Finite(b.halfExtents)) {
            Log::Error("NavMeshObstacle '" + o->name() + "' has an invalid position, rotation or size; it is left out");
            continue;
        }
        solid.push_back(b);
    }
    carveDirty_ = false;

    NavMeshBuildResult built = NavMeshBuilder::Build(ground, solid, settings);
    if (!built.ok()) {
        Log::Error(built.error + (impl_->mesh ? "; the previous navigation mesh is kept" : ""));
        return false;
    }
    if (!built.warning.empty()) Log::Warning("Navigation mesh: " + built.warning);

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    // With no data both pointers stay null and the swap below still happens: the old mesh goes and
    // the agents wait off the mesh.
    if (!built.data.empty()) {
        // The mesh will own this block and release it with dtFree, so it needs a copy from
        // dtAlloc; the vector's memory cannot be handed over.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(built.data.size()), DT_ALLOC_PERM));
        mesh = dtAllocNavMesh();
        query = dtAllocNavMeshQuery();
        if (!data || !mesh || !query) {
            if (data) dtFree(data);
            if (mesh) dtFreeNavMesh(mesh);
            if (query) dtFreeNavMeshQuery(query);
            Log::Error("Navigation mesh: out of memory; the previous navigation mesh is kept");
            return false;
        }
        std::memcpy(data, built.data.data(), built.data.size());
        if (dtStatusFailed(mesh->init(data, int(built.data.size()), DT_TILE_FREE_DATA))) {
            // The mesh takes the data only once its tile is in.
            dtFree(data);
            dtFreeNavMesh(mesh);
            dtFreeNavMeshQuery(query);
            Log::Error("Navigation mesh: Detour refused the built data; the previous navigation mesh is kept");
            return false;
        }
        if (dtStatusFailed(query->init(mesh, kQueryNodes))) {
            // By now the mesh owns the data and frees it along with itself, so a separate dtFree
            // here would free it twice.
            dtFreeNavMesh(mesh);
            dtFreeNavMeshQuery(query);
            Log::Error("Navigation mesh: the query could not start; the previous navigation mesh is kept");
            return false;
        }
    } else if (explicitRequest && ground.empty()) {
        Log::Warning("Navigation::Rebuild(): there is no enabled NavMeshSurface, so the navigation mesh is empty");
    }

    // Agents go back on the new mesh where they stand now.
    std::vector<Vec3> positions;
    positions.reserve(agents_.size());
    // Must come before ClearMesh, which drops the crowd that knows these positions. Entry i
    // belongs to agents_[i].
    for (NavMeshAgent* a : agents_) positions.push_back(AgentPosition(*a));
    // Also read before ClearMesh, which sets the capacity to 0. A crowd that has grown keeps its
    // size across builds.
    int capacity = std::max(kInitialCrowdCapacity, impl_->crowdCapacity);
    ClearMesh();
    impl_->mesh = mesh;
    impl_->query = query;
    // The mesh has its own copy, so lastBuild_ keeps the figures and messages without the bytes.
    built.data.clear();
    built.data.shrink_to_fit();
    lastBuild_ = std::move(built);
    ++buildCount_;
    StartCrowd(capacity, positions);
    return true;
}

// Agents lose their slot but keep their destination, so PlaceAgent can ask for a route again on
// the next mesh. Clearing positionSynced_ stops the old position from being compared with one in
// the new crowd.
void Navigation::ClearMesh() {
    for (NavMeshAgent* a : impl_->slots)
        if (a) {
            a->crowdIndex_ = -1;
            a->positionSynced_ = false;
        }
    impl_->FreeCrowd();
    impl_->FreeMesh();
}

// Doubles the capacity until the registered agents fit: 70 agents with a starting capacity of 32
// give 128. If the crowd cannot start, the mesh stays and still answers path queries.
void Navigation::StartCrowd(int capacity, const std::vector<Vec3>& positions) {
    if (!impl_->mesh) return;
    while (size_t(capacity) < agents_.size()) capacity *= 2;
    // Made for the widest agent on the mesh: the crowd finds the mesh around its agents and their
    // neighbours within reach of that radius.
    float radius = std::max(1.0f, settings.agentRadius);
    for (const NavMeshAgent* a : agents_) radius = std::max(radius, a->radius);
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, radius, impl_->mesh)) {
        if (crowd) dtFreeCrowd(crowd);
        Log::Error("Navigation: the crowd could not start (" + std::to_string(capacity) +
                   " agents); agents stay off the mesh");
        return;
    }
    // Medium-quality avoidance: good enough between a handful of customers and cheap per frame.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    // Stored under type 0, the avoidance type CrowdParams gives the agents.
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    impl_->crowd = crowd;
    impl_->crowdCapacity = capacity;
    impl_->crowdRadius = radius;
    impl_->slots.assign(size_t(capacity), nullptr);
    // Working on a copy keeps agents[i] and positions[i] paired even if the registered list
    // changes while agents are being placed.
    std::vector<NavMeshAgent*> agents = agents_;
    for (size_t i = 0; i < agents.size(); ++i) PlaceAgent(*agents[i], positions[i], true);
}

// Doubles the crowd and keeps its radius, so 32 slots become 64. On failure the old crowd carries
// on unchanged.
bool Navigation::GrowCrowd() {
    if (MoveCrowd(impl_->crowdCapacity * 2, impl_->crowdRadius)) return true;
    Log::Error("Navigation: the crowd is full (" + std::to_string(impl_->crowdCapacity) + " agents) and cannot grow");
    return false;
}

// A Detour crowd has a fixed size and radius, so changing either means making another and moving
// the agents across. Needs a live crowd and mesh. False leaves the old crowd in place; true means
// that pointers taken from it are no longer valid.
bool Navigation::MoveCrowd(int capacity, float radius) {
    dtCrowd* grown = dtAllocCrowd();
    if (!grown || !grown->init(capacity, radius, impl_->mesh)) {
        if (grown) dtFreeCrowd(grown);
        return false;
    }
    grown->setObstacleAvoidanceParams(0, impl_->crowd->getObstacleAvoidanceParams(0));
    std::vector<NavMeshAgent*> slots(size_t(capacity), nullptr);
    // Everyone moves over as they are, corridor and all, so nobody stops to plan again.
    for (size_t i = 0; i < impl_->slots.size(); ++i) {
        NavMeshAgent* a = impl_->slots[i];
        if (!a) continue;
        const dtCrowdAgent* from = impl_->crowd->getAgent(int(i));
        // The new index may differ from the old one, which is why the new table is filled by index
        // and not by i.
        int index = grown->addAgent(from->npos, &from->params);
        if (index < 0) {
            // An agent that does not fit across is left off the mesh; OnUpdate tries to place it
            // again.
            a->crowdIndex_ = -1;
            a->positionSynced_ = false;
            continue;
        }
        dtCrowdAgent* to = grown->getEditableAgent(index);
        // addAgent starts with a fresh corridor, no velocity and no target, so these are carried
        // over by hand.
        to->corridor.setCorridor(from->corridor.getTarget(), from->corridor.getPath(), from->corridor.getPathCount());
        dtVcopy(to->vel, from->vel);
        dtVcopy(to->dvel, from->dvel);
        dtVcopy(to->nvel, from->nvel);
        to->desiredSpeed = from->desiredSpeed;
        to->partial = from->partial;
        // The target state is copied before the new request below, because that request sets its
        // own state and the copy would wipe it out.
        to->targetState = from->targetState;
        to->targetRef = from->targetRef;
        dtVcopy(to->targetPos, from->targetPos);
        to->targetReplan = from->targetReplan;
        to->targetReplanTime = from->targetReplanTime;
        // A search queued in the old crowd is gone with it: ask again.
        if (from->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            from->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
            grown->requestMoveTarget(index, from->targetRef, from->targetPos);
        slots[size_t(index)] = a;
        a->crowdIndex_ = index;
    }
    // The old crowd is read up to this point, so it can go only after the loop.
    dtFreeCrowd(impl_->crowd);
    impl_->crowd = grown;
    impl_->crowdCapacity = capacity;
    impl_->crowdRadius = radius;
    impl_->slots = std::move(slots);
    return true;
}

void Navigation::FitCrowdTo(const NavMeshAgent& a) {
    // Written as a negated comparison so that a NaN radius, which compares false, also returns
    // here and does not reach the new crowd.
    if (!impl_->crowd || !(a.radius > impl_->crowdRadius)) return;
    if (!MoveCrowd(impl_->crowdCapacity, a.radius))
        Log::Warning("Navigation: the crowd could not widen for NavMeshAgent '" + a.name() + "' (radius " +
                     std::to_string(a.radius) + ")");
}

// Says whether the mesh is out of date. It goes on through the list after finding a reason, so the
// still times of the other obstacles keep counting.
bool Navigation::UpdateCarving(float dt) {
    bool rebuild = carveDirty_;
    for (NavMeshObstacle* o : obstacles_) {
        if (!o->carve || o->IsDestroyed()) continue;
        NavBox now = o->WorldBox();
        // Carving was switched on for an obstacle that no build has included yet, so there is no
        // baked box to compare with.
        if (!o->baked_) {
            rebuild = true;
            continue;
        }
        // A moving obstacle waits until it has stood still, so a driving car does not rebuild every frame.
        if (BoxMoved(now, o->lastSeenBox_, 1e-4f)) o->stillTime_ = 0;
        else o->stillTime_ += dt;
        o->lastSeenBox_ = now;
        // Two conditions: at rest long enough, and away from where the last build saw it. With the
        // defaults, an obstacle shifted by 2 m triggers one build after 0.5 s at rest; one shifted
        // by 0.05 m triggers none.
        if (o->stillTime_ >= o->carveStationaryTime &&
            BoxMoved(now, o->bakedBox_, std::max(0.0f, o->carveMoveThreshold)))
            rebuild = true;
    }
    return rebuild;
}

// ================================================================ queries

std::optional<Vec3> Navigation::SamplePosition(Vec3 point, float maxDistance) {
    // The negated comparison also turns away NaN. Infinity is refused because it cannot serve as a
    // box size.
    if (!gLive || !(maxDistance > 0) || !std::isfinite(maxDistance)) return std::nullopt;
    dtPolyRef ref = 0;
    float nearest[3];
    if (!gLive->impl_->Nearest(point, {maxDistance, maxDistance, maxDistance}, ref, nearest)) return std::nullopt;
    Vec3 p = FromDt(nearest);
    // The search box reaches further along its diagonals than maxDistance.
    if (Vec3::Distance(p, point) > maxDistance + 1e-4f) return std::nullopt;
    return p;
}

std::vector<Vec3> Navigation::CalculatePath(Vec3 from, Vec3 to) {
    if (!gLive || !gLive->impl_->query) return {};
    Impl& m = *gLive->impl_;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    // Both ends are first moved to the nearest mesh point within searchExtent, so the returned
    // path starts and ends on the mesh and not exactly at from and to.
    if (!m.Nearest(from, gLive->searchExtent, startRef, start) || !m.Nearest(to, gLive->searchExtent, endRef, end))
        return {};
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    dtStatus st = m.query->findPath(startRef, endRef, start, end, &m.filter, path, &count, kMaxPathPolys);
    // A path ending at another polygon leads only part of the way and counts as none. Unlike
    // Reachable, a search that ran out of room is not given the benefit of the doubt.
    if (dtStatusFailed(st) || count == 0 || path[count - 1] != endRef) return {};
    float corners[kMaxPathCorners * 3];
    int cornerCount = 0;
    // Turns the chain of polygons into the corner points of the shortest line through them. With
    // both ends in one polygon that is just start and end.
    st = m.query->findStraightPath(start, end, path, count, corners, nullptr, nullptr, &cornerCount, kMaxPathCorners);
    if (dtStatusFailed(st)) return {};
    std::vector<Vec3> out;
    out.reserve(size_t(cornerCount));
    for (int i = 0; i < cornerCount; ++i) out.push_back(FromDt(&corners[i * 3]));
    return out;
}

std::optional<NavMeshHit> Navigation::Raycast(Vec3 from, Vec3 to) {
    // An empty optional means the way is clear, so failures are returned as a hit at from with
    // distance 0: a caller that cannot be answered sees a blocked way.
    if (!gLive || !gLive->impl_->query) return NavMeshHit{from, {}, 0};
    Impl& m = *gLive->impl_;
    dtPolyRef startRef = 0;
    float start[3];
    if (!m.Nearest(from, gLive->searchExtent, startRef, start) || !Finite(to)) return NavMeshHit{from, {}, 0};
    float end[3], normal[3] = {0, 0, 0};
    ToDt(to, end);
    float t = 0;
    dtPolyRef visited[kMaxPathPolys];
    int visitedCount = 0;
    if (dtStatusFailed(m.query->raycast(startRef, start, end, &m.filter, &t, normal, visited, &visitedCount,
                                        kMaxPathPolys)))
        return NavMeshHit{from, {}, 0};
    if (t >= 1.0f) return std::nullopt;  // FLT_MAX when the way is clear
    Vec3 s = FromDt(start);
    // t is the fraction of the way from the mesh point under from, not from itself. With t = 0.25
    // on an 8 m line the hit is 2 m along.
    Vec3 hit = Vec3::Lerp(s, to, t);
    return NavMeshHit{hit, FromDt(normal), Vec3::Distance(s, hit)};
}

int Navigation::CrowdAgentCount() const { return impl_->SlotsUsed(); }

float Navigation::CrowdRadius() const { return impl_->crowd ? impl_->crowdRadius : 0.0f; }

// ================================================================ agents

void Navigation::AddAgent(NavMeshAgent& a) {
    // The agent is listed even without a crowd; StartCrowd or OnUpdate places it once there is
    // one.
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    if (impl_->crowd && a.crowdIndex_ < 0) PlaceAgent(a, a.transform().Position(), true);
}

void Navigation::RemoveAgent(NavMeshAgent& a) {
    // Leaves the destination fields untouched, which is what lets a re-enabled agent walk on.
    TakeOutOfCrowd(a);
    std::erase(agents_, &a);
}

// Can be called for an agent outside the crowd, where it only resets the fields. The index is
// needed to free the slot, so it is cleared last.
void Navigation::TakeOutOfCrowd(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && impl_->crowd) {
        impl_->crowd->removeAgent(a.crowdIndex_);
        impl_->slots[size_t(a.crowdIndex_)] = nullptr;
    }
    a.crowdIndex_ = -1;
    a.positionSynced_ = false;
}

bool Navigation::MovedByHand(const NavMeshAgent& a) {
    // The limit is on the squared length, so 1e-6 means a move of more than 1 mm. Without
    // updatePosition the object and the crowd may drift apart, and that is no move by hand.
    return a.updatePosition && a.positionSynced_ && (a.transform().Position() - a.syncedPosition_).SqrLength() > 1e-6f;
}

Vec3 Navigation::AgentPosition(const NavMeshAgent& a) const {
    // The crowd knows best, unless someone has moved the object since the crowd last put it there.
    if (a.crowdIndex_ < 0 || !impl_->crowd || MovedByHand(a)) return a.transform().Position();
    return FromDt(impl_->crowd->getAgent(a.crowdIndex_)->npos);
}

namespace {

// The crowd's view of an agent's settings, with unusable numbers replaced by safe ones.
dtCrowdAgentParams CrowdParams(const NavMeshAgent& a, bool hold, bool& bad) {
    // Zero is a fair speed or acceleration but not a fair radius or height. bad is only ever set,
    // not cleared, so the caller must start it at false.
    auto pick = [&](float v, float fallback, bool positive) {
        if (!std::isfinite(v) || v < 0 || (positive && v == 0)) {
            bad = true;
            return fallback;
        }
        return v;
    };
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = pick(a.radius, 0.5f, true);
    p.height = pick(a.height, 2.0f, true);
    p.maxAcceleration = pick(a.acceleration, 0.0f, false);
    // Holding an agent sets its top speed to 0 and keeps its route, so it brakes and can walk on
    // later. The speed setting is not checked meanwhile.
    p.maxSpeed = hold ? 0.0f : pick(a.speed, 0.0f, false);
    // The ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and walls
    // and shortens its path up to 30 radii, 15 m, ahead.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

// Puts an agent into the crowd at the mesh point nearest position. An agent already placed counts
// as success. True says that it has a slot, even if its old destination turned out to be
// unreachable.
bool Navigation::PlaceAgent(NavMeshAgent& a, Vec3 position, bool warnIfFar) {
    if (a.crowdIndex_ >= 0) return true;
    if (!impl_->crowd || a.IsDestroyed()) return false;
    dtPolyRef ref = 0;
    float point[3];
    if (!impl_->Nearest(position, searchExtent, ref, point)) {
        // OnUpdate retries a waiting agent each frame, so the flag limits this to one message
        // until the agent has been placed.
        if (warnIfFar && !a.placementWarned_) {
            Log::Warning("NavMeshAgent '" + a.name() + "' at " + Text(position) +
                         " is not near the navigation mesh; it waits off the mesh");
            a.placementWarned_ = true;
        }
        return false;
    }
    if (impl_->SlotsUsed() >= impl_->crowdCapacity && !GrowCrowd()) return false;
    // This and GrowCrowd may swap the crowd, so impl_->crowd is read afresh for addAgent below.
    FitCrowdTo(a);
    bool bad = false;
    dtCrowdAgentParams params = CrowdParams(a, a.isStopped, bad);
    int index = impl_->crowd->addAgent(point, &params);
    if (index < 0) {
        Log::Error("NavMeshAgent '" + a.name() + "' could not join the crowd");
        return false;
    }
    impl_->slots[size_t(index)] = &a;
    a.crowdIndex_ = index;
    a.placementWarned_ = false;
    a.arrived_ = false;
    Vec3 placed = FromDt(point);
    if (a.updatePosition) {
        a.transform().SetPosition(placed);
        // Recording the position just written keeps the next MovedByHand from mistaking the snap
        // to the mesh for someone moving the object.
        a.syncedPosition_ = placed;
        a.positionSynced_ = true;
    }
    // Resumes a destination kept through a disable, a mesh rebuild or a move by hand. The slot
    // must already be set, because RequestRoute uses it.
    if (a.hasDestination_) RequestRoute(a, true);
    return true;
}

// Plans again towards the stored destination; the agent must have a slot. Failure resets the path,
// since the old route belonged to an earlier place or mesh, whereas SetAgentDestination keeps the
// current one.
bool Navigation::RequestRoute(NavMeshAgent& a, bool logFailure) {
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
    dtPolyRef endRef = 0;
    float end[3];
    if (!impl_->Nearest(a.destination_, searchExtent, endRef, end) ||
        !impl_->Reachable(ag->corridor.getFirstPoly(), ag->npos, endRef, end)) {
        if (logFailure)
            Log::Warning("NavMeshAgent '" + a.name() + "' can no longer reach " + Text(a.destination_) +
                         "; its path was reset");
        ResetAgentPath(a);
        return false;
    }
    // The mesh may have changed under the destination, so it is replaced by the point found now.
    a.destination_ = FromDt(end);
    a.route_ = NavMeshAgent::Route::Pending;
    a.arrived_ = false;
    impl_->crowd->requestMoveTarget(a.crowdIndex_, endRef, end);
    ApplyParameters(a);
    return true;
}

void Navigation::ApplyParameters(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0 || !impl_->crowd) return;
    bool bad = false;
    // Arriving holds the agent just as isStopped does, so the crowd does not keep nudging it
    // along.
    dtCrowdAgentParams want = CrowdParams(a, a.isStopped || a.arrived_, bad);
    if (bad && !a.badSettingsWarned_) {
        Log::Warning("NavMeshAgent '" + a.name() +
                     "' has a negative or invalid speed, acceleration, radius or height; safe values are used");
        a.badSettingsWarned_ = true;
    }
    const dtCrowdAgentParams& have = impl_->crowd->getAgent(a.crowdIndex_)->params;
    // These four are enough to compare: the two ranges follow from the radius and the other values
    // are constants. CrowdParams has replaced NaN by now, which would otherwise differ from itself
    // on every frame.
    if (have.radius != want.radius || have.height != want.height || have.maxSpeed != want.maxSpeed ||
        have.maxAcceleration != want.maxAcceleration)
        impl_->crowd->updateAgentParameters(a.crowdIndex_, &want);
}

bool Navigation::SetAgentDestination(NavMeshAgent& a, Vec3 target) {
    if (!a.isActiveAndEnabled() || a.crowdIndex_ < 0 || !impl_->crowd) {
        Log::Error("SetDestination can only be called on an active agent that has been placed on the navigation "
                   "mesh ('" + a.name() + "')");
        return false;
    }
    if (!Finite(target)) {
        Log::Error("SetDestination: " + Text(target) + " is not a position ('" + a.name() + "')");
        return false;
    }
    dtPolyRef endRef = 0;
    float end[3];
    // From here a failure is an ordinary answer and returns false without a log line. Nothing on
    // the agent has changed yet, so its current path goes on.
    if (!impl_->Nearest(target, searchExtent, endRef, end)) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
    if (!impl_->Reachable(ag->corridor.getFirstPoly(), ag->npos, endRef, end)) return false;
    a.destination_ = FromDt(end);
    a.hasDestination_ = true;
    // The crowd plans over several steps; OnUpdate moves the route on to Ready once the target is
    // valid.
    a.route_ = NavMeshAgent::Route::Pending;
    // Cleared before ApplyParameters, or an agent that had arrived would keep a top speed of 0 and
    // not set off.
    a.arrived_ = false;
    impl_->crowd->requestMoveTarget(a.crowdIndex_, endRef, end);
    ApplyParameters(a);
    return true;
}

void Navigation::ResetAgentPath(NavMeshAgent& a) {
    // The fields are cleared for an agent off the mesh too, so it does not resume this destination
    // when it is placed.
    a.hasDestination_ = false;
    a.route_ = NavMeshAgent::Route::None;
    a.arrived_ = false;
    if (a.crowdIndex_ >= 0 && impl_->crowd) {
        impl_->crowd->resetMoveTarget(a.crowdIndex_);
        ApplyParameters(a);
    }
}

bool Navigation::WarpAgent(NavMeshAgent& a, Vec3 position) {
    if (!a.isActiveAndEnabled()) {
        Log::Error("Warp can only be called on an active agent ('" + a.name() + "')");
        return false;
    }
    dtPolyRef ref = 0;
    float point[3];
    // Tested before anything is touched, so a refused warp leaves the slot, the path and the
    // object as they were.
    if (!impl_->crowd || !impl_->Nearest(position, searchExtent, ref, point)) {
        Log::Warning("Warp: " + Text(position) + " is not near the navigation mesh; '" + a.name() +
                     "' stays where it is");
        return false;
    }
    // Leaving and joining again starts the agent with a fresh corridor and no leftover speed. The
    // destination is cleared in between, because PlaceAgent would plan a route to it.
    TakeOutOfCrowd(a);
    a.hasDestination_ = false;
    a.route_ = NavMeshAgent::Route::None;
    a.arrived_ = false;
    Vec3 placed = FromDt(point);
    // PlaceAgent moves the object only while updatePosition is on; a warp moves it either way.
    a.transform().SetPosition(placed);
    return PlaceAgent(a, placed, true);
}

float Navigation::AgentRemainingDistance(const NavMeshAgent& a) const {
    if (!a.hasDestination_ || a.route_ == NavMeshAgent::Route::None) return 0;
    // Infinity for an unknown route keeps a test such as distance below 1 from passing before the
    // path is there. An agent waiting off the mesh with a destination gets it too.
    if (a.route_ == NavMeshAgent::Route::Pending || a.crowdIndex_ < 0 || !impl_->crowd)
        return std::numeric_limits<float>::infinity();
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
    bool complete = false;
    float d = impl_->DistanceToEnd(*ag, complete);
    // A corridor cut short by the crowd's path length still has the rest of the way to go.
    if (ag->partial) d += Vec3::Distance(FromDt(ag->corridor.getTarget()), a.destination_);
    return d;
}

Vec3 Navigation::AgentVelocity(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !impl_->crowd) return {};
    return FromDt(impl_->crowd->getAgent(a.crowdIndex_)->vel);
}

bool Navigation::AgentPathPending(const NavMeshAgent& a) const {
    return a.crowdIndex_ >= 0 && a.route_ == NavMeshAgent::Route::Pending;
}

// ================================================================ the frame

void Navigation::OnUpdate() {
    const float dt = engine_ ? engine_->time().deltaTime : 0.0f;
    // Comes first because a build replaces both mesh and crowd, and the agents below must work
    // with the new ones.
    if (UpdateCarving(dt)) BuildMesh(false);
    if (!impl_->crowd) return;

    // Before the step: newcomers onto the mesh, objects moved by hand, changed settings.
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.IsDestroyed()) continue;
        if (a.crowdIndex_ < 0) {
            PlaceAgent(a, a.transform().Position(), true);
            continue;
        }
        if (MovedByHand(a)) {
            // Someone moved the object: the agent follows it there and keeps its destination.
            Vec3 moved = a.transform().Position();
            // The crowd has no call to shift an agent, so it is taken out and placed again;
            // PlaceAgent then plans the route from the new spot.
            TakeOutOfCrowd(a);
            PlaceAgent(a, moved, true);
            continue;
        }
        FitCrowdTo(a);  // before the step, while no agent of the old crowd is held
        ApplyParameters(a);
    }
    // With no time passing, placement and settings above still take effect, but nobody moves.
    if (dt <= 0) return;
    impl_->crowd->update(dt, nullptr);

    // After the step: route states, arrival, and the objects follow their agents.
    for (NavMeshAgent* ap : agents_) {
        NavMeshAgent& a = *ap;
        if (a.crowdIndex_ < 0 || a.IsDestroyed()) continue;
        dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
        // Pending turns to Ready here, and the arrival test below can already run in the same
        // frame.
        if (a.route_ == NavMeshAgent::Route::Pending) {
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                a.route_ = NavMeshAgent::Route::Ready;
            } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                Log::Warning("NavMeshAgent '" + a.name() + "' could not plan a path to " + Text(a.destination_));
                ResetAgentPath(a);
            }
        }
        // The crowd may be planning again while the route is still Ready, so its own state is
        // checked as well before the corridor is measured.
        if (a.route_ == NavMeshAgent::Route::Ready && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            bool complete = false;
            float d = impl_->DistanceToEnd(*ag, complete);
            const float stopAt = std::max(a.stoppingDistance, kArriveDistance);
            const bool was = a.arrived_;
            // The two limits differ so that an agent does not flicker between states. With a
            // stopping distance of 0 it arrives at 0.05 m and walks back beyond 0.30 m; with 2 m
            // it arrives at 2 and walks back beyond 2.25.
            if (complete && !ag->partial && d <= stopAt) {
                a.arrived_ = true;
                // Closes the last centimetres for agents meant to stand on the spot; one with a
                // larger stopping distance stays where it braked. At d = 0 there is nothing left
                // to close.
                if (a.stoppingDistance < kArriveDistance && d > 0) {
                    // The corridor moves first and keeps the point on the mesh; the agent's
                    // position is then taken from it so that the two agree. Zeroed velocities stop
                    // it from sliding off again.
                    ag->corridor.movePosition(ag->corridor.getTarget(), impl_->query, &impl_->filter);
                    dtVcopy(ag->npos, ag->corridor.getPos());
                    dtVset(ag->vel, 0, 0, 0);
                    dtVset(ag->dvel, 0, 0, 0);
                    dtVset(ag->nvel, 0, 0, 0);
                }
            } else if (a.arrived_ && d > stopAt + kArriveSlack) {
                a.arrived_ = false;
            }
            // Sets the top speed to 0 on arrival and gives it back when the agent has to return.
            if (was != a.arrived_) ApplyParameters(a);
        }

        Vec3 pos = FromDt(ag->npos);
        if (a.updatePosition) {
            a.transform().SetPosition(pos);
            // This is the reference MovedByHand checks on the next frame, so it must be the very
            // value given to the object.
            a.syncedPosition_ = pos;
            a.positionSynced_ = true;
        }
        if (a.updateRotation && std::isfinite(a.angularSpeed)) {
            Vec3 flat{ag->vel[0], 0, ag->vel[2]};
            // Below 0.1 m/s the direction is mostly jitter, so the object keeps its heading. The
            // vertical part was left out, so slopes do not tilt it.
            if (flat.SqrLength() > 0.01f) {
                Quat current = a.transform().Rotation();
                Quat facing = Quat::LookRotation(flat);
                // The default 120 degrees per second comes to 2 degrees in a frame of 1/60 s, so a
                // right-angle turn takes 0.75 s. A negative speed counts as 0.
                Quat turned = Quat::RotateTowards(current, facing, std::max(0.0f, a.angularSpeed) * dt);
                if (Finite(turned)) a.transform().SetRotation(turned);
            }
        }
    }
}

}  // namespace fw
