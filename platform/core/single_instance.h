#pragma once
// The one way a manager publishes itself in its static `instance`: in Awake, call
// `PublishInstance(instance, this, kDuplicateRule)`, and declare the rule beside the field, so a reader sees
// there what happens when a second copy wakes (a reloaded scene, a scene that carries two):
//
//   static inline fw::Ref<QuestsManager> instance;
//   static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;
//
// The field reads empty once its manager is destroyed, whatever the rule.
#include "platform/core/ref.h"

namespace fw {

enum class DuplicateRule {
    LastWins,                 // the newest copy takes the field; the older one stays as it is
    FirstWins,                // the copy that holds the field keeps it; the newcomer stays, unpublished
    DuplicateDestroysItself,  // the newcomer removes only itself (its object carries other components)
    DuplicateDestroysObject,  // the newcomer removes its whole object (a manager that outlives its scene)
};

namespace detail {
// Whether `self` takes the place of `live` (nullptr when none); schedules a duplicate's removal by the rule.
bool TakesThePlace(Component* live, Component& self, DuplicateRule rule);
}  // namespace detail

// Publishes `self` by the rule; false when `self` is a duplicate, which the destroying rules have then
// already scheduled for removal at the end of the frame.
template <class T>
bool PublishInstance(Ref<T>& instance, T* self, DuplicateRule rule) {
    if (!detail::TakesThePlace(instance.Get(), *self, rule)) return false;
    instance = self;
    return true;
}

}  // namespace fw
