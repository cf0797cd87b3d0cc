/*
 * Builds the definition that an Animator runs: parameters, states with their clips, and
 * transitions, each kept in a vector, with maps from name to index for the first two. Order
 * matters while building, since parameters must be declared before a condition names them and
 * states before a transition does. AddTransition and AddAnyStateTransition return a
 * TransitionBuilder, whose chained calls fill in the transition just added. Names are turned into
 * indices and checked with ENGINE_ASSERT at that point, so transitions and conditions hold indices
 * only.
 */
#include "platform/anim/animator_controller.h"

#include "platform/core/engine.h"

namespace fw {

AnimatorController::AnimatorController(std::string name_) : name(std::move(name_)) {}

int AnimatorController::AddParameter(AnimatorParameter parameter) {
    ENGINE_ASSERT(!parameter.name.empty(), "animator parameters need a name");
    ENGINE_ASSERT(!parameterIndex_.count(parameter.name),
                  "an animator parameter of this name was already declared: declare each name once");
    // Conditions store this position, and an Animator lays out its values in the same order, so
    // parameters must not be reordered or removed afterwards.
    int index = int(parameters_.size());
    parameterIndex_[parameter.name] = index;
    parameters_.push_back(std::move(parameter));
    return index;
}

int AnimatorController::AddTrigger(const std::string& parameter) {
    return AddParameter({parameter, AnimatorParameterType::Trigger, {}});
}

int AnimatorController::AddBool(const std::string& parameter, bool defaultValue) {
    AnimatorValue v;
    v.boolValue = defaultValue;
    return AddParameter({parameter, AnimatorParameterType::Bool, v});
}

int AnimatorController::AddFloat(const std::string& parameter, float defaultValue) {
    AnimatorValue v;
    v.floatValue = defaultValue;
    return AddParameter({parameter, AnimatorParameterType::Float, v});
}

int AnimatorController::AddInt(const std::string& parameter, int defaultValue) {
    AnimatorValue v;
    v.intValue = defaultValue;
    return AddParameter({parameter, AnimatorParameterType::Int, v});
}

int AnimatorController::AddState(const std::string& state, AnimationClip clip, float speed) {
    ENGINE_ASSERT(!state.empty(), "animator states need a name");
    ENGINE_ASSERT(!stateIndex_.count(state), "an animator state of this name was already added: name states uniquely");
    clip.Normalize();
    // An unnamed clip takes the state's name, so messages that quote the clip, like the Animator's
    // warning about a missing child, have something to show.
    if (clip.name.empty()) clip.name = state;
    int index = int(states_.size());
    stateIndex_[state] = index;
    states_.push_back({state, std::move(clip), speed});
    // The first state added is the default until SetDefaultState picks another.
    if (defaultState_ < 0) defaultState_ = index;
    return index;
}

void AnimatorController::SetDefaultState(const std::string& state) {
    int index = FindState(state);
    ENGINE_ASSERT(index >= 0, "SetDefaultState() names a state that was not added: add the state first");
    defaultState_ = index;
}

TransitionBuilder AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    int a = FindState(from), b = FindState(to);
    ENGINE_ASSERT(a >= 0 && b >= 0, "AddTransition() names a state that was not added: add states before transitions");
    AnimatorTransition t;
    t.from = a;
    t.to = b;
    transitions_.push_back(std::move(t));
    // The builder gets an index, not a reference, because a later transition may reallocate the
    // vector; an earlier builder still finds its own entry. It works through this controller,
    // which has to stay where it is while the builder is in use.
    return TransitionBuilder(*this, transitions_.size() - 1);
}

TransitionBuilder AnimatorController::AddAnyStateTransition(const std::string& to) {
    int b = FindState(to);
    ENGINE_ASSERT(b >= 0, "AddAnyStateTransition() names a state that was not added: add states before transitions");
    AnimatorTransition t;
    // While the target is already the current state, the Animator passes over this transition
    // unless CanTransitionToSelf allows it.
    t.from = AnimatorTransition::kAnyState;
    t.to = b;
    transitions_.push_back(std::move(t));
    return TransitionBuilder(*this, transitions_.size() - 1);
}

