/*
 * Computes world poses on demand by recursing through parent links; transforms store local values,
 * so moving a parent carries its children without an update pass. World setters convert through
 * the parent and write the local fields. Reparenting keeps the parent link and the parent's child
 * list in step, then informs the engine. Objects own their components, hand new ones to the
 * engine, and release their handle slot on destruction.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fw {

// ---------------------------------------------------------------- Transform

Mat4 Transform::LocalToWorld() const {
    Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
    // The local matrix stands on the right because it must act first, before the parent's.
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    return parent_ ? (parent_->Rotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(Quat world) {
    // Solves parent * local = world for local, so the inverse has to be on the left.
    localRotation = parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vec3 Transform::LossyScale() const {
    return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale) : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = LossyScale();
    Vec3 d = Rotation().Inverse() * (world - Position());
    // An axis scaled to zero can't be undone, so its local coordinate becomes 0 rather than
    // infinity.
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - Position();
    // LookRotation returns identity for a zero direction, which would reset the rotation; a target
    // at our own position leaves it alone instead.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::Euler(eulerDegrees);
    // Multiplying on the right turns around the object's own axes, on the left around the world's.
    if (space == Space::Self)
        localRotation = (localRotation * q).Normalized();
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self)
        localRotation = (localRotation * Quat::AngleAxis(degrees, axis)).Normalized();
    else
        SetRotation(Quat::AngleAxis(degrees, axis) * Rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
    // TransformDirection only rotates, so a Self move covers the length of delta in world units
    // whatever the scale.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Object* parent, bool worldPositionStays) {
    SetParent(parent ? &parent->transform : nullptr, worldPositionStays);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (owner_->IsDestroyed()) return;
    // IsChildOf also matches the transform itself. A cycle would make the recursive pose functions
    // and Root run forever.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + owner_->name + "' cannot become a child of itself or of its own child");
        return;
    }
    // The world pose depends on the parent chain, so it must be read before parent_ changes.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        // Under a parent axis of zero scale, the old world scale is kept as the local one, since
        // no local value could reproduce it.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    Engine& e = owner_->engine();
    // The object follows its new parent into that parent's scene, before activation is worked out
    // again.
    if (parent_ && parent_->owner_->scene_ != owner_->scene_) e.MoveToScene(*owner_, parent_->owner_->scene_);
    e.ActivationChanged(*owner_);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    // Takes one name per pass: "a/b" first finds child a, then b beneath it. Among children with
    // equal names the first wins, and later ones aren't tried if the rest of the path fails.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        if (!owner_->scene_) return 0;
        auto roots = owner_->scene_->RootObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == owner_) return int(i);
        return 0;
    }
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    owner_->engine().HierarchyChanged();
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions with this transform already removed: moving A to 1 in A, B, C
    // gives B, A, C. Clamping afterwards turns the full count passed by SetAsLastSibling into the
    // last position.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    SetSiblingIndex(int(parent_->children_.size()));
}

// ---------------------------------------------------------------- Object

Object::~Object() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
    // Released after the components, so a handle that is still valid resolves while their
    // destructors run.
    HandleTable::Release(handle_.index);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The flag is still recorded on a destroyed object, but the engine isn't told.
    if (destroyed_) return;
    engine_->ActivationChanged(*this);
}

bool Object::IsPersistent() const { return scene_ && engine_ && scene_ == &engine_->PersistentScene(); }

bool Object::ComponentDead(const Component* c) { return c->destroyed_; }

void Object::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    engine_->HierarchyChanged();
    // Components of prototypes are stored, so GetComponent finds them, but they are never
    // registered to run.
    if (prototype_ || destroyed_) return;
    engine_->RegisterComponent(raw);
}

}  // namespace fw
