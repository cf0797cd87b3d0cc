/*
 * Registers a blocking box with the live Navigation while the component is enabled, and works out
 * that box in world space.
 */
#include "platform/nav/nav_mesh_obstacle.h"

#include <cmath>

#include "platform/nav/navigation.h"

namespace fw {

NavBox NavMeshObstacle::WorldBox() const {
    // A mirrored object has a negative scale; fabs below keeps the half extents valid.
    Vec3 s = Vec3::Scale(size, transform().LossyScale());
    return {transform().TransformPoint(center), transform().Rotation(),
            Vec3{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)} * 0.5f};
}

void NavMeshObstacle::OnEnable() {
    if (Navigation* nav = Navigation::Current()) nav->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (Navigation* nav = Navigation::Current()) nav->RemoveObstacle(*this);
}

}  // namespace fw
