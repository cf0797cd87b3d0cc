#pragma once
// Plays an animator controller on its object: keeps the parameter values, the current state and its
// time, takes transitions as their conditions hold, moves keyframed transforms and fires the clip's
// events. It advances in the engine's animation phase, on game time unless told to use real time.
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"

namespace fw {

class Animator final : public Component {
public:
    // A definition that outlives this animator: one from AnimatorControllers, or one the caller keeps.
    // Changing it starts over from the new definition's defaults and default state.
    const AnimatorController* controller = nullptr;
    float speed = 1;
    // Real time instead of game time, so the animation runs on while the game is paused.
    bool useUnscaledTime = false;
    // Deactivating the object normally forgets the state and the parameters, so it starts afresh when
    // activated again; with this set it carries on where it was. Disabling only the component always
    // carries on.
    bool keepStateOnDisable = false;

    // Parameters. A name the controller does not declare (or of another type) logs a warning once.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Switches to the state at once, at a normalised time (0 the start, 1 the end of its clip). Events
    // at that moment fire in the next animation phase. An unknown state logs a warning and changes nothing.
    void Play(const std::string& state, float normalizedTime = 0);
    // Cross-fades are not blended yet: the same as Play.
    void CrossFade(const std::string& state, float duration, float normalizedTime = 0);
    // Back to the default state with every parameter at its default.
    void Rebind();

    // Empty without a controller.
    const std::string& CurrentStateName();
    bool IsInState(const std::string& state);
    // Time in the current state over its clip's length: 1 at the end, 2.5 halfway through a third loop.
    float NormalizedTime();
    // Seconds spent in the current state (scaled by the state and animator speeds).
    double StateTime();
    float CurrentClipLength();

    // Called by the animation phase with this frame's game (or real) time.
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const AnimatorState* CurrentState() const;
    bool EnsureReady();
    void Reset();
    void Enter(int state, float normalizedTime);
    // Fires the current clip's events whose times lie in (from, to], or [from, to] when inclusive.
    void FireEvents(double from, double to, bool inclusive);
    bool Holds(const AnimatorTransition& t, double prevNormalized, double normalized) const;
    bool TryTransitions(double prevNormalized, double normalized);
    void ApplyPose();
    AnimatorValue* Parameter(const std::string& name, AnimatorParameterType type, const char* operation);
    void WarnOnce(const std::string& key, const std::string& text);

    const AnimatorController* bound_ = nullptr;  // the definition the values below belong to
    std::vector<AnimatorValue> values_;
    int state_ = -1;
    double stateTime_ = 0;
    // The state was just entered: events at its first moment have not fired yet.
    bool entryPending_ = false;
    // Counts state entries, so event firing notices when a handler switched state.
    uint64_t entries_ = 0;
    bool resetOnEnable_ = false;
    std::unordered_set<std::string> warned_;
};

}  // namespace fw