int AnimatorController::FindParameter(const std::string& parameter) const {
    // An unknown name gives -1, which has to be checked before the result is used as an index.
    auto it = parameterIndex_.find(parameter);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(const std::string& state) const {
    auto it = stateIndex_.find(state);
    return it == stateIndex_.end() ? -1 : it->second;
}

// ------------------------------------------------------------------ transitions

AnimatorTransition& TransitionBuilder::transition() const { return controller_->transitions_[index_]; }

// All the When methods end here. Each call appends one more condition and the Animator wants all
// of them to hold, so alternatives need separate transitions.
TransitionBuilder& TransitionBuilder::Add(const std::string& parameter, ConditionMode mode, float threshold,
                                          int intThreshold) {
    int index = controller_->FindParameter(parameter);
    ENGINE_ASSERT(index >= 0, "a transition condition names a parameter that was not declared: declare it first");
    AnimatorParameterType type = controller_->parameters_[size_t(index)].type;
    bool fits = false;
    // The pairing follows the field the Animator reads for each mode. Equals and NotEqual look at
    // intValue, which a float parameter does not set, so they are limited to ints.
    switch (mode) {
        case ConditionMode::If: fits = type == AnimatorParameterType::Trigger || type == AnimatorParameterType::Bool; break;
        case ConditionMode::IfNot: fits = type == AnimatorParameterType::Bool; break;
        case ConditionMode::Greater:
        case ConditionMode::Less: fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int; break;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual: fits = type == AnimatorParameterType::Int; break;
    }
    ENGINE_ASSERT(fits, "the condition does not fit the parameter's type: WhenTrigger for triggers, WhenBool for "
                        "bools, WhenGreater/WhenLess for floats and ints, WhenInt/WhenIntNot for ints");
    AnimatorCondition c;
    c.parameter = index;
    c.mode = mode;
    c.threshold = threshold;
    c.intThreshold = intThreshold;
    transition().conditions.push_back(c);
    return *this;
}

TransitionBuilder& TransitionBuilder::WhenTrigger(const std::string& trigger) {
    // Add accepts If for bools as well as triggers, so it could not tell the two apart; this check
    // does. An unknown name passes here and is reported by Add.
    int index = controller_->FindParameter(trigger);
    ENGINE_ASSERT(index < 0 || controller_->parameters_[size_t(index)].type == AnimatorParameterType::Trigger,
                  "WhenTrigger() names a parameter that is not a trigger: use WhenBool for bools");
    return Add(trigger, ConditionMode::If, 0, 0);
}

TransitionBuilder& TransitionBuilder::WhenBool(const std::string& parameter, bool value) {
    int index = controller_->FindParameter(parameter);
    ENGINE_ASSERT(index < 0 || controller_->parameters_[size_t(index)].type == AnimatorParameterType::Bool,
                  "WhenBool() names a parameter that is not a bool: use WhenTrigger for triggers");
    // The wanted value is expressed by the mode, so the thresholds stay unused.
    return Add(parameter, value ? ConditionMode::If : ConditionMode::IfNot, 0, 0);
}

TransitionBuilder& TransitionBuilder::WhenGreater(const std::string& parameter, float threshold) {
    // Only the float threshold counts for this mode; the cut-off int is not read. With 2.5, an int
    // parameter passes from 3 on.
    return Add(parameter, ConditionMode::Greater, threshold, int(threshold));
}

TransitionBuilder& TransitionBuilder::WhenLess(const std::string& parameter, float threshold) {
    return Add(parameter, ConditionMode::Less, threshold, int(threshold));
}

TransitionBuilder& TransitionBuilder::WhenInt(const std::string& parameter, int value) {
    return Add(parameter, ConditionMode::Equals, float(value), value);
}

TransitionBuilder& TransitionBuilder::WhenIntNot(const std::string& parameter, int value) {
    return Add(parameter, ConditionMode::NotEqual, float(value), value);
}

TransitionBuilder& TransitionBuilder::AtExitTime(float normalizedTime) {
    // The flag is what makes the Animator look at exitTime, so 0 is a usable value. A transition
    // with neither this flag nor a condition is never taken.
    transition().hasExitTime = true;
    transition().exitTime = normalizedTime;
    return *this;
}

TransitionBuilder& TransitionBuilder::WithDuration(float seconds) {
    transition().duration = seconds;
    return *this;
}

TransitionBuilder& TransitionBuilder::WithOffset(float normalizedTime) {
    // Used as the start time when the target is entered: 0.25 in a clip of 2 seconds begins at 0.5
    // seconds, and a negative value begins at 0.
    transition().offset = normalizedTime;
    return *this;
}

TransitionBuilder& TransitionBuilder::CanTransitionToSelf(bool allowed) {
    // Matters only for transitions from any state. One declared with AddTransition from a state to
    // itself is taken whatever this says.
    transition().canTransitionToSelf = allowed;
    return *this;
}

}  // namespace fw
