#pragma once
// Inside the physics world: the Bullet objects behind each collider and rigid body, the filters that decide
// which pairs Bullet looks at, and the trigger and contact bookkeeping. Only platform/physics sources include
// this header; nothing outside sees Bullet.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace fw::detail {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Broadphase groups. Each Bullet object is in one; the masks say which groups it pairs with, so Bullet never
// even looks at pairs that cannot matter (static against static, kinematic against static).
enum Group : int {
    kGroupStatic = 1 << 0,       // solid collider without a body
    kGroupDynamic = 1 << 1,      // dynamic body
    kGroupKinematic = 1 << 2,    // kinematic body
    kGroupTrigger = 1 << 3,      // trigger without a body
    kGroupBodyTrigger = 1 << 4,  // trigger that moves with a body
    kGroupQuery = 1 << 5,        // ray casts, shape casts, overlaps
};
int MaskFor(int group);

// An object's world position, rotation and scale, composed the same way every time so that comparing two
// readings tells exactly whether game code moved it.
struct Pose {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    bool SameRigid(const Pose& o) const { return position == o.position && rotation == o.rotation; }
};
Pose WorldPose(const Transform& t);
btTransform ToBt(const Pose& p);

struct BodySlot;

// What a Bullet object's user pointer points at.
struct Slot {
    bool isBody = false;
};

struct ColliderSlot : Slot {
    Collider* collider = nullptr;
    size_t index = 0;  // in Impl::colliders
    // The live body this collider moves with (nullptr: static). Solid colliders are children of its compound
    // shape; triggers stay objects of their own that follow the collider's object.
    BodySlot* body = nullptr;
    bool placed = false;    // in Bullet as it should be
    ColliderShape shape{};  // as built
    Vec3 scale{};           // object scale it was built at
    bool trigger = false;   // as built
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // triggers and static colliders
    int group = 0;
    int childIndex = -1;          // in the body's compound, or -1
    btTransform childTransform;   // as placed in the compound
    Pose pose{};                  // the collider object's world pose as last synced
    std::vector<HandleId> chain;  // handles of the object's ancestors, to notice reparenting
    uint64_t attachEpoch = 0;
    bool warnedBadShape = false;
    float friction = -1, bounciness = -1;  // as applied to the Bullet object
};

struct BodySlot : Slot {
    BodySlot() { isBody = true; }
    Rigidbody* rb = nullptr;
    size_t index = 0;  // in Impl::bodies
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> children;  // mirrors the compound's children, in order
    // A body of one collider centred on it uses that collider's shape itself: Bullet sweeps only convex
    // shapes for continuous collision, never compounds.
    bool direct = false;
    btCollisionShape* shape() const { return direct ? children.front()->btShape.get() : compound.get(); }
    bool rebuild = true;  // compound or kind must be rebuilt at the next sync
    bool kinematic = false;
    // Properties as applied to Bullet.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    bool propsValid = false;
    bool warnedMass = false;
    Pose pose{};             // the body object's world pose as last synced or written
    bool sweepMove = false;  // the next kinematic move came from MovePosition: never a teleport
    Vec3 stepVelocity{};     // linear velocity going into the last step (kinematic: during it)
    btTransform beforeStep;  // where a continuous body stood going into the last step
    // Interpolated bodies: the poses the last two steps left, and the pose shown in between (if any).
    Pose previousStep{}, lastStep{};
    bool shown = false;
    Vec3 shownPosition{};
    Quat shownRotation{};
};

struct PairKey {
    const Collider* a = nullptr;  // the one that joined the world first
    const Collider* b = nullptr;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        auto x = reinterpret_cast<uintptr_t>(k.a), y = reinterpret_cast<uintptr_t>(k.b);
        return size_t(x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull + (x << 6) + (x >> 2)));
    }
};
inline PairKey MakeKey(const Collider* x, const Collider* y) {
    return x->registrationOrder() < y->registrationOrder() ? PairKey{x, y} : PairKey{y, x};
}
// Callbacks of one step go out in the order the colliders joined the world, never by heap address, so a
// seeded run replays the same.
inline bool KeyBefore(const PairKey& l, const PairKey& r) {
    if (l.a->registrationOrder() != r.a->registrationOrder())
        return l.a->registrationOrder() < r.a->registrationOrder();
    return l.b->registrationOrder() < r.b->registrationOrder();
}

// One side of a trigger event: the collider and, when its body sits on another object, that object too.
struct TriggerSide {
    Collider* collider = nullptr;
    Ref<Object> bodyObject;
};
struct TriggerEvent {
    enum class Kind { Enter, Stay, Exit } kind = Kind::Enter;
    TriggerSide a, b;
    PairKey key;
};
struct ContactEvent {
    PairKey key;
    Collider* a = nullptr;  // key.a
    Collider* b = nullptr;
    float minDistance = 1e30f;
    Vec3 impulseOnA{};
    std::vector<ContactPoint> pointsForA;  // normals pointing towards a
};

