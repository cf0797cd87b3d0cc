#pragma once
// Walkable ground for the navigation mesh: a box on this object whose top face agents walk on, or a flat
// area when its height is zero. It is read, with the object's position, rotation and scale, whenever the
// mesh is built (scene load or Navigation::Rebuild()).
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_builder.h"

namespace fw {

class NavMeshSurface final : public Component {
public:
    Vec3 center{};           // in the object's local space
    Vec3 size{1, 1, 1};      // in the object's local space, scaled by it; y = 0 gives a flat area

    // The box in world space.
    NavBox WorldBox() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fw
