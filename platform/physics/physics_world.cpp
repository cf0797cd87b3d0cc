/*
 * Runs a Bullet collision world behind the engine's Collider and Rigidbody components. Registering
 * a component only makes a slot for it; Sync later builds or updates the Bullet objects from
 * transforms, shapes and settings. Step syncs, advances Bullet, writes the simulated poses back to
 * the objects and compares the pairs found now with those of the previous step to send enter, stay
 * and exit calls. Bullet objects lead back to their slots through the user pointer. A dispatching
 * counter holds queued exits back until no sync, removal or round of callbacks is under way.
 */
#include "platform/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"

namespace fw {

namespace detail {

// Both sides of a pair must accept each other in PairFilter, so this table has to stay symmetric:
// a group added to one case needs the matching entry in the other. Static and plain trigger groups
// leave each other out, so a trigger without a body does not report static colliders.
int MaskFor(int group) {
    switch (group) {
        case kGroupStatic:
            return kGroupDynamic | kGroupBodyTrigger | kGroupQuery;
        case kGroupDynamic:
            return kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupTrigger | kGroupBodyTrigger |
                   kGroupQuery;
        case kGroupKinematic:
            return kGroupDynamic | kGroupTrigger | kGroupBodyTrigger | kGroupQuery;
        case kGroupTrigger:
            return kGroupDynamic | kGroupKinematic | kGroupBodyTrigger | kGroupQuery;
        case kGroupBodyTrigger:
            return kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupTrigger | kGroupBodyTrigger |
                   kGroupQuery;
        default:
            return ~0;
    }
}

// Climbs to the root by recursion and combines the poses on the way back down. Scale is carried
// per axis, so the shear of a rotated child under an unevenly scaled parent is not represented.
Pose WorldPose(const Transform& t) {
    const Transform* parent = t.Parent();
    if (!parent) return {t.localPosition, t.localRotation.Normalized(), t.localScale};
    Pose p = WorldPose(*parent);
    // Scale first, then rotate, then add the parent's position. An unrotated parent at x = 10 with
    // scale 2 puts a child at local x = 1 at world x = 12. Normalizing keeps rounding from
    // building up along deep hierarchies.
    return {p.position + p.rotation * Vec3::Scale(p.scale, t.localPosition),
            (p.rotation * t.localRotation).Normalized(), Vec3::Scale(p.scale, t.localScale)};
}

btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}

// Gives null for a collider that belongs to no body; callers have to expect that.
BodySlot* BodyOf(const Slot* s) {
    if (s->isBody) return const_cast<BodySlot*>(static_cast<const BodySlot*>(s));
    return static_cast<const ColliderSlot*>(s)->body;
}

// A body answers with the layer of the Rigidbody's own object, so solid colliders on its child
// objects are filtered by the body's layer and not by theirs.
int LayerOf(const Slot* s) {
    if (s->isBody) return static_cast<const BodySlot*>(s)->rb->object().layer;
    return static_cast<const ColliderSlot*>(s)->collider->object().layer;
}

// Bullet asks this before it keeps a broadphase pair. The trigger search after a step and the
// sweep of continuous bodies ask it too, so the three agree on what may meet.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* s0 = o0 ? static_cast<const Slot*>(o0->getUserPointer()) : nullptr;
    auto* s1 = o1 ? static_cast<const Slot*>(o1->getUserPointer()) : nullptr;
    // Without a slot on both sides there is no layer to look up, so the group masks alone decide.
    if (!s0 || !s1) return true;
    // A body's triggers never report against the body itself.
    BodySlot* b0 = BodyOf(s0);
    // The null test matters: two colliders without a body both give null here and must not count
    // as parts of one body.
    if (b0 && b0 == BodyOf(s1)) return false;
    return !layers->Ignored(LayerOf(s0), LayerOf(s1));
}

namespace {
// A kinematic body that jumps further than this in one step was placed, not moved: it must not hit what lies
// in between with the speed of the jump.
constexpr float kKinematicTeleportDistance = 0.5f;
constexpr float kKinematicTeleportDegrees = 45;
// A trigger overlap starts when the shapes interpenetrate and lasts until they are this far apart, so a
// body resting on a trigger's face does not flicker in and out.
constexpr float kTriggerStayDistance = 0.01f;
// Two solid colliders start touching when their contact points are this close.
constexpr float kContactEnterDistance = 0.01f;

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Turns NaN, infinities and negative values into 0, so what comes out can be multiplied and passed
// to Bullet.
float SafeNonNegative(float v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}
}  // namespace

}  // namespace detail

using namespace detail;

// ================================================================ the system

namespace {
// Not an owner. The first world made while no other is current takes this place, and a later one
// does not push it out.
PhysicsWorld* gCurrentWorld = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    if (!gCurrentWorld) gCurrentWorld = this;
}

// Clears the current world without promoting another that may still exist; only a world
// constructed afterwards can become current.
PhysicsWorld::~PhysicsWorld() {
    if (gCurrentWorld == this) gCurrentWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrentWorld;
}

// Takes the blended poses off the objects again, so that transforms read as the last step left
// them until the next OnUpdate.
void PhysicsWorld::OnFrameBegin() {
    impl_->HideInterpolation();
}

void PhysicsWorld::OnFixedStep(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::OnUpdate() {
    if (!engine_) return;
    const TimeState& t = engine_->time();
    // The share of a fixed step that has gathered since the last one: 0.005 s left over with a
    // step of 0.02 s gives 0.25. With no valid step length, 1 shows the last stepped pose
    // unblended.
    float alpha = t.fixedDeltaTime > 0 ? float(t.fixedAccumulator / t.fixedDeltaTime) : 1;
    impl_->ShowInterpolation(std::clamp(alpha, 0.0f, 1.0f));
}

// Restores gravity, the layer matrix and the trigger query flag. Colliders and bodies are not
// removed here; they leave through Unregister.
void PhysicsWorld::OnSceneUnloaded() {
    impl_->ResetSettings();
}

void PhysicsWorld::Register(Collider& c) {
    // 0 means no number has been given yet. A collider that is disabled and registered again keeps
    // its first number.
    if (c.order_ == 0) c.order_ = impl_->nextOrder++;
    impl_->RegisterCollider(c);
}
void PhysicsWorld::Unregister(Collider& c) {
    // The slot is already gone when Sync removed a destroyed collider earlier, so a second
    // Unregister does nothing.
    if (c.slot_) impl_->UnregisterCollider(*c.slot_);
}
void PhysicsWorld::Register(Rigidbody& rb) {
    impl_->RegisterBody(rb);
}
void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (rb.slot_) impl_->UnregisterBody(*rb.slot_);
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}
bool PhysicsWorld::QueriesHitTriggers() const {
    return impl_->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers = hit;
}

// A vector with NaN or infinity is refused as a whole, since it would spread into the velocity and
// position of the bodies it pulls on.
void PhysicsWorld::SetGravity(Vec3 g) {
    if (!Finite(g)) {
        Log::Error("Physics.SetGravity: the gravity must be a finite vector; it stays as it was");
        return;
    }
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->body) {
            // Bodies opt out of Bullet's world gravity in RebuildBody, so the new value reaches
            // them only when ApplyBodyProperties runs again at the next sync. Waking them is
            // needed too, or a sleeping body would stay where it is under the changed gravity.
            b->propsValid = false;
            b->body->activate(true);
        }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The range check also keeps the shifts below defined, since each row of the matrix is a
    // 32-bit mask.
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Log::Error("Physics.IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(layer1) +
                   ", " + std::to_string(layer2) + ")");
        return;
    }
    auto& m = impl_->layers.ignore;
    if (ignore) {
        // The bit is set in both rows so that the lookup gives the same answer in either order.
        // Ignoring layers 3 and 8 sets bit 8 in row 3 and bit 3 in row 8.
        m[size_t(layer1)] |= 1u << layer2;
        m[size_t(layer2)] |= 1u << layer1;
    } else {
        m[size_t(layer1)] &= ~(1u << layer2);
        m[size_t(layer2)] &= ~(1u << layer1);
    }
    impl_->Refilter();
}

void PhysicsWorld::Impl::Refilter() {
    // The broadphase only looks for pairs again when things move: take everything out and put it back so the
    // pairs are decided by the new matrix at once.
    Impl& w = *this;
    // Covers static colliders and triggers. Solid parts of a body have no object of their own and
    // are refiltered with their body in the second loop.
    for (auto& sl : w.colliders)
        if (sl->object && sl->object->getBroadphaseHandle()) {
            w.world.removeCollisionObject(sl->object.get());
            w.world.addCollisionObject(sl->object.get(), sl->group, MaskFor(sl->group));
        }
    for (auto& b : w.bodies)
        if (b->body && b->body->getBroadphaseHandle()) {
            int group = b->kinematic ? kGroupKinematic : kGroupDynamic;
            w.world.removeRigidBody(b->body.get());
            w.world.addRigidBody(b->body.get(), group, MaskFor(group));
            // A body asleep on something it now ignores has to wake up to fall through it.
            b->body->activate(true);
        }
}

