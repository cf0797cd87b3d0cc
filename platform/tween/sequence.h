#pragma once
// A handle to a sequence: a timeline of tweens, callbacks and pauses that plays as one tween, with its
// own delay, loops and callbacks.
//
// Build it in the frame it is created; once it has started playing it cannot be changed. Tweens put into
// a sequence belong to it: they play on its clock, their own delays shift them on its timeline, and they
// can be neither paused nor killed on their own. A tween inside a sequence cannot loop forever (it plays
// once). A sequence's timeline is linear; loops of type Yoyo play it backwards on the way back, and its
// callbacks fire in timeline order each time the playhead passes them, backwards included.
#include <functional>

#include "platform/tween/tween.h"

namespace fw {

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControls(id) {}

    // After everything so far.
    Sequence& Append(const Tween& tween) { return Add(Op::Append, 0, tween.Id()); }
    Sequence& Append(const Sequence& sequence) { return Add(Op::Append, 0, sequence.Id()); }
    // At the same time as the last thing added.
    Sequence& Join(const Tween& tween) { return Add(Op::Join, 0, tween.Id()); }
    Sequence& Join(const Sequence& sequence) { return Add(Op::Join, 0, sequence.Id()); }
    // At a time on the timeline, in seconds.
    Sequence& Insert(float atTime, const Tween& tween) { return Add(Op::Insert, atTime, tween.Id()); }
    Sequence& Insert(float atTime, const Sequence& sequence) {
        return Add(Op::Insert, atTime, sequence.Id());
    }
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    // A pause after everything so far.
    Sequence& AppendInterval(float seconds);

    // The handle as a plain tween handle (for code that keeps either).
    Tween AsTween() const { return Tween(id_); }

    enum class Op : uint8_t { Append, Join, Insert, AppendCallback, InsertCallback, AppendInterval };

private:
    Sequence& Add(Op op, float at, TweenId child);
};

extern template class TweenControls<Sequence>;

}  // namespace fw
