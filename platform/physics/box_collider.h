#pragma once
// A box-shaped collider: size along the object's local axes, centred on `center`.
#include "platform/physics/collider.h"

namespace fw {

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};
    ColliderShape Shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = center;
        s.size = size;
        return s;
    }
};

}  // namespace fw
