#pragma once
// The navigation system: builds the walkable mesh from the scene's surfaces and obstacles when a scene is
// loaded (and on request), answers position and path queries on it, and steps the crowd that moves every
// navigation agent once per frame, after the components' updates, in game time.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_builder.h"

namespace fw {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

struct NavMeshHit {
    Vec3 position;
    Vec3 normal;  // of the mesh border that was hit, horizontal
    float distance = 0;
};

class Navigation final : public EngineSystem {
public:
    Navigation();
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // The live engine's navigation, or nullptr when none runs.
    static Navigation* Current();

    // Builds the mesh again from every enabled surface and obstacle. Agents are put back on the new mesh and
    // keep their destinations where those are still reachable. False, keeping the old mesh, if the build fails.
    static bool Rebuild();
    static bool HasMesh();
    // The mesh point nearest point, if one lies within maxDistance.
    static std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance);
    // The corners of the shortest path, both ends included, or nothing when from or to is not near the
    // mesh or no path connects them.
    static std::vector<Vec3> CalculatePath(Vec3 from, Vec3 to);
    // Walks a straight line over the mesh from from towards to: the point where a border stops it, or nothing
    // when the way is clear. A start off the mesh is stopped where it is.
    static std::optional<NavMeshHit> Raycast(Vec3 from, Vec3 to);

    NavMeshSettings settings;
    // Half size of the box searched around agents, destinations and path ends for the nearest mesh point.
    Vec3 searchExtent{1.0f, 2.0f, 1.0f};

    // The last successful build (its data already handed to the mesh).
    const NavMeshBuildResult& LastBuild() const { return lastBuild_; }
    int BuildCount() const { return buildCount_; }
    int CrowdAgentCount() const;
    // The widest agent the crowd is made for: every agent's radius and the mesh's agent radius, and never below 1.
    float CrowdRadius() const;

    void OnUpdate() override;
    void OnSceneUnloaded() override;
    void OnSceneLoaded(Scene& scene) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;
    friend class NavMeshObstacle;
    struct Impl;

    bool BuildMesh(bool explicitRequest);
    void ClearMesh();
    // Whether a carving obstacle appeared, went or moved enough since the last build.
    bool UpdateCarving(float dt);
    // Starts the crowd on the current mesh and puts every enabled agent in it, at positions[i] for agents_[i].
    void StartCrowd(int capacity, const std::vector<Vec3>& positions);
    // Moves every agent into a crowd twice the size.
    bool GrowCrowd();
    // Moves every agent into a new crowd of that capacity, made for agents up to that radius.
    bool MoveCrowd(int capacity, float radius);
    // Widens the crowd when an agent is wider than the crowd was made for.
    void FitCrowdTo(const NavMeshAgent& a);


    void AddSurface(NavMeshSurface& s);
    void RemoveSurface(NavMeshSurface& s);
    void AddObstacle(NavMeshObstacle& o);
    void RemoveObstacle(NavMeshObstacle& o);
    void AddAgent(NavMeshAgent& a);
    void RemoveAgent(NavMeshAgent& a);

    // Agent operations (NavMeshAgent forwards here, where the crowd lives).
    bool PlaceAgent(NavMeshAgent& a, Vec3 position, bool warnIfFar);
    void TakeOutOfCrowd(NavMeshAgent& a);
    bool RequestRoute(NavMeshAgent& a, bool logFailure);
    void ApplyParameters(NavMeshAgent& a);
    bool SetAgentDestination(NavMeshAgent& a, Vec3 target);
    void ResetAgentPath(NavMeshAgent& a);
    bool WarpAgent(NavMeshAgent& a, Vec3 position);
    float AgentRemainingDistance(const NavMeshAgent& a) const;
    Vec3 AgentVelocity(const NavMeshAgent& a) const;
    Vec3 AgentPosition(const NavMeshAgent& a) const;
    static bool MovedByHand(const NavMeshAgent& a);
    bool AgentPathPending(const NavMeshAgent& a) const;

    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavMeshAgent*> agents_;  // every enabled agent, placed in the crowd or waiting for a mesh
    NavMeshBuildResult lastBuild_;
    int buildCount_ = 0;
    bool carveDirty_ = false;
};

}  // namespace fw
