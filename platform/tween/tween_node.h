#pragma once
// One tween or sequence as the tween system keeps it: its options, its playhead, and for a sequence
// its timeline. Internal to the tween module; game code holds Tween and Sequence handles instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_value.h"

namespace fw {

struct TweenNode {
    enum class Kind : uint8_t { Tweener, Sequence };

    // One entry of a sequence's timeline. `start` and `span` are known once the sequence starts.
    struct Child {
        Sequence::Op op = Sequence::Op::Append;
        float at = 0;                    // Insert time, or the length of an interval
        TweenNode* node = nullptr;       // a tween or sequence, owned by the tween system
        std::function<void()> callback;  // a callback entry
        double start = 0;
        double span = 0;
    };

    uint32_t slot = 0;
    uint64_t serial = 0;
    Kind kind = Kind::Tweener;
    TweenTarget target;

    // Options.
    double duration = 0;  // one loop; for a sequence, the end of its timeline
    double delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool relative = false;
    bool realTime = false;
    bool paused = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

    std::unique_ptr<TweenValue> value;  // empty for sequences and plain timers
    std::vector<Child> children;        // sequences: in the order added, sorted by start once laid out
    TweenNode* parent = nullptr;

    // Playhead.
    double delayLeft = 0;
    double loopPos = 0;  // seconds into the current loop
    int loopIndex = 0;
    bool stepped = false;      // time has reached it (its delay included): its options are settled
    bool started = false;      // its start values were read and OnStart fired
    bool captured = false;     // its value read its start (not when the target was already gone)
    bool laidOut = false;      // sequences: children placed on the timeline
    bool loopPending = false;  // a loop just ended and the next has not begun
    bool loopEntered = false;  // sequences: callbacks at the start of this loop were handled
    bool finished = false;

    // Root tweens only.
    bool killed = false;
    bool busy = false;  // being stepped or completed right now
    bool completing = false;
    bool completeRequested = false;  // asked to complete while busy: done once the step returns

    double Position() const { return loopIndex * duration + loopPos; }
    // The whole play, loops included (loops forever count once).
    double Span() const { return duration * (loops < 0 ? 1 : loops); }
};

}  // namespace fw
