#pragma once
// A capsule-shaped collider: `height` from end to end (never less than the diameter) along `direction`.
#include "platform/physics/collider.h"

namespace fw {

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z
    ColliderShape Shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    }
};

}  // namespace fw