// Which layer pairs the game asked never to collide.
struct LayerMatrix {
    std::array<uint32_t, 32> ignore{};  // bit j of ignore[i]: layers i and j do not collide
    bool Ignored(int a, int b) const {
        if (a < 0 || a >= 32) a = 0;
        if (b < 0 || b >= 32) b = 0;
        return (ignore[size_t(a)] >> b) & 1u;
    }
};

// Decides which pairs the broadphase keeps: the group masks, never two parts of one body, and the layer
// pairs the game asked to ignore.
struct PairFilter : btOverlapFilterCallback {
    const LayerMatrix* layers = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// The layer a Bullet object stands for: its collider's object, or its body's object.
int LayerOf(const Slot* s);
BodySlot* BodyOf(const Slot* s);

}  // namespace fw::detail

namespace fw {

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    detail::PairFilter filter;
    detail::LayerMatrix layers;
    Vec3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;

    std::vector<std::unique_ptr<detail::ColliderSlot>> colliders;
    std::vector<std::unique_ptr<detail::BodySlot>> bodies;
    uint64_t attachEpoch = 1;  // bumped whenever a body comes or goes
    bool dirty = true;         // something was added or removed since the last sync

    std::unordered_set<detail::PairKey, detail::PairKeyHash> triggerPairs;  // overlapping now
    std::unordered_set<detail::PairKey, detail::PairKeyHash> contactPairs;  // touching now
    std::vector<detail::TriggerEvent> pendingExits;
    std::vector<detail::PairKey> pendingContactExits;
    int dispatching = 0;
    uint64_t nextOrder = 1;

    // Scratch, kept to avoid allocating every step.
    std::unordered_map<detail::PairKey, float, detail::PairKeyHash> triggerNow;
    std::unordered_map<detail::PairKey, detail::ContactEvent, detail::PairKeyHash> contactNow;

    // ---- sync (physics_world.cpp)
    void Sync(bool stepping);
    void SyncIfDirty() {
        if (dirty) Sync(false);
    }
    void SyncCollider(detail::ColliderSlot& s);
    void SyncBody(detail::BodySlot& b, bool stepping);
    void Place(detail::ColliderSlot& s, const detail::Pose& p);
    void Unplace(detail::ColliderSlot& s);
    void RemoveChild(detail::BodySlot& b, detail::ColliderSlot& s);
    void RebuildBody(detail::BodySlot& b);
    void ApplyBodyProperties(detail::BodySlot& b, bool force);
    void ApplyBodyInputs(detail::BodySlot& b);
    void WakeBodiesAround(const btCollisionObject& o);
    btTransform ColliderWorldTransform(const detail::ColliderSlot& s, const detail::Pose& p) const;
    btTransform ChildTransform(const detail::ColliderSlot& s, const detail::Pose& colliderPose,
                               const detail::Pose& bodyPose) const;
    std::unique_ptr<btCollisionShape> BuildShape(detail::ColliderSlot& s);
    detail::BodySlot* FindBody(const Collider& c) const;

    void RegisterCollider(Collider& c);
    void UnregisterCollider(detail::ColliderSlot& s);
    void RegisterBody(Rigidbody& rb);
    void UnregisterBody(detail::BodySlot& b);

    // ---- step and events (physics_world.cpp)
    void Step(float dt);
    void WriteBack();
    void GatherAndDispatch();
    detail::TriggerSide SideOf(Collider* c) const;
    void DispatchTrigger(const detail::TriggerEvent& e);
    void DispatchContact(const detail::ContactEvent& e);
    void FlushExits();
    void DropPairsOf(const Collider* c);
    void DispatchContactExit(const detail::PairKey& key);
    void ApplyMaterial(detail::ColliderSlot& s);
    // Triggers on dynamic bodies move to where the step left their body.
    void FollowBodyTriggers();
    // Adds to triggerNow the triggers each continuous body crossed during the step.
    void SweepContinuousBodies();
    void HideInterpolation();
    void ShowInterpolation(float alpha);
    void ResetSettings();
    void Refilter();
    float interpolationAlpha = 1;

    // ---- queries (physics_queries.cpp)
    Collider* Resolve(const btCollisionObject* o, int childIndex) const;
    bool Accepts(const Collider* c, int layerMask, bool hitTriggers, const Object* ignore) const;
    bool HitsTriggers(QueryTriggerInteraction q) const;
    RaycastHit MakeHit(Collider* c, float distance, Vec3 point, Vec3 normal) const;
};

}  // namespace fw