void PhysicsWorld::Impl::ResetSettings() {
    // Blended poses come off first, so the objects stand at their stepped poses while the settings
    // change.
    HideInterpolation();
    queriesHitTriggers = true;
    // Compared first, because applying gravity wakes the bodies; a scene that left the default
    // alone should not disturb them.
    if (!(gravity == Vec3{0, -9.81f, 0})) {
        gravity = Vec3{0, -9.81f, 0};
        world.setGravity(ToBt(gravity));
        for (auto& b : bodies)
            if (b->body) {
                b->propsValid = false;
                b->body->activate(true);
            }
    }
    // Refilter takes the objects out of the world and puts them back, so it runs only when some
    // pair of layers was in fact ignored.
    bool anyIgnored = false;
    for (uint32_t row : layers.ignore) anyIgnored |= row != 0;
    if (anyIgnored) {
        layers.ignore = {};
        Refilter();
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // Layers outside 0..31 count as not ignored, and unlike the setter this logs nothing.
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return impl_->layers.Ignored(layer1, layer2);
}

// Brings Bullet up to date with the objects without moving time on. Forces, set velocities and
// MovePosition requests stay pending until the next step.
void PhysicsWorld::SyncTransforms() {
    impl_->Sync(false);
}

int PhysicsWorld::ColliderCount() const {
    return int(impl_->colliders.size());
}
int PhysicsWorld::BodyCount() const {
    return int(impl_->bodies.size());
}
int PhysicsWorld::TriggerPairCount() const {
    return int(impl_->triggerPairs.size());
}
int PhysicsWorld::ContactPairCount() const {
    return int(impl_->contactPairs.size());
}

// ================================================================ registration

namespace {
// Pairs with a trigger get no contact manifold: a manifold keeps its first points while a body sinks deeper
// into the trigger, so it cannot tell when the body comes out. Triggers are tested afresh every step instead.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Returning early leaves the pair in the broadphase cache, which is where GatherAndDispatch
    // later finds it to measure the distance.
    if (!o0->hasContactResponse() || !o1->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Calls fn(collider, convex shape, world transform) for every collider a Bullet object stands for.
template <class Fn>
void ForEachPiece(const btCollisionObject* o, Fn&& fn) {
    auto* s = static_cast<const Slot*>(o->getUserPointer());
    if (!s) return;
    // The casts to btConvexShape here and below hold because BuildShape makes only boxes, spheres
    // and capsules. A new concave kind would break them.
    if (!s->isBody) {
        auto* cs = static_cast<const ColliderSlot*>(s);
        fn(cs->collider, static_cast<const btConvexShape*>(o->getCollisionShape()), o->getWorldTransform());
        return;
    }
    auto* b = static_cast<const BodySlot*>(s);
    // With a single centred collider the body uses that collider's shape itself, so the object's
    // transform is also the transform of the piece.
    if (b->direct) {
        fn(b->children.front()->collider, static_cast<const btConvexShape*>(o->getCollisionShape()),
           o->getWorldTransform());
        return;
    }
    // Relies on children[i] and child i of the compound being the same collider, an order that
    // RebuildBody sets up and RemoveChild keeps.
    for (size_t i = 0; i < b->children.size(); ++i)
        fn(b->children[i]->collider, static_cast<const btConvexShape*>(b->compound->getChildShape(int(i))),
           o->getWorldTransform() * b->compound->getChildTransform(int(i)));
}

// How far apart two convex shapes are, negative when they overlap. Only the distance matters here, so the
// test stops at "overlapping" instead of measuring how deep (which costs several times more).
float ShapeDistance(const btConvexShape* s0, const btTransform& t0, const btConvexShape* s1,
                    const btTransform& t1) {
    btGjkEpaSolver2::sResults r;
    // The solver works on the shapes without their margins (a sphere is its centre, a box shrunk by its
    // margin).
    if (btGjkEpaSolver2::Distance(s0, t0, s1, t1, t1.getOrigin() - t0.getOrigin(), r))
        return r.distance - s0->getMargin() - s1->getMargin();
    // Reached when no separating distance was found, normally because the shapes overlap even
    // without their margins; -1 marks that and is not a depth. Lighter overlaps come from the
    // subtraction above: two spheres of radius 0.5 with centres 0.9 apart give 0.9 - 0.5 - 0.5 =
    // -0.1.
    return -1;
}
}  // namespace

namespace {
// The collider a Bullet object (and, for a body's compound, its child) stands for.
const Collider* PieceCollider(const btCollisionObject* o, int index) {
    auto* s = o ? static_cast<const Slot*>(o->getUserPointer()) : nullptr;
    if (!s) return nullptr;
    if (!s->isBody) return static_cast<const ColliderSlot*>(s)->collider;
    auto* b = static_cast<const BodySlot*>(s);
    if (b->children.empty()) return nullptr;
    // An index outside the list falls through to the first child. That is the right answer for a
    // body that uses its only collider's shape directly, where Bullet has no child index to
    // report.
    if (index >= 0 && index < int(b->children.size())) return b->children[size_t(index)]->collider;
    return b->children.front()->collider;
}

// Every new contact point takes its surface from the two colliders that touch, also when they are parts of
// a compound body: frictions multiply, the larger bounciness wins.
bool CombineSurfaces(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                     const btCollisionObjectWrapper* w1, int, int index1) {
    const Collider* c0 = PieceCollider(w0->getCollisionObject(), index0);
    const Collider* c1 = PieceCollider(w1->getCollisionObject(), index1);
    // When one side has no collider, the friction and restitution that Bullet worked out from the
    // objects stay in place.
    if (!c0 || !c1) return true;
    auto clean = [](float v, float hi) { return std::isfinite(v) ? std::clamp(v, 0.0f, hi) : 0.0f; };
    // Read from the components at the moment the point is made. Frictions 0.5 and 0.6 give 0.3;
    // bounciness 0.2 against 0.8 gives 0.8. Values that are not finite count as 0.
    cp.m_combinedFriction = clean(c0->friction, 10) * clean(c1->friction, 10);
    cp.m_combinedRestitution = std::max(clean(c0->bounciness, 1), clean(c1->bounciness, 1));
    return true;
}
}  // namespace

// Stores the raw values, so SyncCollider can tell a later edit by comparing. A solid part of a
// body has no object to set; its surface comes into play through CombineSurfaces when it touches
// something.
void PhysicsWorld::Impl::ApplyMaterial(ColliderSlot& s) {
    s.friction = s.collider->friction;
    s.bounciness = s.collider->bounciness;
    if (s.object && !s.trigger) {
        s.object->setFriction(std::isfinite(s.friction) ? std::max(0.0f, s.friction) : 0.0f);
        s.object->setRestitution(std::isfinite(s.bounciness) ? std::clamp(s.bounciness, 0.0f, 1.0f) : 0.0f);
    }
}

PhysicsWorld::Impl::Impl() {
    // This callback is a Bullet global, so it applies to the whole process and not just to this
    // world. Bullet calls it only for objects flagged with CF_CUSTOM_MATERIAL_CALLBACK, which
    // Place and RebuildBody set on solid ones.
    gContactAddedCallback = &CombineSurfaces;
    // Bullet keeps raw pointers to the filter, and the filter to the layer matrix, so neither may
    // move or go away while the world is in use.
    filter.layers = &layers;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&NearCallback);
    world.setGravity(ToBt(gravity));
    // Static colliders are left asleep: their boxes only change when we move them.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Components leave before the engine's systems go, so this is normally empty; whatever is left must be
    // out of the Bullet world before it is freed.
    for (auto& s : colliders)
        if (s->object && s->object->getBroadphaseHandle()) world.removeCollisionObject(s->object.get());
    for (auto& b : bodies)
        if (b->body && b->body->getBroadphaseHandle()) world.removeRigidBody(b->body.get());
}

// Creates the bookkeeping only. The body it belongs to, its shape and its Bullet object are worked
// out by the next sync, so a collider takes part in nothing before that.
void PhysicsWorld::Impl::RegisterCollider(Collider& c) {
    if (c.slot_) return;
    auto s = std::make_unique<ColliderSlot>();
    s->collider = &c;
    // The index equals the slot's place in the vector, so removal needs no search. Slots are held
    // by pointer, which keeps slot_ and Bullet's user pointers valid when the vector grows.
    s->index = colliders.size();
    c.slot_ = s.get();
    colliders.push_back(std::move(s));
    dirty = true;
}

// Ends the collider's pairs, takes it out of Bullet and frees the slot, then sends the exits. If a
// sync or a dispatch is already running, the counter is still above zero at the end and the exits
// wait for that caller.
void PhysicsWorld::Impl::UnregisterCollider(ColliderSlot& s) {
    Collider* c = s.collider;
    ++dispatching;
    // Must come while the slot still exists: the exit events look up the collider's body through
    // it.
    DropPairsOf(c);
    Unplace(s);
    size_t i = s.index;
    // Fills the hole with the last slot instead of shifting the rest. With five slots, removing
    // index 1 moves slot 4 there and sets its index to 1. The test avoids moving the last slot
    // onto itself.
    if (i + 1 != colliders.size()) {
        colliders[i] = std::move(colliders.back());
        colliders[i]->index = i;
    }
    colliders.pop_back();
    c->slot_ = nullptr;
    --dispatching;
    FlushExits();
}

void PhysicsWorld::Impl::RegisterBody(Rigidbody& rb) {
    if (rb.slot_) return;
    auto b = std::make_unique<BodySlot>();
    b->rb = &rb;
    b->index = bodies.size();
    rb.slot_ = b.get();
    bodies.push_back(std::move(b));
    // The new body may sit between a collider and the body it belonged to so far. A changed epoch
    // makes each collider search its ancestors again at the next sync.
    ++attachEpoch;
    dirty = true;
}

// Detaches the body's colliders without ending their trigger and contact pairs; the comparison
// after the next step decides which of those still hold.
void PhysicsWorld::Impl::UnregisterBody(BodySlot& b) {
    Rigidbody* rb = b.rb;
    if (b.body && b.body->getBroadphaseHandle()) {
        // Done before removal, while the body's transform and shape still tell where its
        // neighbours are. Whatever rested on it has to wake up and fall.
        WakeBodiesAround(*b.body);
        world.removeRigidBody(b.body.get());
    }
    // Its colliders become static (or join a body further up) at the next sync.
    for (auto& s : colliders) {
        if (s->body != &b) continue;
        // Only triggers of the body get here with an object of their own. They are dropped too,
        // because their group depends on whether they have a body.
        if (s->object && s->object->getBroadphaseHandle()) world.removeCollisionObject(s->object.get());
        s->object.reset();
        s->childIndex = -1;
        s->placed = false;
        s->body = nullptr;
    }
    b.children.clear();
    // The Bullet body points at the compound or at a child's shape, so it is freed before them.
    // The child shapes belong to the collider slots and live on.
    b.body.reset();
    b.compound.reset();
    size_t i = b.index;
    if (i + 1 != bodies.size()) {
        bodies[i] = std::move(bodies.back());
        bodies[i]->index = i;
    }
    bodies.pop_back();
    rb->slot_ = nullptr;
    ++attachEpoch;
    dirty = true;
}

// ================================================================ sync

BodySlot* PhysicsWorld::Impl::FindBody(const Collider& c) const {
    // Starts at the collider's own object, so the nearest body wins: a collider under a wheel with
    // its own Rigidbody belongs to the wheel and not to the car above. Bodies that are
    // unregistered or destroyed are passed over.
    for (const Object* o = &c.object(); o;
         o = o->transform.Parent() ? &o->transform.Parent()->object() : nullptr)
        for (auto& comp : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_ && !rb->IsDestroyed())
                return rb->slot_;
    return nullptr;
}

namespace {
// Records the object's ancestors; true when they differ from what was recorded.
bool UpdateChain(std::vector<HandleId>& chain, const Object& o) {
    // The list runs from the nearest parent to the root. Comparing it on each sync is how a
    // reparented collider is noticed without the transforms having to report the change.
    bool changed = false;
    size_t n = 0;
    for (const Transform* t = o.transform.Parent(); t; t = t->Parent(), ++n) {
        HandleId h = t->object().Handle();
        if (n >= chain.size()) {
            chain.push_back(h);
            changed = true;
        } else if (!(chain[n] == h)) {
            chain[n] = h;
            changed = true;
        }
    }
    // Fewer ancestors than before: a recorded A, B that is now only A matches at the first entry
    // and shows its change here.
    if (chain.size() != n) {
        chain.resize(n);
        changed = true;
    }
    return changed;
}
}  // namespace

// Applies the scale to the dimensions, so Bullet sees unscaled shapes of the final size. Mirroring
// is dropped by taking absolute values. Bad input still gives a usable shape, and the error is
// logged once per slot.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::BuildShape(ColliderSlot& s) {
    const ColliderShape& sh = s.shape;
    Vec3 sc{std::fabs(s.scale.x), std::fabs(s.scale.y), std::fabs(s.scale.z)};
    bool bad = !Finite(sc);
    auto size = [&](float v) {
        // A negative size is reported but its magnitude is used, so -2 builds as 2. NaN and
        // infinity become 0 and end up at the smallest size.
        if (!std::isfinite(v) || v < 0) bad = true;
        return SafeNonNegative(std::fabs(v));
    };
    // Degenerate shapes confuse the collision algorithms; the smallest shape is a millimetre.
    constexpr float kMin = 1e-3f;
    std::unique_ptr<btCollisionShape> out;
    switch (sh.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half extents: a size of 2 with a scale of 3 gives 3.
            Vec3 half{std::max(kMin, size(sh.size.x) * SafeNonNegative(sc.x) * 0.5f),
                      std::max(kMin, size(sh.size.y) * SafeNonNegative(sc.y) * 0.5f),
                      std::max(kMin, size(sh.size.z) * SafeNonNegative(sc.z) * 0.5f)};
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin lies inside the box; thin boxes need a thinner one or their faces move inwards.
            float smallest = std::min({half.x, half.y, half.z});
            // A box with half size 0.5 keeps a margin of 0.04, while a plate with half thickness
            // 0.02 gets 0.01.
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            out = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 under
            // scale (1, 2, 3) becomes 1.5.
            float s3 = std::max({SafeNonNegative(sc.x), SafeNonNegative(sc.y), SafeNonNegative(sc.z)});
            out = std::make_unique<btSphereShape>(std::max(kMin, size(sh.radius) * s3));
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = sh.direction;
            if (axis < 0 || axis > 2) {
                bad = true;
                axis = 1;
            }
            float along = SafeNonNegative(sc[axis]);
            // The two axes other than the capsule's own: for axis 1 these are 2 and 0. The larger
            // scale widens the radius, as for the sphere.
            float across = std::max(SafeNonNegative(sc[(axis + 1) % 3]), SafeNonNegative(sc[(axis + 2) % 3]));
            float r = std::max(kMin, size(sh.radius) * across);
            // The collider's height includes both round ends, while Bullet wants the straight part
            // alone. Height 2 with radius 0.5 leaves 1; height 0.6 with the same radius would be
            // negative, so it becomes 0 and the capsule is a sphere.
            float cylinder = std::max(0.0f, size(sh.height) * along - 2 * r);
            if (axis == 0)
                out = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2)
                out = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else
                out = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
    }
    // The centre does not enter the shape. The two transform functions below replace a centre that
    // is not finite with zero.
    if (bad || !Finite(sh.center)) {
        if (!s.warnedBadShape)
            Log::Error(
                "Collider on '" + s.collider->object().name +
                "' has a negative, infinite or invalid size, centre or axis; it is built from the nearest "
                "valid values");
        s.warnedBadShape = true;
    }
    return out;
}

