#pragma once
// Scene objects: a name, tag, layer, active flag, a transform in a parent/child hierarchy, and the
// components that give it behaviour. The scene owns objects; everything else refers to them by Ref.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace fw {

class Object;
class Component;
class Scene;
class Engine;

enum class Space { Self, World };

// Position, rotation and scale relative to the parent, and the hierarchy itself.
class Transform {
public:
    explicit Transform(Object* owner) : owner_(owner) {}

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    Object& object() const { return *owner_; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }
    Vec3 LossyScale() const;
    void SetPositionAndRotation(Vec3 p, Quat r) { SetPosition(p); SetRotation(r); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f)); }

    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
    void LookAt(const Transform& target, Vec3 worldUp = Vec3::Up()) { LookAt(target.Position(), worldUp); }
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void Translate(Vec3 delta, Space space = Space::Self);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
    Mat4 LocalToWorld() const;

    Transform* Parent() const { return parent_; }
    // Reparents; with worldPositionStays the world position, rotation and (as far as possible) scale
    // are kept. Passing nullptr makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(Object* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(size_t(i)); }
    const std::vector<Transform*>& Children() const { return children_; }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;

private:
    friend class Object;
    friend class Engine;
    Object* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

class Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{this};

    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId Handle() const { return handle_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // True from the moment Destroy() was called on it or an ancestor.
    bool IsDestroyed() const { return destroyed_; }
    // True for the inspectable prototype of a template, which never runs.
    bool IsPrototype() const { return prototype_; }
    bool IsPersistent() const;
    Scene* scene() const { return scene_; }
    Engine& engine() const { return *engine_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    // The first component of type T on this object (active or not), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDead(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDead(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first over this object and its descendants; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !prototype_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform.children_)
            if (auto* t = child->owner_->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Object* o = this; o; o = o->transform.parent_ ? o->transform.parent_->owner_ : nullptr) {
            if (!includeInactive && !o->activeInHierarchy_ && !prototype_) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    Object() = default;
    void AttachComponent(std::unique_ptr<Component> c);
    static bool ComponentDead(const Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !prototype_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* child : transform.children_) child->owner_->CollectInChildren<T>(out, includeInactive);
    }

    HandleId handle_{};
    Engine* engine_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool prototype_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace fw
