/*
 * Passes the building calls of a sequence handle on to the tween system, which checks each entry
 * and holds the timeline. The handle itself keeps just an id, so without a running system a call
 * is dropped and the chain goes on.
 */
#include "platform/tween/sequence.h"

#include "platform/tween/tween_system.h"

namespace fw {

Sequence& Sequence::Add(Op op, float at, TweenId child) {
    if (TweenSystem::instance) TweenSystem::instance->AddToSequence(id_, op, at, child, {});
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenSystem::instance)
        TweenSystem::instance->AddToSequence(id_, Op::AppendCallback, 0, {}, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (TweenSystem::instance)
        TweenSystem::instance->AddToSequence(id_, Op::InsertCallback, atTime, {}, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // The length travels as `at`, which the layout turns into the entry's span.
    if (TweenSystem::instance) TweenSystem::instance->AddToSequence(id_, Op::AppendInterval, seconds, {}, {});
    return *this;
}

}  // namespace fw