// Used for colliders with a Bullet object of their own. Bullet shapes are centred on their origin,
// so the collider's centre goes into the transform, scaled and rotated with its object.
btTransform PhysicsWorld::Impl::ColliderWorldTransform(const ColliderSlot& s, const Pose& p) const {
    Vec3 center = Finite(s.shape.center) ? s.shape.center : Vec3{};
    return btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * Vec3::Scale(p.scale, center)));
}

// Where a collider sits inside its body's compound. Both poses are in world space, so it works at
// any depth below the body, and the scale has already gone into the shape and the centre.
btTransform PhysicsWorld::Impl::ChildTransform(const ColliderSlot& s, const Pose& cp, const Pose& bp) const {
    Vec3 center = Finite(s.shape.center) ? s.shape.center : Vec3{};
    Vec3 worldCenter = cp.position + cp.rotation * Vec3::Scale(cp.scale, center);
    // Undoes the body's rotation after subtracting its position. For an unrotated body at x = 5
    // and a collider centred at x = 7, the child lies at x = 2.
    Quat inv = bp.rotation.Inverse();
    return btTransform(ToBt((inv * cp.rotation).Normalized()), ToBt(inv * (worldCenter - bp.position)));
}

namespace {
// The upcast gives null for plain collision objects, so static colliders and triggers are skipped.
// Returning true keeps the search going to the next overlap.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* body = btRigidBody::upcast(o); body && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }
};
}  // namespace

