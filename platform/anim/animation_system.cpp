/*
 * Keeps the list of enabled animators and advances them once per animation phase, handing each
 * scaled or unscaled frame time. Add and Remove can be called by event handlers during that walk,
 * so Remove only empties an entry and OnAnimation compacts the list after its loop.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/log.h"

namespace fw {

void AnimationSystem::Add(Animator* animator) {
    for (const auto& a : animators_)
        if (a == animator) return;
    animators_.emplace_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    // Emptied rather than erased: this may happen while OnAnimation walks the list.
    for (auto& a : animators_)
        if (a.Get() == animator) {
            a.Reset();
            dirty_ = true;
        }
}

void AnimationSystem::OnAnimation() {
    const TimeState& time = engine_->time();
    // Animators enabled by an event handler start next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index on each turn, because an Add during Advance may reallocate the vector
        // and would leave iterators or references dangling.
        Animator* a = animators_[i].Get();
        if (!a) {
            dirty_ = true;
            continue;
        }
        if (!a->isActiveAndEnabled()) continue;
        a->Advance(a->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    if (dirty_) {
        std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
        dirty_ = false;
    }
}

void AnimationSystem::WarnUnreceivedEvent(const std::string& functionName, const std::string& objectName) {
    if (!warnedEvents_.insert(functionName).second) return;
    Log::Warning("Animation event '" + functionName + "' on '" + objectName +
                 "' has no receiver: bind it with AnimationEvents::Bind on a component of that object");
}

}  // namespace fw
