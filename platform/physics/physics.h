#pragma once
// Questions to the physics world: ray casts, shape casts and overlaps filtered by layer mask, plus the
// world's settings (gravity, whether queries hit triggers, which layers never collide). Queries see the
// colliders as of the last fixed step, plus any added or removed since; SyncTransforms() brings every
// moved object in at once.
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/camera.h"
#include "platform/physics/bounds.h"
#include "platform/physics/layer_mask.h"

namespace fw {

class Collider;
class Object;
class Rigidbody;

// Whether a query hits triggers: the world's setting (hit by default), or always, or never.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or nullptr
    Object* object = nullptr;        // the collider's object
    Vec3 point{};                    // where the ray (or the cast shape) touched
    Vec3 normal{};                   // surface normal there, unit
    float distance = 0;              // along the ray or cast from its origin
};

// How far a capsule has to move to come out of one collider.
struct Penetration {
    Collider* collider = nullptr;
    Vec3 direction{};  // unit
    float distance = 0;
};

// Every query can skip the colliders of one object and everything under it (`ignore`): a character's casts
// leave out its own capsule that way.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Longest query the world runs; longer (or infinite) distances are cut to this.
    static constexpr float kMaxQueryDistance = 100000;

    // The nearest hit along the ray within maxDistance, skipping disabled colliders, inactive objects and
    // layers outside the mask. Rays that start inside a collider do not hit it.
    static std::optional<RaycastHit> Raycast(
        Vec3 origin, Vec3 direction, float maxDistance = Infinity,
        int layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Object* ignore = nullptr);
    static std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Object* ignore = nullptr);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vec3 origin, Vec3 direction, float maxDistance = Infinity,
        int layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Object* ignore = nullptr);
    // A sphere (or capsule between the centres of its end spheres) moved along direction: the nearest
    // collider it would touch and where. Colliders it already overlaps at the start may be reported at
    // distance 0.
    static std::optional<RaycastHit> SphereCast(
        Vec3 origin, float radius, Vec3 direction, float maxDistance = Infinity,
        int layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Object* ignore = nullptr);
    static std::optional<RaycastHit> CapsuleCast(
        Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance = Infinity,
        int layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Object* ignore = nullptr);
    // Every collider the capsule would touch, nearest first (one hit per collider).
    static std::vector<RaycastHit> CapsuleCastAll(
        Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance = Infinity,
        int layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Object* ignore = nullptr);

    // Colliders overlapping a shape right now.
    static std::vector<Collider*> OverlapSphere(
        Vec3 center, float radius, int layerMask = LayerMask::Everything,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Object* ignore = nullptr);
    static std::vector<Collider*> OverlapBox(
        Vec3 center, Vec3 halfExtents, Quat rotation = Quat::Identity(),
        int layerMask = LayerMask::Everything,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Object* ignore = nullptr);
    static std::vector<Collider*> OverlapCapsule(
        Vec3 point1, Vec3 point2, float radius, int layerMask = LayerMask::Everything,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Object* ignore = nullptr);
    // Colliders whose bounding boxes may touch an axis-aligned box, in the order they joined the world. No
    // exact shape test: it can name a collider whose shape stays clear of the box (never the other way
    // round), and costs a fraction of OverlapBox, for watching what is around something.
    static std::vector<Collider*> OverlapBounds(
        const Bounds& box, int layerMask = LayerMask::Everything,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Object* ignore = nullptr);
    // For each solid collider the capsule overlaps, the shortest way out of it.
    static std::vector<Penetration> ComputeCapsulePenetrations(Vec3 point1, Vec3 point2, float radius,
                                                               int layerMask = LayerMask::Everything,
                                                               const Object* ignore = nullptr);

    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
    // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers (true in a new world).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Bodies and colliders on these two layers pass through each other and never report contacts.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Brings every collider and body up to its object's current transform now, instead of at the next step.
    static void SyncTransforms();
};

}  // namespace fw