void PhysicsWorld::Impl::WakeBodiesAround(const btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // Resting bodies may sit a small gap away from the surface, so the box is widened by 5 cm on
    // each side to reach them.
    btVector3 pad(0.05f, 0.05f, 0.05f);
    WakeCallback cb;
    broadphase.aabbTest(lo - pad, hi + pad, cb);
}

// Expects shape, trigger, scale and body to be set in the slot already and the previous objects to
// be gone. A solid part of a body only gets its shape here; a trigger or a collider without a body
// gets its own object in the world.
void PhysicsWorld::Impl::Place(ColliderSlot& s, const Pose& p) {
    s.btShape = BuildShape(s);
    s.pose = p;
    s.placed = true;
    if (s.body && !s.trigger) {
        // Joins its body's compound shape when the body is rebuilt later in this sync.
        s.body->rebuild = true;
        s.childIndex = -1;
        return;
    }
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(s.btShape.get());
    // The cast to Slot* is needed because a void pointer must be read back as the type it was
    // stored from, and the readers cast it to Slot.
    o->setUserPointer(static_cast<Slot*>(&s));
    o->setWorldTransform(ColliderWorldTransform(s, p));
    // Triggers on moving bodies are static for Bullet as well; SyncCollider and FollowBodyTriggers
    // move them by hand.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o->setCollisionFlags(flags);
    s.group = s.trigger ? (s.body ? kGroupBodyTrigger : kGroupTrigger) : kGroupStatic;
    world.addCollisionObject(o.get(), s.group, MaskFor(s.group));
    if (s.trigger) {
        // Triggers keep being tested against sleeping bodies, so an exit is never missed.
        o->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Sleeping objects are left out of Bullet's box updates, so whoever moves one must call
        // updateSingleAabb. Bodies nearby wake up because the new collider may touch or overlap
        // them.
        o->forceActivationState(ISLAND_SLEEPING);
        WakeBodiesAround(*o);
    }
    s.object = std::move(o);
    // Runs after the object has been handed to the slot, since ApplyMaterial writes to s.object.
    ApplyMaterial(s);
}

// Undoes Place and may be called on a slot that was not placed. The object and the compound hold
// raw pointers to the shape, so both let go of it before it is freed.
void PhysicsWorld::Impl::Unplace(ColliderSlot& s) {
    if (s.object) {
        if (s.object->getBroadphaseHandle()) {
            // Bodies resting on a static collider that goes away must fall.
            if (!s.trigger) WakeBodiesAround(*s.object);
            world.removeCollisionObject(s.object.get());
        }
        s.object.reset();
    }
    if (s.childIndex >= 0 && s.body) RemoveChild(*s.body, s);
    s.btShape.reset();
    s.placed = false;
}

// Takes one collider out of its body ahead of the rebuild. The shape is about to be freed by the
// caller, so this cannot wait for RebuildBody.
void PhysicsWorld::Impl::RemoveChild(BodySlot& b, ColliderSlot& s) {
    int i = s.childIndex;
    s.childIndex = -1;
    if (!b.compound || i < 0 || i >= int(b.children.size())) return;
    if (b.direct) {
        // The body was made of this collider's shape alone: it leaves the world until it is rebuilt.
        if (b.body && b.body->getBroadphaseHandle()) {
            WakeBodiesAround(*b.body);
            world.removeRigidBody(b.body.get());
        }
        b.body->setCollisionShape(b.compound.get());
        b.direct = false;
        b.children.clear();
        b.rebuild = true;
        return;
    }
    // The compound swaps its last child into the hole; mirror that.
    b.compound->removeChildShapeByIndex(i);
    b.compound->recalculateLocalAabb();
    // Removing index 1 from A, B, C, D leaves A, D, C, and D's childIndex becomes 1. When the last
    // child itself is removed nothing has moved, which the size test below catches.
    b.children[size_t(i)] = b.children.back();
    b.children.pop_back();
    if (i < int(b.children.size())) b.children[size_t(i)]->childIndex = i;
    // The inertia and the choice between a direct shape and a compound depend on the remaining
    // children, so the body is still made anew by SyncBody.
    b.rebuild = true;
    if (b.body && b.body->getBroadphaseHandle()) {
        // Cached contact algorithms refer to the old children.
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
        world.updateSingleAabb(b.body.get());
        b.body->activate(true);
    }
}

// Makes a new Bullet body from the slots that name this one. The colliders must have been synced
// before, because their shapes and poses are read from the slots as they stand.
void PhysicsWorld::Impl::RebuildBody(BodySlot& b) {
    Rigidbody& rb = *b.rb;
    Pose bp = WorldPose(rb.transform());
    // Velocity carries over only when the body was dynamic and stays so. A switch to or from
    // kinematic starts from zero.
    bool keepVelocity = b.body && !b.kinematic && !rb.isKinematic;
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    if (keepVelocity) {
        lin = b.body->getLinearVelocity();
        ang = b.body->getAngularVelocity();
    }
    // The old body has to be out of the world before the assignment further down frees it.
    if (b.body && b.body->getBroadphaseHandle()) world.removeRigidBody(b.body.get());

    auto compound = std::make_unique<btCompoundShape>(true, 1);
    b.children.clear();
    for (auto& s : colliders) {
        if (s->body != &b || !s->placed || s->trigger || !s->btShape) continue;
        // The position in children and in the compound must match, since contact points name a
        // child by this number.
        s->childIndex = int(b.children.size());
        s->childTransform = ChildTransform(*s, s->pose, bp);
        compound->addChildShape(s->childTransform, s->btShape.get());
        b.children.push_back(s.get());
    }
    b.direct = false;
    if (b.children.size() == 1) {
        const btTransform& t = b.children.front()->childTransform;
        // A lone collider counts as centred when it lies within a millionth of a unit of the
        // body's origin and is not turned. The absolute value is taken because a quaternion and
        // its negative are the same rotation, so w may be 1 or -1.
        b.direct = t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(t.getRotation().w()) - 1) < 1e-6f;
    }
    b.kinematic = rb.isKinematic;
    btCollisionShape* shape = b.direct ? b.children.front()->btShape.get() : compound.get();
    // The mass of 1 only makes the body dynamic; ApplyBodyProperties puts in the real mass and
    // inertia below. A mass of 0 is what Bullet expects of a kinematic body.
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0.0f : 1.0f, nullptr, shape);
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(static_cast<Slot*>(&b));
    // Without this flag addRigidBody would overwrite the body's gravity with the world's, and
    // useGravity would have no effect.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (b.kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet derives a kinematic body's velocity from its movement only while the body is not
        // asleep.
        body->forceActivationState(DISABLE_DEACTIVATION);
    }
    body->setCenterOfMassTransform(ToBt(bp));
    b.body = std::move(body);
    b.compound = std::move(compound);
    b.propsValid = false;
    // Forced, because the new Bullet body holds none of the properties the slot remembers.
    ApplyBodyProperties(b, true);
    if (keepVelocity) {
        b.body->setLinearVelocity(lin);
        b.body->setAngularVelocity(ang);
    }
    int group = b.kinematic ? kGroupKinematic : kGroupDynamic;
    world.addRigidBody(b.body.get(), group, MaskFor(group));
    b.body->activate(true);
    b.pose = bp;
    // Both ends of the interpolation start at the present pose, so the body is not shown sliding
    // in from an older one.
    b.previousStep = b.lastStep = bp;
    b.rebuild = false;
}

