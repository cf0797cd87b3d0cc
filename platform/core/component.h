#pragma once
// The base of every behaviour attached to an object, with the lifecycle the frame loop drives:
// Awake when created (or first activated), OnEnable/OnDisable as it becomes live or not, Start before its
// first frame, Update/LateUpdate every frame, FixedUpdate every fixed step, trigger and collision hooks
// from the physics step, application pause/quit, and OnDestroy at the end of the frame it was destroyed in.
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/dev_assert.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace fw {

class Collider;
struct Collision;

// Identifies a member function for delayed calls: the bytes of its pointer-to-member plus its class.
struct InvokeKey {
    const void* type = nullptr;
    unsigned char bytes[16] = {};
    bool operator==(const InvokeKey& o) const {
        return type == o.type && std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
    }
    template <class T>
    static InvokeKey Of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(bytes), "member function pointer too large");
        static const char tag = 0;
        InvokeKey k;
        k.type = &tag;
        std::memcpy(k.bytes, &method, sizeof(method));
        return k;
    }
};

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    HandleId Handle() const { return handle_; }
    Object& object() const { return Owner(); }
    Transform& transform() const { return Owner().transform; }
    const std::string& name() const { return Owner().name; }
    Engine& engine() const { return Owner().engine(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, awake, and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const { return Owner().GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return Owner().GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return Owner().GetComponentInParent<T>(includeInactive);
    }

    // Routines run until they end, are stopped, or this component's object is deactivated or destroyed.
    // Starting one on an inactive or destroyed object logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls of one of this component's operations, in game time. Several may be pending.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        ScheduleInvoke(InvokeKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        ScheduleInvoke(InvokeKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay,
                       rate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) { CancelInvokeKey(InvokeKey::Of(method), false); }
    void CancelInvoke() { CancelInvokeKey({}, true); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const { return IsInvokingKey(InvokeKey::Of(method), false); }
    bool IsInvoking() const { return IsInvokingKey({}, true); }

protected:
    // Lifecycle hooks. Do not call the base versions of Update, LateUpdate, FixedUpdate or OnTriggerStay:
    // the base versions mark the component as not needing that call, which keeps the frame loop cheap.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) { wantsTriggerStay_ = false; }
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // The two stopped touching (or one of them left the world); the contacts list is empty.
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class Object;
    friend class PhysicsDispatch;
    void ScheduleInvoke(const InvokeKey& key, std::function<void()> fn, float delay, float rate);
    void CancelInvokeKey(const InvokeKey& key, bool all);
    bool IsInvokingKey(const InvokeKey& key, bool all) const;
    Object& Owner() const {
        FW_DEV_ASSERT(object_, "a component was used before it was on an object: create it with AddComponent");
        return *object_;
    }

    HandleId handle_{};
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool awakePending_ = false;   // created inside a build; Awake runs when the build ends
    bool enableFired_ = false;    // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool wantsTriggerStay_ = true;
    // Where the component stands in the engine's per-frame lists (its creation order), and which of them
    // hold it: only live components are on them, so the loops never touch what is switched off.
    uint64_t listOrder_ = 0;
    bool inUpdateList_ = false;
    bool inLateList_ = false;
    bool inFixedList_ = false;

public:
    // Calls into hooks from the engine layer's own systems (physics, UI). Not for game code.
    struct Hooks {
        static void TriggerEnter(Component& c, Collider& o) { c.OnTriggerEnter(o); }
        static void TriggerStay(Component& c, Collider& o) {
            if (c.wantsTriggerStay_) c.OnTriggerStay(o);
        }
        static void TriggerExit(Component& c, Collider& o) { c.OnTriggerExit(o); }
        static void CollisionEnter(Component& c, const Collision& col) { c.OnCollisionEnter(col); }
        static void CollisionExit(Component& c, const Collision& col) { c.OnCollisionExit(col); }
    };
};

}  // namespace fw
