// Ray casts, shape casts and overlaps against the Bullet world, answered in the engine's types.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace fw {

using namespace detail;

namespace {

// Guards the queries' inputs: one NaN or infinite component is enough to refuse the whole call
// before it reaches Bullet.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The filter settings of one query, copied into each callback. The impl and ignore pointers are
// borrowed and must outlive the Bullet call.
struct QueryContext {
    const PhysicsWorld::Impl* impl = nullptr;
    int mask = 0;
    bool triggers = true;
    bool all = false;
    const Object* ignore = nullptr;
};

// A null ignore excludes nothing. The test walks up from o, so ignoring a character's root also
// leaves out colliders on the objects below it.
bool Ignored(const Object& o, const Object* ignore) {
    return ignore && o.transform.IsChildOf(ignore->transform);
}

// Cheap rejection by Bullet object before any narrow-phase work: static colliders and triggers by layer and
// trigger flag. Bodies are judged per part once hit.
bool ProxyWanted(const QueryContext& q, const btBroadphaseProxy* proxy) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* s = o ? static_cast<const Slot*>(o->getUserPointer()) : nullptr;
    // Bullet objects without a slot behind them cannot be traced back to a collider, so they are
    // never hit.
    if (!s) return false;
    // Skipped before any narrow-phase work: a character's casts start inside its own capsule, and measuring
    // that overlap costs far more than the cast itself.
    if (s->isBody) return !Ignored(static_cast<const BodySlot*>(s)->rb->object(), q.ignore);
    auto* cs = static_cast<const ColliderSlot*>(s);
    if (cs->trigger && !q.triggers) return false;
    if (Ignored(cs->collider->object(), q.ignore)) return false;
    // Reads the layer from the object itself at query time, so a changed layer counts at once.
    return LayerMask::Contains(q.mask, cs->collider->object().layer);
}

// A hit as Bullet reports it, with the distance still a fraction from 0 to 1 of the query's
// length. RayQuery and CastQuery turn it into a RaycastHit.
struct RawHit {
    Collider* collider = nullptr;
    float fraction = 1;
    Vec3 normal{};
    Vec3 point{};
};