// Copies the Rigidbody's settings to Bullet when one differs from what was last applied, or when
// force or a cleared propsValid asks for it. The body must exist.
void PhysicsWorld::Impl::ApplyBodyProperties(BodySlot& b, bool force) {
    Rigidbody& rb = *b.rb;
    float mass = rb.mass;
    if (!std::isfinite(mass) || mass <= 0) {
        if (!b.warnedMass)
            Log::Error("Rigidbody on '" + rb.object().name + "' has mass " + std::to_string(mass) +
                       "; it must be positive, so 1 is used");
        b.warnedMass = true;
        mass = 1;
    }
    // A drag of 0 gives a damping of 0. A drag of 1 gives 1 - e^-1 = 0.632, so about 37% of the
    // speed is left after one second.
    float drag = SafeNonNegative(rb.drag), angularDrag = SafeNonNegative(rb.angularDrag);
    if (!force && b.propsValid && b.mass == mass && b.drag == drag && b.angularDrag == angularDrag &&
        b.useGravity == rb.useGravity && b.constraints == rb.constraints &&
        b.detection == rb.collisionDetectionMode)
        return;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (!b.children.empty())
            b.shape()->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        body.setMassProps(mass, inertia);
    }
    // A factor of 0 blocks motion along or around that world axis, and 1 leaves it free.
    auto axis = [&](RigidbodyConstraints c) { return HasConstraint(rb.constraints, c) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                   axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                    axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
    // setMassProps changes only the inertia in the body's own axes; the world-space tensor that
    // torques use has to be worked out again.
    body.updateInertiaTensor();
    // Drag d slows a body by a factor e^-d per second; Bullet keeps (1 - damping) of the velocity per second.
    body.setDamping(1 - std::exp(-drag), 1 - std::exp(-angularDrag));
    // Gravity scales with the mass Bullet holds, so it is set after the mass.
    body.setGravity(rb.useGravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    if (rb.collisionDetectionMode == CollisionDetectionMode::Continuous && !b.kinematic &&
        !b.children.empty()) {
        btVector3 lo, hi;
        b.shape()->getAabb(btTransform::getIdentity(), lo, hi);
        // For a box with sides 1, 2 and 3 the smallest half is 0.5: movement over 0.25 in one step
        // is swept with a sphere of radius 0.4.
        btVector3 half = (hi - lo) * 0.5f;
        float smallest = std::min({half.x(), half.y(), half.z()});
        // Swept when it moves more than half its smallest half-size in a step; the swept sphere sits just
        // inside the shape so the body stops at the surface instead of short of it.
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        // A zero threshold turns Bullet's swept motion off.
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    // The corrected values are remembered, so an invalid mass compares equal to the 1 already in
    // use and does not cause the properties to be set again on each sync.
    b.mass = mass;
    b.drag = drag;
    b.angularDrag = angularDrag;
    b.useGravity = rb.useGravity;
    b.constraints = rb.constraints;
    b.detection = rb.collisionDetectionMode;
    b.propsValid = true;
}

// Hands over what game code asked for since the last step. Velocities that were set come first and
// impulses add to them: setting 3 along x and then pushing with 4 on a mass of 2 gives 5.
void PhysicsWorld::Impl::ApplyBodyInputs(BodySlot& b) {
    Rigidbody& rb = *b.rb;
    if (!b.kinematic && b.body) {
        btRigidBody& body = *b.body;
        bool touched = false;
        if (rb.velocitySet_) {
            // Setting a velocity bypasses Bullet's axis factors, so frozen axes are masked here by
            // hand. The impulse calls below apply the factors themselves.
            body.setLinearVelocity(ToBt(rb.velocity_) * body.getLinearFactor());
            touched = true;
        }
        if (rb.angularVelocitySet_) {
            body.setAngularVelocity(ToBt(rb.angularVelocity_) * body.getAngularFactor());
            touched = true;
        }
        if (rb.pendingImpulse_ != Vec3{}) {
            body.applyCentralImpulse(ToBt(rb.pendingImpulse_));
            touched = true;
        }
        if (rb.pendingVelocityChange_ != Vec3{}) {
            body.setLinearVelocity(body.getLinearVelocity() +
                                   ToBt(rb.pendingVelocityChange_) * body.getLinearFactor());
            touched = true;
        }
        if (rb.pendingTorqueImpulse_ != Vec3{}) {
            // The world-space inertia depends on how the body is turned now, so it is brought up
            // to date before the torque uses it.
            body.updateInertiaTensor();
            body.applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
            touched = true;
        }
        if (rb.pendingAngularVelocityChange_ != Vec3{}) {
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ToBt(rb.pendingAngularVelocityChange_) * body.getAngularFactor());
            touched = true;
        }
        if (touched || rb.wakeRequested_) body.activate(true);
        // Comes last, so a sleep request beats velocities, forces and wake requests from the same
        // interval.
        if (rb.sleepRequested_) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setActivationState(ISLAND_SLEEPING);
        }
    }
    // Kinematic bodies ignore forces and set velocities: they move only with their object.
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
    // Cleared after each step so that a request acts once. On a kinematic body the requests are
    // dropped and do not wait for it to become dynamic.
    rb.pendingImpulse_ = rb.pendingVelocityChange_ = rb.pendingTorqueImpulse_ =
        rb.pendingAngularVelocityChange_ = {};
    rb.sleepRequested_ = rb.wakeRequested_ = false;
}

// Does the least that the change calls for: a new shape, scale, trigger flag or body places the
// collider afresh, a new material is only copied, and a moved object only gets a new transform.
void PhysicsWorld::Impl::SyncCollider(ColliderSlot& s) {
    Collider& c = *s.collider;
    bool chainChanged = UpdateChain(s.chain, c.object());
    if (chainChanged || s.attachEpoch != attachEpoch) {
        s.attachEpoch = attachEpoch;
        BodySlot* body = FindBody(c);
        if (body != s.body) {
            // Must happen while s.body still names the old body, since that is the one whose
            // compound has to give up the shape.
            Unplace(s);
            s.body = body;
        }
    }
    Pose p = WorldPose(c.transform());
    ColliderShape shape = c.Shape();
    // Scale is built into the Bullet shape, so a change of scale needs a new shape just as a
    // change of size does.
    if (!s.placed || !(shape == s.shape) || c.isTrigger != s.trigger || !(p.scale == s.scale)) {
        Unplace(s);
        s.shape = shape;
        s.trigger = c.isTrigger;
        s.scale = p.scale;
        Place(s, p);
        return;
    }
    if (c.friction != s.friction || c.bounciness != s.bounciness) ApplyMaterial(s);
    if (s.object) {
        if (!p.SameRigid(s.pose)) {
            // Woken at both places: bodies that rested at the old one must fall, and bodies at the
            // new one must react to the arrival.
            if (!s.trigger) WakeBodiesAround(*s.object);
            s.object->setWorldTransform(ColliderWorldTransform(s, p));
            world.updateSingleAabb(s.object.get());
            if (!s.trigger) WakeBodiesAround(*s.object);
        }
    } else if (s.body && s.childIndex >= 0 && !s.body->rebuild && &c.object() != &s.body->rb->object()) {
        // A solid part of a body on a child object: only its place relative to the body matters.
        btTransform t = ChildTransform(s, p, WorldPose(s.body->rb->transform()));
        const btTransform& old = s.childTransform;
        // The offset is worked out anew at each sync and carries rounding errors. Without this
        // tolerance, here 1e-5 in distance, a resting body could be woken by noise alone.
        if ((t.getOrigin() - old.getOrigin()).length2() > 1e-10f ||
            std::fabs(std::fabs(t.getRotation().dot(old.getRotation())) - 1) > 1e-7f) {
            if (s.body->direct) {
                s.body->rebuild = true;  // no longer centred: it needs a compound
                s.pose = p;
                return;
            }
            s.childTransform = t;
            // The last argument makes the compound recompute its local bounds, which
            // updateSingleAabb then uses to refresh the body's box in the broadphase.
            s.body->compound->updateChildTransform(s.childIndex, t, true);
            if (s.body->body->getBroadphaseHandle()) world.updateSingleAabb(s.body->body.get());
            s.body->body->activate(true);
        }
    }
    s.pose = p;
}

void PhysicsWorld::Impl::SyncBody(BodySlot& b, bool stepping) {
    Rigidbody& rb = *b.rb;
    // Static, kinematic and dynamic state is fixed when the Bullet body is made, so switching it
    // means a rebuild.
    if (rb.isKinematic != b.kinematic) b.rebuild = true;
    if (b.rebuild) {
        RebuildBody(b);
    } else {
        Pose bp = WorldPose(rb.transform());
        // WriteBack stores the pose it wrote, so movement from the simulation does not show up
        // here; a difference means that the object or a parent was moved by other code.
        if (!bp.SameRigid(b.pose)) {
            btTransform t = ToBt(bp);
            if (b.kinematic) {
                // A jump of 0.6 in a step of 0.02 s would count as a speed of 30. Such a jump is
                // taken as a teleport unless it came from MovePosition or MoveRotation, which are
                // treated as real motion at any distance.
                bool teleport = !b.sweepMove &&
                                (Vec3::Distance(bp.position, b.pose.position) > kKinematicTeleportDistance ||
                                 Quat::Angle(bp.rotation, b.pose.rotation) > kKinematicTeleportDegrees);
                // Bullet gives a kinematic body the velocity from its last stepped pose to this one.
                b.body->setWorldTransform(t);
                if (teleport) b.body->setInterpolationWorldTransform(t);
            } else {
                // A dynamic body moved by game code keeps its velocity. Both interpolation ends
                // move along, so it shows at the new place at once instead of gliding there.
                b.body->setCenterOfMassTransform(t);
                b.body->activate(true);
                b.previousStep = b.lastStep = bp;
            }
            if (b.body->getBroadphaseHandle()) world.updateSingleAabb(b.body.get());
            b.pose = bp;
        }
        ApplyBodyProperties(b, false);
    }
    // A sync between steps leaves the inputs and the sweep mark alone, so they are still there for
    // the step that should use them.
    if (stepping) {
        ApplyBodyInputs(b);
        b.sweepMove = false;
    }
}

