/*
 * Forwards static physics calls to whichever physics world is current, turning radii, end points
 * and half extents into the shape, centre and rotation that the world's queries take. Queries and
 * setters fetch the world through a helper that logs an error when there is none; queries then
 * return an empty result and setters do nothing. The getters skip that helper and fall back to a
 * default silently. Single-hit and all-hit calls share the same world query and differ in one
 * flag.
 */
#include "platform/physics/physics.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace fw {

namespace {
// Returns null after logging, so callers must test the result before using it. The name passed in
// becomes part of the message.
PhysicsWorld* World(const char* what) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) Log::Error(std::string("Physics.") + what + ": there is no physics world (no engine running)");
    return w;
}

// Relies on the world's queries returning their hits sorted by distance, so the front one is the
// nearest.
std::optional<RaycastHit> First(std::vector<RaycastHit> hits) {
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// Only kind and radius matter for a sphere; size, height and direction keep their defaults and are
// not read for this kind.
ColliderShape Sphere(float radius) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

// A capsule between the centres of its end spheres, as a centred shape and the rotation of its axis.
struct CapsulePose {
    ColliderShape shape;
    Vec3 center;
    Quat rotation;
};
// For end centres (0, 0.5, 0) and (0, 1.5, 0) with radius 0.5, the length is 1, the height 2 and
// the centre (0, 1, 0). The axis stays at the shape's default, y, which is why the rotation is
// measured from up.
CapsulePose Capsule(Vec3 p1, Vec3 p2, float radius) {
    CapsulePose c;
    Vec3 axis = p2 - p1;
    float length = axis.Length();
    c.shape.kind = ColliderShape::Kind::Capsule;
    c.shape.radius = radius;
    // The shape's height runs end to end, so both end caps are added to the distance between the
    // centres. The world's query shape takes them off again.
    c.shape.height = (std::isfinite(length) ? length : 0) + 2 * radius;
    c.center = (p1 + p2) * 0.5f;
    // End points that coincide give no axis to turn towards, and dividing by their length would
    // produce invalid numbers. The shape is then a plain sphere, so identity serves as well as any
    // rotation.
    c.rotation = length > 1e-6f ? Quat::FromToRotation(Vec3::Up(), axis / length) : Quat::Identity();
    return c;
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers, const Object* ignore) {
    auto* w = World("Raycast");
    return w ? First(w->RayQuery(origin, direction, maxDistance, layerMask, triggers, false, ignore))
             : std::nullopt;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers, const Object* ignore) {
    // The ray overload adds nothing of its own, so the missing-world check and the error come from
    // the call it forwards to.
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, ignore);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers, const Object* ignore) {
    // Passing true for the all flag keeps the query from stopping at the nearest hit.
    auto* w = World("RaycastAll");
    return w ? w->RayQuery(origin, direction, maxDistance, layerMask, triggers, true, ignore)
             : std::vector<RaycastHit>{};
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              int layerMask, QueryTriggerInteraction triggers,
                                              const Object* ignore) {
    auto* w = World("SphereCast");
    if (!w) return std::nullopt;
    return First(w->CastQuery(Sphere(radius), origin, Quat::Identity(), direction, maxDistance, layerMask,
                              triggers, false, ignore));
}

std::optional<RaycastHit> Physics::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers, const Object* ignore) {
    auto* w = World("CapsuleCast");
    if (!w) return std::nullopt;
    CapsulePose c = Capsule(point1, point2, radius);
    return First(w->CastQuery(c.shape, c.center, c.rotation, direction, maxDistance, layerMask, triggers,
                              false, ignore));
}

std::vector<RaycastHit> Physics::CapsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers, const Object* ignore) {
    auto* w = World("CapsuleCastAll");
    if (!w) return {};
    CapsulePose c = Capsule(point1, point2, radius);
    return w->CastQuery(c.shape, c.center, c.rotation, direction, maxDistance, layerMask, triggers, true,
                        ignore);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers, const Object* ignore) {
    auto* w = World("OverlapSphere");
    return w ? w->OverlapQuery(Sphere(radius), center, Quat::Identity(), layerMask, triggers, ignore)
             : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, int layerMask,
                                           QueryTriggerInteraction triggers, const Object* ignore) {
    auto* w = World("OverlapBox");
    if (!w) return {};
    ColliderShape box;
    box.kind = ColliderShape::Kind::Box;
    // The shape stores full edge lengths, so half extents of (1, 2, 3) become a size of (2, 4, 6).
    box.size = halfExtents * 2.0f;
    return w->OverlapQuery(box, center, rotation, layerMask, triggers, ignore);
}

std::vector<Collider*> Physics::OverlapBounds(const Bounds& box, int layerMask, QueryTriggerInteraction triggers,
                                              const Object* ignore) {
    auto* w = World("OverlapBounds");
    if (!w) return {};
    // The box goes in as it is, with no shape or rotation, because this query compares bounding
    // boxes only.
    return w->BoundsQuery(box, layerMask, triggers, ignore);
}

std::vector<Collider*> Physics::OverlapCapsule(Vec3 point1, Vec3 point2, float radius, int layerMask,
                                               QueryTriggerInteraction triggers, const Object* ignore) {
    auto* w = World("OverlapCapsule");
    if (!w) return {};
    CapsulePose c = Capsule(point1, point2, radius);
    return w->OverlapQuery(c.shape, c.center, c.rotation, layerMask, triggers, ignore);
}

std::vector<Penetration> Physics::ComputeCapsulePenetrations(Vec3 point1, Vec3 point2, float radius,
                                                             int layerMask, const Object* ignore) {
    auto* w = World("ComputeCapsulePenetrations");
    if (!w) return {};
    CapsulePose c = Capsule(point1, point2, radius);
    // There is no trigger argument here: the world's penetration query leaves triggers out.
    return w->PenetrationQuery(c.shape, c.center, c.rotation, layerMask, ignore);
}

Vec3 Physics::Gravity() {
    auto* w = PhysicsWorld::Current();
    // Without a world this answers with the default pull along negative y and logs nothing, so
    // code may ask before the engine runs.
    return w ? w->gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 gravity) {
    if (auto* w = World("SetGravity")) w->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    auto* w = PhysicsWorld::Current();
    // The fallback matches the setting of a new world.
    return w ? w->QueriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (auto* w = World("SetQueriesHitTriggers")) w->SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (auto* w = World("IgnoreLayerCollision")) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    auto* w = PhysicsWorld::Current();
    // Without a world no pair of layers counts as ignored.
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() {
    if (auto* w = World("SyncTransforms")) w->SyncTransforms();
}

}  // namespace fw
