#pragma once
// Runs every tween and sequence once per frame, in the frame's tween phase (after routines, before
// animation), on game time or real time as each asks, and keeps them in a pool that handles name by id.
//
// Callbacks may start, complete or kill any tween, their own included, at any point: nothing is freed
// until the phase is over, a tween killed during a callback stops at once, and one asked to complete
// while it is being stepped completes as soon as its step returns. Tweens started during the phase
// get their first step in the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace fw {

struct TweenNode;
class TweenValue;

class TweenSystem final : public EngineSystem {
public:
    // The live engine's tween system, or nullptr when there is no engine.
    static inline TweenSystem* instance = nullptr;

    TweenSystem();
    ~TweenSystem() override;
    void OnTweens() override;

    // A tween of `value` (empty: a plain timer that only calls back) lasting `duration` seconds.
    TweenId AddTweener(std::unique_ptr<TweenValue> value, float duration, TweenTarget target);
    TweenId AddSequence();
    // Adds a tween, sequence, callback or interval to a sequence that has not started yet. Logs why and
    // changes nothing when that is not possible.
    void AddToSequence(TweenId sequence, Sequence::Op op, float at, TweenId child,
                       std::function<void()> callback);

    // The tween a handle names while it is active, or nullptr.
    TweenNode* Find(TweenId id) const;
    bool IsActive(TweenId id) const;
    void Kill(TweenId id, bool complete);
    // Returns how many tweens were killed.
    int KillTarget(TweenTarget target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(TweenTarget target) const;
    // Active tweens and sequences (not counting those inside sequences).
    int ActiveCount() const;

private:
    TweenNode& NewNode();
    void FreeTree(TweenNode& node);
    TweenNode& RootOf(TweenNode& node) const;
    bool Halted(const TweenNode& root) const;
    void Fire(std::function<void()>& callback);

    void RunRoot(TweenNode& root, double dt);
    void CompleteNow(TweenNode& root);
    void Layout(TweenNode& sequence);
    void StartNode(TweenNode& root, TweenNode& node);
    void BeginLoop(TweenNode& root, TweenNode& node);
    void StepForward(TweenNode& root, TweenNode& node, double delta);
    void StepBackward(TweenNode& root, TweenNode& node, double delta);
    void Render(TweenNode& root, TweenNode& node, double from, double to, bool forward);
    void MoveChildren(TweenNode& root, TweenNode& sequence, double from, double to, bool forward,
                      bool includeStart);
    void MoveSpan(TweenNode& root, TweenNode& sequence, double from, double to, bool forward,
                  bool includeStart);
    int ShiftOf(const TweenNode& node) const;

    std::vector<std::unique_ptr<TweenNode>> slots_;  // slot 0 stays empty: the null handle
    std::vector<uint32_t> freeSlots_;
    std::vector<TweenNode*> roots_;  // in creation order
    int silent_ = 0;                 // > 0 while moving children without callbacks
};

}  // namespace fw
