/*
 * Puts a collider into the current physics world when it is enabled and takes it out when it is
 * disabled or destroyed, and works out its body and its world-space box. While the world holds the
 * collider, slot_ is set; otherwise it is null. The body and the box are computed from the object
 * tree and transforms on each call, so both also work when there is no physics world.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace fw {

namespace {
void WarnNoWorld(const Component& c) {
    static bool warned = false;
    if (!warned)
        Log::Error("'" + c.object().name +
                   "' has a collider or rigid body but the engine has no physics world; "
                   "add PhysicsWorld to the engine's systems");
    warned = true;
}
}  // namespace

void Collider::OnEnable() {
    if (auto* w = PhysicsWorld::Current())
        w->Register(*this);
    else
        WarnNoWorld(*this);
}

void Collider::OnDisable() {
    if (auto* w = PhysicsWorld::Current()) w->Unregister(*this);
}

void Collider::OnDestroy() {
    if (auto* w = PhysicsWorld::Current(); w && slot_) w->Unregister(*this);
}

// An inactive object is skipped but the walk still goes on to its parent, and a disabled body is
// passed over in the same way.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Object* o = &object(); o;
         o = o->transform.Parent() ? &o->transform.Parent()->object() : nullptr) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    Vec3 s = t.LossyScale();
    Vec3 abs{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    Quat q = t.Rotation();
    ColliderShape sh = Shape();
    // The center keeps the sign of the scale, so a mirrored object mirrors the offset, while the
    // sizes below use absolute scale.
    Vec3 c = t.Position() + q * Vec3::Scale(s, sh.center);
    // Columns of the rotation, for the extent of a rotated box along each world axis.
    Vec3 ax = q * Vec3::Right(), ay = q * Vec3::Up(), az = q * Vec3::Forward();
    // A cube with half size 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along world
    // x.
    auto extentOf = [&](Vec3 half) {
        return Vec3{std::fabs(ax.x) * half.x + std::fabs(ay.x) * half.y + std::fabs(az.x) * half.z,
                    std::fabs(ax.y) * half.x + std::fabs(ay.y) * half.y + std::fabs(az.y) * half.z,
                    std::fabs(ax.z) * half.x + std::fabs(ay.z) * half.y + std::fabs(az.z) * half.z};
    };
    switch (sh.kind) {
        case ColliderShape::Kind::Box:
            return {c, extentOf(Vec3::Scale(abs, Vec3{std::fabs(sh.size.x), std::fabs(sh.size.y),
                                                      std::fabs(sh.size.z)}) *
                                0.5f)};
        case ColliderShape::Kind::Sphere: {
            float r = std::fabs(sh.radius) * std::max({abs.x, abs.y, abs.z});
            return {c, {r, r, r}};
        }
        case ColliderShape::Kind::Capsule: {
            int axis = sh.direction >= 0 && sh.direction <= 2 ? sh.direction : 1;
            // The larger scale across the axis widens the radius. With radius 0.5, height 2 along
            // y and scale (2, 1, 1), r is 1 and halfLine is 0, which leaves a sphere.
            float r = std::fabs(sh.radius) * std::max(abs[(axis + 1) % 3], abs[(axis + 2) % 3]);
            float halfLine = std::max(0.0f, std::fabs(sh.height) * abs[axis] * 0.5f - r);
            Vec3 dir = axis == 0 ? ax : (axis == 1 ? ay : az);
            return {c, Vec3{std::fabs(dir.x), std::fabs(dir.y), std::fabs(dir.z)} * halfLine + Vec3{r, r, r}};
        }
    }
    return {c, {}};
}

}  // namespace fw
