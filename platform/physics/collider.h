#pragma once
// The base of the box, sphere and capsule colliders: a solid or trigger shape that follows its object's world
// transform (scale included), belongs to the nearest enabled rigid body on its object or above it, and
// is part of the physics world exactly while it is enabled on an active object.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/physics/bounds.h"

namespace fw {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderSlot;
}

// The shape of a collider in its object's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{};
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule, end to end
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and is passed through instead of pushed against.
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's local space.
    Vec3 center{};
    // Surface of the shape where it touches solid colliders. Two touching surfaces slide with the product of
    // their frictions and bounce with the larger bounciness (0: no bounce, 1: keeps all its speed).
    float friction = 0.5f;
    float bounciness = 0;

    // The body this collider moves with: the nearest enabled rigid body on an active object, from this
    // object up through its parents; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the shape as the object stands now.
    Bounds bounds() const;
    int layer() const { return object().layer; }
    const std::string& tag() const { return object().tag; }
    bool CompareTag(const std::string& t) const { return object().tag == t; }
    // Whether the physics world holds this collider (enabled, on an active object, not destroyed).
    bool InWorld() const { return slot_ != nullptr; }
    // 1, 2, 3... in the order colliders first joined the physics world (0: never).
    uint64_t registrationOrder() const { return order_; }

    virtual ColliderShape Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    detail::ColliderSlot* slot_ = nullptr;
    // When this collider first joined the physics world: callbacks of one step go out in this order.
    uint64_t order_ = 0;
};

}  // namespace fw
