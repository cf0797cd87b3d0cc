/*
 * Holds a component's side of its lifecycle: it takes a handle for as long as it exists, pairs
 * OnEnable with OnDisable as it is switched, and passes routines and delayed calls to the engine
 * with itself as owner.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fw {

Component::Component() {
    uint32_t index = HandleTable::Acquire(static_cast<Component*>(this));
    handle_ = {index, HandleTable::Generation(index)};
}

Component::~Component() { HandleTable::Release(handle_.index); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) object_->engine().HierarchyChanged();
    // Before Awake, or on an inactive object, only the flag changes and no hook runs.
    if (destroyed_ || !awoken_ || !object_ || !object_->activeInHierarchy()) return;
    Engine& e = engine();
    if (on && !enableFired_) {
        enableFired_ = true;
        e.Enlist(this);
        OnEnable();
        // Start is queued once, so switching off and on again does not repeat it.
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            e.startQueue_.push_back(this);
        }
    } else if (!on && enableFired_) {
        enableFired_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not checked: a disabled component on an active object can still start routines.
    if (!object_ || destroyed_ || object_->IsDestroyed() || !object_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + (object_ ? object_->name : "?") +
                   "' is inactive or destroyed");
        return {};
    }
    return engine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // engine() needs an owning object, so without one this does nothing.
    if (object_) engine().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (object_) engine().StopRoutinesOf(this);
}

void Component::ScheduleInvoke(const InvokeKey& key, std::function<void()> fn, float delay, float rate) {
    if (!object_ || destroyed_) return;
    engine().ScheduleInvoke(*this, key, std::move(fn), delay, rate);
}

void Component::CancelInvokeKey(const InvokeKey& key, bool all) {
    // A null key stands for every pending call of this component.
    if (object_) engine().CancelInvokes(this, all ? nullptr : &key);
}

bool Component::IsInvokingKey(const InvokeKey& key, bool all) const {
    return object_ && engine().IsInvoking(this, all ? nullptr : &key);
}

}  // namespace fw
