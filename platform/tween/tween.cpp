/*
 * Carries out the options and controls of tween and sequence handles by editing the node that the
 * handle's id names. A setter looks the node up, writes to it and returns the handle, so a stale
 * id or an absent tween system turns the call into nothing. The system reads these fields as it
 * steps, and the node's `stepped`, `started` and `parent` decide which changes still come in time.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_node.h"
#include "platform/tween/tween_system.h"

namespace fw {

TweenTarget::TweenTarget(const Object* object) {
    // A null pointer leaves the target empty, which counts as alive, so the tween runs until it
    // ends.
    if (object) id = object->Handle();
}

TweenTarget::TweenTarget(const Component* component) {
    if (component) id = component->Handle();
}

namespace {

// Looked up anew on each call, because a node is wiped and its slot reused once its tween has
// ended; do not keep the pointer.
TweenNode* Live(TweenId id) {
    return TweenSystem::instance ? TweenSystem::instance->Find(id) : nullptr;
}

// Timing is fixed once a tween plays inside a started sequence: the timeline was laid out with it.
bool TimingLocked(const TweenNode& n, const char* what) {
    // Set by the first step, even while the delay is still counting down.
    if (!n.stepped) return false;
    Log::Warning(std::string(what) +
                 ": the tween has already started playing, so its timing stays as it was");
    return true;
}

}  // namespace

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    TweenNode* n = Live(id_);
    if (!n) return self();
    // NaN is not below 0, so it takes the finite test to refuse it.
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Error("SetDelay: the delay must be a finite number of seconds, 0 or more (got " +
                   std::to_string(seconds) + "); it stays as it was");
        return self();
    }
    if (TimingLocked(*n, "SetDelay")) return self();
    // A tween on its own counts `delayLeft` down, while a sequence places its child by `delay`, so
    // both are set.
    n->delay = seconds;
    n->delayLeft = seconds;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    TweenNode* n = Live(id_);
    if (!n) return self();
    // Only a child is locked, since its span was laid out from its loops: 0.5 seconds played twice
    // takes up 1 second. A tween on its own may change its loops while playing.
    if (n->parent && TimingLocked(*n, "SetLoops")) return self();
    if (loops < -1) {
        Log::Warning("SetLoops: " + std::to_string(loops) +
                     " is not a number of loops (use -1 to loop forever); "
                     "it plays once");
        loops = 1;
    }
    n->loops = loops == 0 ? 1 : loops;
    n->loopType = type;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool realTime) {
    // The frame reads this from the root alone, so on a tween inside a sequence it has no effect.
    if (TweenNode* n = Live(id_)) n->realTime = realTime;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(TweenTarget target) {
    if (TweenNode* n = Live(id_)) n->target = target;
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
    if (TweenNode* n = Live(id_)) n->onStart = std::move(callback);
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    if (TweenNode* n = Live(id_)) n->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnStepComplete(std::function<void()> callback) {
    if (TweenNode* n = Live(id_)) n->onStepComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    if (TweenNode* n = Live(id_)) n->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenControls<Self>::Pause() {
    TweenNode* n = Live(id_);
    if (!n) return self();
    if (n->parent) {
        Log::Warning("Pause: this tween plays inside a sequence; pause the sequence");
        return self();
    }
    n->paused = true;
    return self();
}

template <class Self>
Self& TweenControls<Self>::Play() {
    TweenNode* n = Live(id_);
    if (!n) return self();
    if (n->parent) {
        Log::Warning("Play: this tween plays inside a sequence; play the sequence");
        return self();
    }
    n->paused = false;
    return self();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    // A plain kill just marks the node, which is freed after the frame's pass, so a callback may
    // kill its own tween.
    if (TweenSystem::instance) TweenSystem::instance->Kill(id_, complete);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return TweenSystem::instance && TweenSystem::instance->IsActive(id_);
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    if (!IsActive()) return false;
    // IsActive has just found this node, so it is not null here. Only the root's pause flag
    // counts.
    const TweenNode* n = Live(id_);
    while (n->parent) n = n->parent;
    return !n->paused;
}

// The template bodies live in this file and the headers declare them extern, so a new handle type
// needs its own line here.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

Tween& Tween::SetEase(Ease ease) {
    TweenNode* n = Live(id_);
    if (!n) return *this;
    if (n->kind == TweenNode::Kind::Sequence) {
        Log::Warning("SetEase: a sequence plays its timeline evenly; ease the tweens inside it instead");
        return *this;
    }
    n->ease = ease;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenNode* n = Live(id_);
    if (!n) return *this;
    // Tests `started` rather than `stepped`: the start value is read after the delay, so this can
    // still change while the delay runs.
    if (n->started) {
        Log::Warning(
            "SetRelative: the tween has already read its start value; set it before the tween plays");
        return *this;
    }
    n->relative = relative;
    return *this;
}

}  // namespace fw