void PhysicsWorld::Impl::Sync(bool stepping) {
    // Callbacks that run during the sync (exits of colliders destroyed earlier this frame) run once it is
    // done.
    ++dispatching;
    // Interpolated bodies sync from where their steps left them, and are shown in between again after.
    bool reshow = false;
    if (!stepping)
        for (auto& b : bodies) reshow |= b->shown;
    // Otherwise SyncBody would take the blended pose for a move made by game code and put the body
    // there.
    if (reshow) HideInterpolation();
    // Destroy() takes effect at once while OnDisable waits for the end of the frame: such colliders and
    // bodies leave now, so they take no part in this step.
    for (size_t i = colliders.size(); i-- > 0;)
        if (i < colliders.size() && colliders[i]->collider->IsDestroyed()) UnregisterCollider(*colliders[i]);
    // Runs backwards because removal moves the last slot into the hole; that slot has been looked
    // at already, so none is skipped.
    for (size_t i = bodies.size(); i-- > 0;)
        if (i < bodies.size() && bodies[i]->rb->IsDestroyed()) UnregisterBody(*bodies[i]);
    if (stepping) {
        // MovePosition lands on the object first, so triggers on the body follow it into this step.
        for (auto& b : bodies) {
            Rigidbody& rb = *b->rb;
            if (!rb.movePosition_ && !rb.moveRotation_) continue;
            // Set on the transform and not on the Bullet body, so the change travels through the
            // ordinary comparison in SyncBody.
            if (rb.movePosition_) rb.transform().SetPosition(*rb.movePosition_);
            if (rb.moveRotation_) rb.transform().SetRotation(*rb.moveRotation_);
            rb.movePosition_.reset();
            rb.moveRotation_.reset();
            b->sweepMove = true;
        }
    }
    // Colliders go before bodies: placing or removing a solid part marks its body for a rebuild,
    // and SyncBody then carries that out in the same pass.
    for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i], stepping);
    dirty = false;
    // Uses the blend factor of the last display, so a sync in the middle of a frame does not make
    // bodies jump on screen.
    if (reshow) ShowInterpolation(interpolationAlpha);
    --dispatching;
    FlushExits();
}

// ================================================================ step

void PhysicsWorld::Impl::Step(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative values.
    if (!(dt > 0)) return;
    HideInterpolation();
    Sync(true);
    for (auto& b : bodies) {
        // Taken before the solver changes it, so contact events can report the speed at impact and
        // not the speed after the bounce.
        b->stepVelocity = b->kinematic ? Vec3{} : FromBt(b->body->getLinearVelocity());
        // SweepContinuousBodies uses this as the start of the body's path through the step.
        b->beforeStep = b->body->getWorldTransform();
    }
    // With 0 substeps Bullet takes a single step of exactly dt, so fixed timing is left to the
    // caller.
    world.stepSimulation(dt, 0);
    WriteBack();
    // Needs the poses from WriteBack, because a trigger's place is read from its object. Gathering
    // comes last so that distances are measured at the final positions.
    FollowBodyTriggers();
    GatherAndDispatch();
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        Rigidbody& rb = *b.rb;
        if (!b.body) continue;
        if (b.kinematic) {
            // For kinematic bodies data flows the other way: the object drives the body, so only
            // the velocities that Bullet derived from the movement are read back.
            b.stepVelocity = FromBt(b.body->getLinearVelocity());
            rb.velocity_ = b.stepVelocity;
            rb.angularVelocity_ = FromBt(b.body->getAngularVelocity());
            rb.sleeping_ = false;
            continue;
        }
        bool awake = b.body->isActive();
        // Also done for a sleeping body, so that both interpolation ends meet at its resting pose.
        b.previousStep = b.lastStep;
        if (awake) {
            const btTransform& t = b.body->getWorldTransform();
            rb.transform().SetPosition(FromBt(t.getOrigin()));
            rb.transform().SetRotation(FromBt(t.getRotation()));
            // Read back through the hierarchy and not taken from Bullet, so rounding in the
            // parents' transforms does not look like a move at the next sync.
            b.pose = WorldPose(rb.transform());
        }
        b.lastStep = b.pose;
        rb.velocity_ = FromBt(b.body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b.body->getAngularVelocity());
        rb.sleeping_ = !awake;
    }
}

Collider* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int childIndex) const {
    auto* s = o ? static_cast<const Slot*>(o->getUserPointer()) : nullptr;
    if (!s) return nullptr;
    if (!s->isBody) return static_cast<const ColliderSlot*>(s)->collider;
    auto* b = static_cast<const BodySlot*>(s);
    // The child index is valid only for compounds. For a body with one direct shape it falls
    // through to the first and only child.
    if (childIndex >= 0 && childIndex < int(b->children.size()))
        return b->children[size_t(childIndex)]->collider;
    return b->children.empty() ? nullptr : b->children.front()->collider;
}

// Notes whom to tell for one side of a pair. The body's object is filled in only when it differs
// from the collider's own, or that object would be called twice.
TriggerSide PhysicsWorld::Impl::SideOf(Collider* c) const {
    TriggerSide side;
    side.collider = c;
    if (c->slot_ && c->slot_->body) {
        Object* bodyObject = &c->slot_->body->rb->object();
        if (bodyObject != &c->object()) side.bodyObject = Ref<Object>(bodyObject);
    }
    return side;
}

