#pragma once
// A sphere-shaped collider. A non-uniformly scaled object scales the radius by its largest axis.
#include "platform/physics/collider.h"

namespace fw {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    ColliderShape Shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
};

}  // namespace fw