// Overriding needsCollision replaces Bullet's own group and mask test, so ProxyWanted alone
// decides which objects reach the narrow phase. Hits are then filtered again for each collider in
// addSingleResult.
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryContext q;
    std::vector<RawHit> hits;
    explicit RayCallback(const QueryContext& context) : q(context) { m_collisionFilterGroup = kGroupQuery; }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(q, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the index of the child that was hit into
        // m_triangleIndex; -1 stands for no child information. Resolve needs it to find which of a
        // body's colliders was struck.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = q.impl->Resolve(r.m_collisionObject, child);
        // Returning the unchanged fraction lets the ray pass through a rejected collider and still
        // find one behind it.
        if (!q.impl->Accepts(c, q.mask, q.triggers, q.ignore)) return m_closestHitFraction;
        // Bullet may report the normal in the object's own space, and then the object's rotation
        // has to be applied.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The point stays empty because RayQuery computes it from the fraction.
        hits.push_back({c, r.m_hitFraction, FromBt(n).Normalized(), {}});
        // Bullet's hasHit() reads this pointer.
        m_collisionObject = r.m_collisionObject;
        // Lowering the fraction lets Bullet skip whatever lies farther away. When all hits are
        // wanted it stays at 1, so the full length is searched.
        if (!q.all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

// Works like the ray callback, but also keeps the contact point: for a moving shape it lies on the
// surface touched, not on the line of travel.
struct CastCallback : btCollisionWorld::ConvexResultCallback {
    QueryContext q;
    std::vector<RawHit> hits;
    explicit CastCallback(const QueryContext& context) : q(context) { m_collisionFilterGroup = kGroupQuery; }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(q, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = q.impl->Resolve(r.m_hitCollisionObject, child);
        if (!q.impl->Accepts(c, q.mask, q.triggers, q.ignore)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({c, r.m_hitFraction, FromBt(n).Normalized(), FromBt(r.m_hitPointLocal)});
        if (!q.all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

// Collects overlaps for both OverlapQuery and PenetrationQuery, keeping one entry per collider
// however many contact points Bullet reports.
struct ContactCallback : btCollisionWorld::ContactResultCallback {
    QueryContext q;
    const btCollisionObject* self = nullptr;
    std::vector<Penetration> found;  // deepest point per collider
    ContactCallback(const QueryContext& context, const btCollisionObject* query) : q(context), self(query) {
        m_collisionFilterGroup = kGroupQuery;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(q, proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may hand over the pair in either order, so the query's own object is recognised
        // by its address. The child index must come from the other side.
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = q.impl->Resolve(other, selfFirst ? index1 : index0);
        float d = cp.getDistance();
        // A positive distance means a gap, so near misses are dropped, while surfaces that just
        // touch (distance 0) count as overlapping.
        if (d > 0 || !q.impl->Accepts(c, q.mask, q.triggers, q.ignore)) return 0;
        // The normal points from the second object towards the first: out of the other collider when the
        // query shape comes first.
        Vec3 out = FromBt(cp.m_normalWorldOnB);
        if (!selfFirst) out = -out;
        for (Penetration& p : found)
            if (p.collider == c) {
                // Distance is negative inside, so its negation is the depth: contacts at -0.02 and
                // -0.05 on one collider leave a single entry with 0.05.
                if (-d > p.distance) p = {c, out.Normalized(), -d};
                return 0;
            }
        found.push_back({c, out.Normalized(), -d});
        return 0;
    }
};

// A query shape in world units (no object scale).
std::unique_ptr<btConvexShape> QueryShape(const ColliderShape& sh) {
    // Sizes are taken as absolute values and held to at least a millimetre-scale 0.001 so that
    // Bullet never gets a flat or empty shape.
    switch (sh.kind) {
        case ColliderShape::Kind::Box: {
            Vec3 half{std::max(1e-3f, std::fabs(sh.size.x) * 0.5f),
                      std::max(1e-3f, std::fabs(sh.size.y) * 0.5f),
                      std::max(1e-3f, std::fabs(sh.size.z) * 0.5f)};
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin must stay smaller than the thinnest half size. A half size of 0.05 gives
            // 0.025 instead of 0.04.
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(1e-3f, std::fabs(sh.radius)));
        case ColliderShape::Kind::Capsule: {
            float r = std::max(1e-3f, std::fabs(sh.radius));
            // Bullet's capsule height is the distance between the end sphere centres. A height of
            // 2 with radius 0.5 becomes 1, and a height below the diameter becomes 0, a sphere.
            return std::make_unique<btCapsuleShape>(r, std::max(0.0f, std::fabs(sh.height) - 2 * r));
        }
    }
    return nullptr;
}

// Box sizes may be zero or negative because QueryShape corrects them, but a radius must be above
// zero. The value is checked before QueryShape would raise it to its minimum.
bool ValidShape(const ColliderShape& sh) {
    switch (sh.kind) {
        case ColliderShape::Kind::Box:
            return Finite(sh.size);
        case ColliderShape::Kind::Sphere:
            return std::isfinite(sh.radius) && sh.radius > 0;
        case ColliderShape::Kind::Capsule:
            return std::isfinite(sh.radius) && sh.radius > 0 && std::isfinite(sh.height);
    }
    return false;
}

// Even a nearest-only query can collect several hits, because each closer one is appended after
// the last. Hits at 8 and then 5 are sorted to 5, 8 and cut to the 5. The stable sort keeps
// Bullet's order for equal distances.
void SortAndTrim(std::vector<RaycastHit>& hits, bool all) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    if (!all && hits.size() > 1) hits.resize(1);
}

}  // namespace

// An explicit choice by the caller wins; only UseGlobal reads the world's setting.
bool PhysicsWorld::Impl::HitsTriggers(QueryTriggerInteraction q) const {
    switch (q) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return queriesHitTriggers;
}

// Requires a non-null collider, which the callbacks ensure by storing accepted ones only. The body
// comes from the collider's slot, not from a search up the parents, and stays null for a static
// collider.
RaycastHit PhysicsWorld::Impl::MakeHit(Collider* c, float distance, Vec3 point, Vec3 normal) const {
    RaycastHit hit;
    hit.collider = c;
    hit.object = &c->object();
    hit.rigidbody = c->slot_ && c->slot_->body ? c->slot_->body->rb : nullptr;
    hit.normal = normal;
    hit.point = point;
    hit.distance = distance;
    return hit;
}

// The final word on a single collider, applied after Bullet finds something. It repeats the layer,
// trigger and ignore tests because ProxyWanted lets a body through whatever the layers and
// triggers of its parts. A null collider is accepted as input and refused.
bool PhysicsWorld::Impl::Accepts(const Collider* c, int layerMask, bool hitTriggers,
                                 const Object* ignore) const {
    // Destroyed this frame (still in the world until the end of the frame) counts as gone.
    if (!c || !c->slot_ || c->IsDestroyed() || !c->enabled()) return false;
    const Object& o = c->object();
    if (o.IsDestroyed() || !o.activeInHierarchy() || Ignored(o, ignore)) return false;
    if (!LayerMask::Contains(layerMask, o.layer)) return false;
    // Uses the trigger flag held in the world's slot, not the component's isTrigger field.
    return hitTriggers || !c->slot_->trigger;
}

std::vector<RaycastHit> PhysicsWorld::RayQuery(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers, bool all,
                                               const Object* ignore) {
    std::vector<RaycastHit> out;
    // NaN needs its own test because it would slip past the comparison with zero below. Infinity
    // is allowed, since the length is cut afterwards.
    if (!Finite(origin) || !Finite(direction) || direction.SqrLength() < 1e-12f || std::isnan(maxDistance)) {
        Log::Error(
            "Physics.Raycast: the origin and direction must be finite and the direction not zero; no hit");
        return out;
    }
    // A zero or negative distance is a valid question with no hits, so no error is logged.
    if (maxDistance <= 0) return out;
    float length = std::min(maxDistance, Physics::kMaxQueryDistance);
    // Must come before the test, which reads Bullet's objects and not the engine's.
    impl_->SyncIfDirty();
    Vec3 d = direction.Normalized();
    btVector3 from = ToBt(origin), to = ToBt(origin + d * length);
    RayCallback cb({impl_.get(), layerMask, impl_->HitsTriggers(triggers), all, ignore});
    impl_->world.rayTest(from, to, cb);
    // Fractions are relative to the cut length: a hit at 0.2 of a 50 unit ray has distance 10 and
    // lies 10 units along the normalised direction.
    for (const RawHit& h : cb.hits)
        out.push_back(
            impl_->MakeHit(h.collider, h.fraction * length, origin + d * (h.fraction * length), h.normal));
    SortAndTrim(out, all);
    return out;
}

// Sweeps the shape from position to position plus direction times length, with the same rotation
// at both ends, so it slides without turning.
std::vector<RaycastHit> PhysicsWorld::CastQuery(const ColliderShape& shape, Vec3 position, Quat rotation,
                                                Vec3 direction, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers, bool all,
                                                const Object* ignore) {
    std::vector<RaycastHit> out;
    if (!Finite(position) || !Finite(direction) || direction.SqrLength() < 1e-12f ||
        std::isnan(maxDistance) || !ValidShape(shape)) {
        Log::Error(
            "Physics shape cast: the position, direction and size must be finite, the direction not zero and "
            "the radius positive; no hit");
        return out;
    }
    if (maxDistance <= 0) return out;
    float length = std::min(maxDistance, Physics::kMaxQueryDistance);
    impl_->SyncIfDirty();
    auto cast = QueryShape(shape);
    Vec3 d = direction.Normalized();
    btQuaternion q = ToBt(rotation.Normalized());
    btTransform from(q, ToBt(position)), to(q, ToBt(position + d * length));
    CastCallback cb({impl_.get(), layerMask, impl_->HitsTriggers(triggers), all, ignore});
    impl_->world.convexSweepTest(cast.get(), from, to, cb, 0.0f);
    // One hit per collider: the first time the shape touches it.
    std::vector<RawHit> firsts;
    // A collider may be reported more than once. Fractions 0.6 and 0.4 for the same one leave the
    // 0.4 entry, with its own point and normal.
    for (const RawHit& h : cb.hits) {
        auto it = std::find_if(firsts.begin(), firsts.end(),
                               [&](const RawHit& f) { return f.collider == h.collider; });
        if (it == firsts.end())
            firsts.push_back(h);
        else if (h.fraction < it->fraction)
            *it = h;
    }
    for (const RawHit& h : firsts)
        out.push_back(impl_->MakeHit(h.collider, h.fraction * length, h.point, h.normal));
    SortAndTrim(out, all);
    return out;
}

// Returns each collider once, in the order Bullet first reported an accepted contact; the result
// is not sorted.
std::vector<Collider*> PhysicsWorld::OverlapQuery(const ColliderShape& shape, Vec3 position, Quat rotation,
                                                  int layerMask, QueryTriggerInteraction triggers,
                                                  const Object* ignore) {
    std::vector<Collider*> out;
    if (!Finite(position) || !ValidShape(shape)) {
        Log::Error(
            "Physics overlap: the position and size must be finite and the radius positive; nothing found");
        return out;
    }
    impl_->SyncIfDirty();
    auto probeShape = QueryShape(shape);
    // The probe is never added to the world, and exists only for this test. It holds a plain
    // pointer to probeShape, which is declared first so that it is destroyed last.
    btCollisionObject probe;
    probe.setCollisionShape(probeShape.get());
    probe.setWorldTransform(btTransform(ToBt(rotation.Normalized()), ToBt(position)));
    ContactCallback cb({impl_.get(), layerMask, impl_->HitsTriggers(triggers), true, ignore}, &probe);
    impl_->world.contactTest(&probe, cb);
    for (const Penetration& p : cb.found) out.push_back(p.collider);
    return out;
}

// Walks the broadphase tree alone, without building a probe or computing contacts.
std::vector<Collider*> PhysicsWorld::BoundsQuery(const Bounds& box, int layerMask, QueryTriggerInteraction triggers,
                                                 const Object* ignore) {
    std::vector<Collider*> out;
    if (!Finite(box.center) || !Finite(box.extents)) {
        Log::Error("Physics bounds overlap: the box must be finite; nothing found");
        return out;
    }
    impl_->SyncIfDirty();
    struct Callback : btBroadphaseAabbCallback {
        QueryContext q;
        std::vector<Collider*>* out = nullptr;
        void Add(Collider* c) {
            if (q.impl->Accepts(c, q.mask, q.triggers, q.ignore)) out->push_back(c);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            if (!ProxyWanted(q, proxy)) return true;
            // The slot needs no null check here, because ProxyWanted has already refused objects
            // without one.
            auto* s = static_cast<const Slot*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
            if (!s->isBody) {
                Add(static_cast<const ColliderSlot*>(s)->collider);
            } else {
                // A body has a single broadphase box around all its parts, so every accepted part
                // is added, even one that lies away from the queried box.
                for (const ColliderSlot* part : static_cast<const BodySlot*>(s)->children) Add(part->collider);
            }
            // Returning true keeps the walk going; false would end it early.
            return true;
        }
    } cb;
    cb.q = {impl_.get(), layerMask, impl_->HitsTriggers(triggers), true, ignore};
    cb.out = &out;
    Vec3 lo = box.min(), hi = box.max();
    impl_->broadphase.aabbTest(ToBt(lo), ToBt(hi), cb);
    // The tree's order shifts as things move; the world's joining order does not.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->registrationOrder() < b->registrationOrder(); });
    return out;
}

// Reports depth and direction for each collider separately. Moves for several colliders are not
// combined into one.
std::vector<Penetration> PhysicsWorld::PenetrationQuery(const ColliderShape& shape, Vec3 position,
                                                        Quat rotation, int layerMask, const Object* ignore) {
    if (!Finite(position) || !ValidShape(shape)) {
        Log::Error(
            "Physics penetration: the position and size must be finite and the radius positive; nothing "
            "found");
        return {};
    }
    impl_->SyncIfDirty();
    auto probeShape = QueryShape(shape);
    btCollisionObject probe;
    probe.setCollisionShape(probeShape.get());
    probe.setWorldTransform(btTransform(ToBt(rotation.Normalized()), ToBt(position)));
    // The first false leaves triggers out whatever the world's setting, since nothing is pushed
    // out of a trigger.
    ContactCallback cb({impl_.get(), layerMask, false, true, ignore}, &probe);
    impl_->world.contactTest(&probe, cb);
    // The list is a member of cb, not a local variable, so without the explicit move it would be
    // copied.
    return std::move(cb.found);
}

}  // namespace fw
