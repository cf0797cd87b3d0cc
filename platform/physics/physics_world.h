#pragma once
// The physics step of the engine: keeps a Bullet world in step with the scene's colliders and rigid bodies,
// steps it once per fixed step, writes dynamic bodies back to their objects and dispatches trigger and
// collision callbacks. Bullet stays inside platform/physics; everything here speaks the engine's types.
//
// Each fixed step, after the components' FixedUpdate:
//   1. Sync: colliders and bodies added, removed, reparented or reshaped since the last step are rebuilt;
//      static colliders and kinematic bodies take their object's transform; a dynamic body whose object was
//      moved by game code is moved there; pending forces, velocities and MovePosition calls are applied.
//   2. Bullet steps once by the fixed step.
//   3. Dynamic bodies write their pose and velocity back.
//   4. Contacts are read from Bullet's contact manifolds: collision enter for pairs that start touching,
//      trigger enter, stay (every later step) and exit for overlaps with a trigger.
// A trigger pair needs a rigid body (dynamic or kinematic) on at least one side, so static colliders never
// report against static triggers. A collider that is disabled, destroyed or deactivated leaves the world at
// once, and the triggers it was in get their exit then (or at the end of the running dispatch).
//   5. Triggers on dynamic bodies are tested where the step left the body; a continuous body also enters
//      every trigger its shape swept through between its pose before the step and after it.
//   6. Collision exit for pairs that stopped touching. Each kind of callback goes out in the order the
//      colliders first joined the world.
// Between fixed steps an interpolated body's object is shown between its last two stepped poses (from the
// per-frame update on); the next step starts again from the stepped pose unless game code moved it.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace fw {

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The live engine's physics world, or nullptr when there is none.
    static PhysicsWorld* Current();

    void OnFrameBegin() override;
    void OnFixedStep(float dt) override;
    void OnUpdate() override;
    // Gravity, the layer matrix and whether queries hit triggers go back to their defaults, so one scene's
    // settings never carry into the next.
    void OnSceneUnloaded() override;

    // Queries (see Physics). A query shape is given in world space: its centre and rotation.
    std::vector<RaycastHit> RayQuery(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers, bool all, const Object* ignore);
    std::vector<RaycastHit> CastQuery(const ColliderShape& shape, Vec3 position, Quat rotation,
                                      Vec3 direction, float maxDistance, int layerMask,
                                      QueryTriggerInteraction triggers, bool all, const Object* ignore);
    std::vector<Collider*> OverlapQuery(const ColliderShape& shape, Vec3 position, Quat rotation,
                                        int layerMask, QueryTriggerInteraction triggers,
                                        const Object* ignore);
    std::vector<Collider*> BoundsQuery(const Bounds& box, int layerMask, QueryTriggerInteraction triggers,
                                       const Object* ignore);
    std::vector<Penetration> PenetrationQuery(const ColliderShape& shape, Vec3 position, Quat rotation,
                                              int layerMask, const Object* ignore);

    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    void SyncTransforms();

    // What the world holds now (tests and the benchmark read these).
    int ColliderCount() const;
    int BodyCount() const;
    int TriggerPairCount() const;
    int ContactPairCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);

public:
    // The Bullet side, defined inside platform/physics only.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw
