/*
 * Registers walkable ground with the live Navigation while the component is enabled, and works out
 * its box in world space.
 */
#include "platform/nav/nav_mesh_surface.h"

#include <cmath>

#include "platform/nav/navigation.h"

namespace fw {

NavBox NavMeshSurface::WorldBox() const {
    // The builder skips negative half extents, so a mirrored scale is made positive below.
    Vec3 s = Vec3::Scale(size, transform().LossyScale());
    return {transform().TransformPoint(center), transform().Rotation(),
            Vec3{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)} * 0.5f};
}

void NavMeshSurface::OnEnable() {
    if (Navigation* nav = Navigation::Current()) nav->AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    if (Navigation* nav = Navigation::Current()) nav->RemoveSurface(*this);
}

}  // namespace fw