// Collects what touches now, compares it with the pairs kept from the previous step, and sends the
// events that follow from the difference.
void PhysicsWorld::Impl::GatherAndDispatch() {
    triggerNow.clear();
    contactNow.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        // A manifold can outlive the contact while the bounding boxes still overlap, so one
        // without points is no contact.
        if (points == 0) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = Resolve(m->getBody0(), pt.m_index0);
            Collider* c1 = Resolve(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->slot_ || !c1->slot_) continue;
            // Several manifold points, and several child shapes of a body, can belong to the same
            // two colliders; the key gathers them into one event.
            PairKey key = MakeKey(c0, c1);
            float d = pt.getDistance();
            ContactEvent& e = contactNow[key];
            if (!e.a) {
                e.key = key;
                e.a = const_cast<Collider*>(key.a);
                e.b = const_cast<Collider*>(key.b);
            }
            // Bullet's normal points from the manifold's second object towards its first.
            Vec3 normal = FromBt(pt.m_normalWorldOnB);
            // The event is told from the side of e.a, so the normal is turned around when Bullet
            // had the two objects in the other order.
            if (c0 != e.a) normal = -normal;
            ContactPoint cp;
            cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            cp.normal = normal;
            cp.separation = d;
            cp.thisCollider = e.a;
            cp.otherCollider = e.b;
            e.pointsForA.push_back(cp);
            e.minDistance = std::min(e.minDistance, d);
            e.impulseOnA += normal * pt.getAppliedImpulse();
        }
    }

    // Every broadphase pair with a trigger in it, measured where things stand after the step.
    auto measure = [&](const btCollisionObject* o0, const btCollisionObject* o1) {
        // Two solid objects have been dealt with through their manifolds above.
        if (o0->hasContactResponse() && o1->hasContactResponse()) return;
        ForEachPiece(o0, [&](Collider* c0, const btConvexShape* s0, const btTransform& t0) {
            ForEachPiece(o1, [&](Collider* c1, const btConvexShape* s1, const btTransform& t1) {
                if (c0 == c1) return;
                float d = ShapeDistance(s0, t0, s1, t1);
                if (d >= kTriggerStayDistance) return;
                // The same pair can be measured twice, once from the broadphase list and once by
                // the search around moved triggers below. The smaller distance is kept.
                auto [it, fresh] = triggerNow.try_emplace(MakeKey(c0, c1), d);
                if (!fresh) it->second = std::min(it->second, d);
            });
        });
    };
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
        measure(static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject),
                static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
    // Triggers that moved with their body this step: the broadphase has not paired them at their new place
    // yet, so they look for what they overlap there themselves.
    struct Nearby : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };
    for (auto& sp : colliders) {
        ColliderSlot& cs = *sp;
        // Triggers on kinematic bodies were already moved during the sync, before the broadphase
        // ran, so its pairs cover them.
        if (!cs.trigger || !cs.body || cs.body->kinematic || !cs.object || !cs.object->getBroadphaseHandle())
            continue;
        btVector3 lo, hi;
        cs.object->getCollisionShape()->getAabb(cs.object->getWorldTransform(), lo, hi);
        Nearby near;
        broadphase.aabbTest(lo, hi, near);
        for (btCollisionObject* o : near.found)
            if (o != cs.object.get() && o->getBroadphaseHandle() &&
                filter.needBroadphaseCollision(cs.object->getBroadphaseHandle(), o->getBroadphaseHandle()))
                measure(cs.object.get(), o);
    }
    // Adds triggers that a fast body passed through, and so has to run before the pairs are
    // compared.
    SweepContinuousBodies();

    std::vector<TriggerEvent> events;
    std::vector<PairKey> keys;
    std::unordered_set<PairKey, PairKeyHash> nextTriggers;
    for (auto& [key, d] : triggerNow) {
        bool was = triggerPairs.count(key) != 0;
        // A new pair at a gap of 0.005 does not enter, while one that was already inside at the
        // same gap stays. Entering takes a real overlap, such as -0.002.
        if (was ? d < kTriggerStayDistance : d < 0) {
            nextTriggers.insert(key);
            keys.push_back(key);
        }
    }
    // Hash sets have no dependable order; sorting makes the order of the callbacks repeatable.
    std::sort(keys.begin(), keys.end(), KeyBefore);
    for (const PairKey& key : keys) {
        auto* a = const_cast<Collider*>(key.a);
        auto* b = const_cast<Collider*>(key.b);
        bool was = triggerPairs.count(key) != 0;
        events.push_back({was ? TriggerEvent::Kind::Stay : TriggerEvent::Kind::Enter, SideOf(a), SideOf(b), key});
    }
    keys.clear();
    for (const PairKey& key : triggerPairs)
        if (!nextTriggers.count(key)) keys.push_back(key);
    std::sort(keys.begin(), keys.end(), KeyBefore);
    for (const PairKey& key : keys) {
        auto* a = const_cast<Collider*>(key.a);
        auto* b = const_cast<Collider*>(key.b);
        events.push_back({TriggerEvent::Kind::Exit, SideOf(a), SideOf(b), key});
    }
    // Swapped before any handler runs, so a collider removed inside a callback is dropped from the
    // new set, and the checks during dispatch see that.
    triggerPairs.swap(nextTriggers);

    std::vector<const ContactEvent*> enters;
    std::vector<PairKey> contactExits;
    std::unordered_set<PairKey, PairKeyHash> nextContacts;
    for (auto& [key, e] : contactNow) {
        // The same idea for solid contacts: starting needs a point within 0.01, but an existing
        // contact lasts as long as the manifold has any point. A gap of 0.015 keeps a contact
        // without beginning one.
        bool was = contactPairs.count(key) != 0;
        if (was || e.minDistance <= kContactEnterDistance) {
            nextContacts.insert(key);
            // Points into contactNow, which therefore must not change until the enter events are
            // sent.
            if (!was) enters.push_back(&e);
        }
    }
    for (const PairKey& key : contactPairs)
        if (!nextContacts.count(key)) contactExits.push_back(key);
    contactPairs.swap(nextContacts);
    std::sort(enters.begin(), enters.end(),
              [](const ContactEvent* l, const ContactEvent* r) { return KeyBefore(l->key, r->key); });
    std::sort(contactExits.begin(), contactExits.end(), KeyBefore);

    // Callbacks may disable, destroy or create colliders: every event is checked against the pairs as they
    // stand when its turn comes, and exits caused on the way are queued behind.
    ++dispatching;
    for (const ContactEvent* e : enters)
        if (contactPairs.count(e->key)) DispatchContact(*e);
    for (const PairKey& key : contactExits)
        if (!contactPairs.count(key)) DispatchContactExit(key);
    // Enter and Stay are skipped when an earlier handler ended the pair. Exits go out regardless,
    // because their pairs have already left the set.
    for (const TriggerEvent& e : events)
        if (e.kind == TriggerEvent::Kind::Exit || triggerPairs.count(e.key)) DispatchTrigger(e);
    --dispatching;
    FlushExits();
}

// Moves the triggers of dynamic bodies to where WriteBack put their objects. Without it they would
// lag one step behind the body they ride on.
void PhysicsWorld::Impl::FollowBodyTriggers() {
    for (auto& sp : colliders) {
        ColliderSlot& cs = *sp;
        if (!cs.trigger || !cs.body || cs.body->kinematic || !cs.object) continue;
        Pose p = WorldPose(cs.collider->transform());
        if (p.SameRigid(cs.pose)) continue;
        cs.object->setWorldTransform(ColliderWorldTransform(cs, p));
        if (cs.object->getBroadphaseHandle()) world.updateSingleAabb(cs.object.get());
        // Remembered so that the next SyncCollider does not take this for another move.
        cs.pose = p;
    }
}

namespace {
// Every trigger a shape sweeps through, not only the first.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    const PairFilter* filter = nullptr;
    btBroadphaseProxy* self = nullptr;
    std::vector<const btCollisionObject*> hits;
    // Narrows the sweep to triggers and then applies the layer and same-body rules, as though the
    // sweeping body had met them in the broadphase.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(proxy->m_collisionFilterGroup & (kGroupTrigger | kGroupBodyTrigger))) return false;
        return filter->needBroadphaseCollision(self, proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        hits.push_back(r.m_hitCollisionObject);
        // Returning the fraction unchanged keeps the sweep at full length; returning the hit's own
        // fraction would cut off triggers lying behind it.
        return m_closestHitFraction;
    }
};
}  // namespace

// Finds triggers that a continuous body crossed between two steps and that no longer overlap it at
// the end.
void PhysicsWorld::Impl::SweepContinuousBodies() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        if (b.kinematic || !b.body || !b.body->getBroadphaseHandle() || b.children.empty() ||
            b.detection != CollisionDetectionMode::Continuous)
            continue;
        const btTransform& after = b.body->getWorldTransform();
        btScalar moved = (after.getOrigin() - b.beforeStep.getOrigin()).length();
        // Shorter moves are left to the distance test at the final pose. Only travel of the body's
        // origin counts, not turning on the spot.
        if (moved <= b.body->getCcdMotionThreshold()) continue;
        TriggerSweep sweep;
        sweep.filter = &filter;
        sweep.self = b.body->getBroadphaseHandle();
        btTransform toLocal = after.inverse();
        ForEachPiece(b.body.get(), [&](Collider* piece, const btConvexShape* shape, const btTransform& t) {
            sweep.hits.clear();
            // Where this piece was before the step: its place relative to the body, applied to the
            // old body transform. With the body going from x = 0 to 10 and the piece now at 11,
            // the sweep starts at 1.
            btTransform from = b.beforeStep * (toLocal * t);
            world.convexSweepTest(shape, from, t, sweep, 0);
            for (const btCollisionObject* o : sweep.hits)
                ForEachPiece(o, [&](Collider* trigger, const btConvexShape*, const btTransform&) {
                    if (trigger == piece || !trigger->slot_) return;
                    // Crossed during the step: it counts as inside for this step.
                    auto [it, fresh] = triggerNow.try_emplace(MakeKey(piece, trigger), -1e-4f);
                    if (!fresh) it->second = std::min(it->second, -1e-4f);
                });
        });
    }
}

// Has to run before code that takes the transforms as physical poses, which is why Step, Sync and
// ResetSettings call it first. Calling it twice does no harm, as the shown flag is cleared.
void PhysicsWorld::Impl::HideInterpolation() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        if (!b.shown) continue;
        b.shown = false;
        Transform& t = b.rb->transform();
        // Game code that moved the object meanwhile wins; otherwise it goes back to where the step left it.
        if (Vec3::Distance(t.Position(), b.shownPosition) < 1e-5f &&
            Quat::Angle(t.Rotation(), b.shownRotation) < 1e-3f) {
            t.SetPosition(b.lastStep.position);
            t.SetRotation(b.lastStep.rotation);
        }
    }
}

