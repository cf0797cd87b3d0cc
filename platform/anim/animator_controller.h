#pragma once
// The shared definition of an animated thing's behaviour: its parameters with their defaults, its
// states (each playing a clip at a speed), the default state, and the transitions between states.
//
//   AnimatorController lift("Lift");
//   lift.AddTrigger("Raise");
//   lift.AddState("Down", AnimationClip("down", 1.0f));            // the first state is the default
//   lift.AddState("Up", upClip);
//   lift.AddTransition("Down", "Up").WhenTrigger("Raise");
//   lift.AddTransition("Up", "Down").AtExitTime(1.0f);
//
// Definitions are read-only once animators use them; several animators share one.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace fw {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

// A parameter's value; only the member of the parameter's type is used (triggers use boolValue).
struct AnimatorValue {
    bool boolValue = false;
    float floatValue = 0;
    int intValue = 0;
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    AnimatorValue defaultValue;
};

// If: a trigger is set or a bool is true. IfNot: a bool is false. Greater/Less: a float or int
// against the threshold. Equals/NotEqual: an int against the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int intThreshold = 0;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // a state index, or kAnyState
    int to = -1;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // With an exit time the transition also waits for the state's normalised time to reach it (1 is
    // the end of the clip). Below 1 on a looping clip it is checked once per loop, as the time passes.
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // a cross-fade length; states switch at once for now
    float offset = 0;    // normalised time the target state starts at
    // Whether an any-state transition may restart the state it leads to.
    bool canTransitionToSelf = false;
};

class AnimatorController;

// Adds conditions to a transition just added. Use it right away: adding more transitions to the
// controller may move the transition it points at.
class TransitionBuilder {
public:
    TransitionBuilder(AnimatorController& controller, size_t index) : controller_(&controller), index_(index) {}
    TransitionBuilder& WhenTrigger(const std::string& trigger);
    TransitionBuilder& WhenBool(const std::string& parameter, bool value);
    // A float or int parameter above / below the threshold.
    TransitionBuilder& WhenGreater(const std::string& parameter, float threshold);
    TransitionBuilder& WhenLess(const std::string& parameter, float threshold);
    TransitionBuilder& WhenInt(const std::string& parameter, int value);
    TransitionBuilder& WhenIntNot(const std::string& parameter, int value);
    TransitionBuilder& AtExitTime(float normalizedTime = 1);
    TransitionBuilder& WithDuration(float seconds);
    TransitionBuilder& WithOffset(float normalizedTime);
    TransitionBuilder& CanTransitionToSelf(bool allowed = true);
    AnimatorTransition& transition() const;

private:
    TransitionBuilder& Add(const std::string& parameter, ConditionMode mode, float threshold, int intThreshold);
    AnimatorController* controller_;
    size_t index_;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "");

    std::string name;

    // Each returns the parameter's index. A name may be declared once.
    int AddTrigger(const std::string& parameter);
    int AddBool(const std::string& parameter, bool defaultValue = false);
    int AddFloat(const std::string& parameter, float defaultValue = 0);
    int AddInt(const std::string& parameter, int defaultValue = 0);
    int AddParameter(AnimatorParameter parameter);

    // Returns the state's index. The first state added is the default until SetDefaultState.
    int AddState(const std::string& state, AnimationClip clip, float speed = 1);
    void SetDefaultState(const std::string& state);

    // Between states that were already added.
    TransitionBuilder AddTransition(const std::string& from, const std::string& to);
    TransitionBuilder AddAnyStateTransition(const std::string& to);

    int FindParameter(const std::string& parameter) const;
    int FindState(const std::string& state) const;
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

private:
    friend class TransitionBuilder;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::unordered_map<std::string, int> parameterIndex_;
    std::unordered_map<std::string, int> stateIndex_;
    int defaultState_ = -1;
};

}  // namespace fw