// Draws a body between its last two stepped poses, so the picture trails the simulation by up to
// one step. Going from x = 2 to x = 4 with alpha 0.25 shows 2.5. Objects already shown are skipped
// until they are hidden again.
void PhysicsWorld::Impl::ShowInterpolation(float alpha) {
    interpolationAlpha = alpha;
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        Rigidbody& rb = *b.rb;
        if (b.kinematic || !b.body || rb.interpolation != RigidbodyInterpolation::Interpolate || b.shown)
            continue;
        Transform& t = rb.transform();
        // Only while the object still stands where the last step left it.
        if (Vec3::Distance(t.Position(), b.lastStep.position) > 1e-5f) continue;
        Vec3 p = Vec3::Lerp(b.previousStep.position, b.lastStep.position, alpha);
        Quat q = Quat::Slerp(b.previousStep.rotation, b.lastStep.rotation, alpha);
        t.SetPosition(p);
        t.SetRotation(q);
        b.shown = true;
        // Read back from the transform, since setting a world position below parents can round.
        // HideInterpolation compares with these values to see whether other code moved the object.
        b.shownPosition = t.Position();
        b.shownRotation = t.Rotation();
    }
}

namespace {
// Calls fn on every live component of an active object; the list is copied first because handlers may add
// components.
template <class Fn>
void SendToObject(Object* o, Fn&& fn) {
    if (!o || o->IsDestroyed() || !o->activeInHierarchy()) return;
    std::vector<Component*> targets;
    targets.reserve(o->Components().size());
    for (auto& c : o->Components()) targets.push_back(c.get());
    for (Component* c : targets) {
        // Checked again before each call, because the previous handler may have destroyed or
        // switched off the object. The copied pointers need destroyed components to stay allocated
        // until the loop ends.
        if (o->IsDestroyed() || !o->activeInHierarchy()) return;
        if (!c->IsDestroyed()) fn(*c);
    }
}
}  // namespace

// Tells both sides of the pair, each with the other's collider. On each side the collider's own
// object comes first and then the object of its body, if that is a different one.
void PhysicsWorld::Impl::DispatchTrigger(const TriggerEvent& e) {
    auto send = [&](const TriggerSide& self, Collider& other) {
        auto call = [&](Component& c) {
            switch (e.kind) {
                case TriggerEvent::Kind::Enter:
                    Component::Hooks::TriggerEnter(c, other);
                    break;
                case TriggerEvent::Kind::Stay:
                    Component::Hooks::TriggerStay(c, other);
                    break;
                case TriggerEvent::Kind::Exit:
                    Component::Hooks::TriggerExit(c, other);
                    break;
            }
        };
        SendToObject(&self.collider->object(), call);
        SendToObject(self.bodyObject.Get(), call);
    };
    send(e.a, *e.b.collider);
    send(e.b, *e.a.collider);
}

// Builds the two views of one contact. Each side gets the other as its partner, with normal,
// impulse and relative velocity turned around.
void PhysicsWorld::Impl::DispatchContact(const ContactEvent& e) {
    auto bodyOf = [](Collider* c) -> BodySlot* { return c->slot_ ? c->slot_->body : nullptr; };
    auto velocityOf = [&](Collider* c) {
        BodySlot* b = bodyOf(c);
        return b ? b->stepVelocity : Vec3{};
    };
    Collision forA, forB;
    forA.collider = e.b;
    forA.rigidbody = bodyOf(e.b) ? bodyOf(e.b)->rb : nullptr;
    forA.object = &e.b->object();
    // The other's velocity minus one's own, as it was before the step. For A falling at -5 onto a
    // static floor this is 0 - (-5) = 5 upwards.
    forA.relativeVelocity = velocityOf(e.b) - velocityOf(e.a);
    forA.impulse = e.impulseOnA;
    forA.contacts = e.pointsForA;
    forB.collider = e.a;
    forB.rigidbody = bodyOf(e.a) ? bodyOf(e.a)->rb : nullptr;
    forB.object = &e.a->object();
    forB.relativeVelocity = -forA.relativeVelocity;
    forB.impulse = -e.impulseOnA;
    forB.contacts = e.pointsForA;
    for (ContactPoint& p : forB.contacts) {
        // The points were stored from A's side, so the normal and the two collider fields are
        // exchanged for B.
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    // Looked up before any handler runs, since a handler may unregister a collider and with it the
    // link to the body.
    TriggerSide sideA = SideOf(e.a), sideB = SideOf(e.b);
    auto callA = [&](Component& c) { Component::Hooks::CollisionEnter(c, forA); };
    auto callB = [&](Component& c) { Component::Hooks::CollisionEnter(c, forB); };
    SendToObject(&e.a->object(), callA);
    SendToObject(sideA.bodyObject.Get(), callA);
    SendToObject(&e.b->object(), callB);
    SendToObject(sideB.bodyObject.Get(), callB);
}

// Ends the pairs that involve this collider and queues their exits instead of calling handlers in
// the middle of a removal. The slot must still exist so that SideOf can find the body.
void PhysicsWorld::Impl::DropPairsOf(const Collider* c) {
    std::vector<PairKey> gone;
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (it->a == c || it->b == c) {
            gone.push_back(*it);
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(gone.begin(), gone.end(), KeyBefore);
    for (const PairKey& key : gone) {
        auto* a = const_cast<Collider*>(key.a);
        auto* b = const_cast<Collider*>(key.b);
        pendingExits.push_back({TriggerEvent::Kind::Exit, SideOf(a), SideOf(b), key});
    }
    gone.clear();
    for (auto it = contactPairs.begin(); it != contactPairs.end();) {
        if (it->a == c || it->b == c) {
            gone.push_back(*it);
            it = contactPairs.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(gone.begin(), gone.end(), KeyBefore);
    // Only the keys are queued for contacts. Bodies are looked up at dispatch, so a collider
    // unregistered by then reports no Rigidbody and no velocity of its own.
    pendingContactExits.insert(pendingContactExits.end(), gone.begin(), gone.end());
}

// An exit has no points and no impulse to report. Velocities are the present ones, since no impact
// speed was recorded for a separation.
void PhysicsWorld::Impl::DispatchContactExit(const PairKey& key) {
    auto* a = const_cast<Collider*>(key.a);
    auto* b = const_cast<Collider*>(key.b);
    auto bodyOf = [](Collider* c) -> BodySlot* { return c->slot_ ? c->slot_->body : nullptr; };
    auto velocityOf = [&](Collider* c) {
        BodySlot* s = bodyOf(c);
        return s ? FromBt(s->body->getLinearVelocity()) : Vec3{};
    };
    Collision forA, forB;
    forA.collider = b;
    forA.rigidbody = bodyOf(b) ? bodyOf(b)->rb : nullptr;
    forA.object = &b->object();
    forA.relativeVelocity = velocityOf(b) - velocityOf(a);
    forB.collider = a;
    forB.rigidbody = bodyOf(a) ? bodyOf(a)->rb : nullptr;
    forB.object = &a->object();
    forB.relativeVelocity = -forA.relativeVelocity;
    TriggerSide sideA = SideOf(a), sideB = SideOf(b);
    auto callA = [&](Component& c) { Component::Hooks::CollisionExit(c, forA); };
    auto callB = [&](Component& c) { Component::Hooks::CollisionExit(c, forB); };
    // A destroyed collider's own side hears nothing, but the other side is still told that the
    // contact is over.
    if (!a->IsDestroyed()) {
        SendToObject(&a->object(), callA);
        SendToObject(sideA.bodyObject.Get(), callA);
    }
    if (!b->IsDestroyed()) {
        SendToObject(&b->object(), callB);
        SendToObject(sideB.bodyObject.Get(), callB);
    }
}

void PhysicsWorld::Impl::FlushExits() {
    // Only the outermost caller gets past this: while a sync, removal or dispatch is still
    // running, the exits stay queued for its own call at the end.
    if (dispatching > 0 || (pendingExits.empty() && pendingContactExits.empty())) return;
    // Raised so that a handler that removes a collider only adds to the queues and does not start
    // a second flush inside this one.
    ++dispatching;
    // Handlers may queue more exits; they are sent in this same pass.
    for (size_t i = 0; i < pendingContactExits.size(); ++i) {
        // Copied, because a handler may append to the vector and move its contents. The index loop
        // is used for the same reason.
        PairKey key = pendingContactExits[i];
        DispatchContactExit(key);
    }
    pendingContactExits.clear();
    for (size_t i = 0; i < pendingExits.size(); ++i) {
        TriggerEvent e = pendingExits[i];
        DispatchTrigger(e);
    }
    pendingExits.clear();
    --dispatching;
}

}  // namespace fw
