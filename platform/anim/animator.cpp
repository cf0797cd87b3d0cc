/*
 * Runs a controller's state machine on one object. Advance does a frame in a fixed order: move the
 * state's time on, fire the events in that span, try the transitions, then pose the transforms.
 * Play, Reset and transitions all enter a state through Enter, which raises entries_, and event
 * firing compares that counter to notice that a handler switched state. Calls that read or change
 * the state go through EnsureReady first, which starts over when controller differs from bound_.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/anim/animation_events.h"
#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fw {

namespace {
// More loops than this in one frame (a very short looping clip after a long frame) fire only the
// events of the last ones, so a stall cannot turn into thousands of calls.
constexpr double kMaxLoopsPerAdvance = 64;
// Clips shorter than this are treated as having no length, which keeps divisions by the clip
// length away from zero.
constexpr double kMinLength = 1e-6;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "a trigger";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
    }
    return "?";
}
}  // namespace

// ------------------------------------------------------------------ lifecycle

void Animator::Awake() { EnsureReady(); }

void Animator::OnEnable() {
    if (auto* system = engine().GetSystem<AnimationSystem>()) system->Add(this);
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        // With nothing bound there is nothing to forget: EnsureReady starts from the defaults once
        // it sees a controller.
        if (bound_) Reset();
    }
}

void Animator::OnDisable() {
    if (auto* system = engine().GetSystem<AnimationSystem>()) system->Remove(this);
    // Deactivated with its object, rather than switched off on its own.
    if (!keepStateOnDisable && !object().activeInHierarchy()) resetOnEnable_ = true;
}

void Animator::OnDestroy() {
    if (auto* system = engine().GetSystem<AnimationSystem>()) system->Remove(this);
}

// ------------------------------------------------------------------ state

bool Animator::EnsureReady() {
    if (!controller) {
        // Forgetting the old definition makes even the same controller count as a change when it
        // is assigned again, so it starts over.
        bound_ = nullptr;
        values_.clear();
        state_ = -1;
        return false;
    }
    if (controller != bound_) Reset();
    return true;
}

void Animator::Reset() {
    bound_ = controller;
    values_.clear();
    state_ = -1;
    stateTime_ = 0;
    entryPending_ = false;
    if (!bound_) return;
    // values_ runs parallel to parameters(), so one index from FindParameter serves both.
    for (const auto& p : bound_->parameters()) values_.push_back(p.defaultValue);
    int first = bound_->defaultState();
    if (first >= 0 && first < int(bound_->states().size())) Enter(first, 0);
}

void Animator::Rebind() {
    if (EnsureReady()) Reset();
}

const AnimatorState* Animator::CurrentState() const {
    if (!bound_ || state_ < 0 || state_ >= int(bound_->states().size())) return nullptr;
    return &bound_->states()[size_t(state_)];
}

// A negative, infinite or NaN start becomes 0. The rest is turned into seconds: 0.5 in a clip of 2
// seconds starts at 1. The counter goes up even when the same state is entered again, so a restart
// is noticed like any other switch.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    const AnimatorState* s = CurrentState();
    float t = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
    stateTime_ = s ? double(t) * double(s->clip.length) : 0;
    entryPending_ = true;
    ++entries_;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!EnsureReady()) {
        WarnOnce("#controller", "Animator on '" + name() + "' has no controller: Play('" + state + "') did nothing");
        return;
    }
    int index = bound_->FindState(state);
    if (index < 0) {
        WarnOnce("state:" + state, "Animator on '" + name() + "': state '" + state + "' could not be found");
        return;
    }
    Enter(index, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float /*duration*/, float normalizedTime) {
    Play(state, normalizedTime);
}

const std::string& Animator::CurrentStateName() {
    // Static, so the returned reference stays valid when there is no state to name.
    static const std::string kNone;
    EnsureReady();
    const AnimatorState* s = CurrentState();
    return s ? s->name : kNone;
}

bool Animator::IsInState(const std::string& state) {
    EnsureReady();
    const AnimatorState* s = CurrentState();
    return s && s->name == state;
}

double Animator::StateTime() {
    EnsureReady();
    return CurrentState() ? stateTime_ : 0;
}

float Animator::CurrentClipLength() {
    EnsureReady();
    const AnimatorState* s = CurrentState();
    return s ? s->clip.length : 0;
}

float Animator::NormalizedTime() {
    EnsureReady();
    const AnimatorState* s = CurrentState();
    if (!s) return 0;
    // A clip without length is over the moment it starts.
    if (s->clip.length < kMinLength) return 1;
    return float(stateTime_ / s->clip.length);
}

// ------------------------------------------------------------------ parameters

void Animator::WarnOnce(const std::string& key, const std::string& text) {
    // The insert succeeds only for a new key. Prefixes such as "state:" and "param:" keep the
    // kinds apart, so a missing state "Run" does not silence the warning for a missing parameter
    // "Run".
    if (warned_.insert(key).second) Log::Warning(text);
}

// The typed setters and getters all go through here. On null a setter does nothing and a getter
// returns false or zero. Otherwise the pointer leads into values_ and is good only until the next
// Reset rebuilds that vector.
AnimatorValue* Animator::Parameter(const std::string& name_, AnimatorParameterType type, const char* operation) {
    if (!EnsureReady()) {
        WarnOnce("#controller", "Animator on '" + name() + "' has no controller: " + operation + "('" + name_ +
                                    "') did nothing");
        return nullptr;
    }
    int index = bound_->FindParameter(name_);
    if (index < 0) {
        WarnOnce("param:" + name_, "Animator on '" + name() + "': parameter '" + name_ + "' does not exist");
        return nullptr;
    }
    AnimatorParameterType actual = bound_->parameters()[size_t(index)].type;
    // GetBool may read a trigger, to see whether it is still waiting, but SetBool may not write
    // one. The string_view makes this compare the text of the operation, not its address.
    bool fits = actual == type ||
                (type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger &&
                 std::string_view(operation) == "GetBool");
    if (!fits) {
        WarnOnce("type:" + name_, "Animator on '" + name() + "': parameter '" + name_ + "' is " + TypeName(actual) +
                                      ", not " + TypeName(type) + " (" + operation + ")");
        return nullptr;
    }
    return &values_[size_t(index)];
}

void Animator::SetTrigger(const std::string& name_) {
    if (auto* v = Parameter(name_, AnimatorParameterType::Trigger, "SetTrigger")) v->boolValue = true;
}

void Animator::ResetTrigger(const std::string& name_) {
    if (auto* v = Parameter(name_, AnimatorParameterType::Trigger, "ResetTrigger")) v->boolValue = false;
}

void Animator::SetBool(const std::string& name_, bool value) {
    if (auto* v = Parameter(name_, AnimatorParameterType::Bool, "SetBool")) v->boolValue = value;
}

bool Animator::GetBool(const std::string& name_) {
    auto* v = Parameter(name_, AnimatorParameterType::Bool, "GetBool");
    return v && v->boolValue;
}

void Animator::SetFloat(const std::string& name_, float value) {
    if (auto* v = Parameter(name_, AnimatorParameterType::Float, "SetFloat")) v->floatValue = value;
}

float Animator::GetFloat(const std::string& name_) {
    auto* v = Parameter(name_, AnimatorParameterType::Float, "GetFloat");
    return v ? v->floatValue : 0.0f;
}

void Animator::SetInteger(const std::string& name_, int value) {
    if (auto* v = Parameter(name_, AnimatorParameterType::Int, "SetInteger")) v->intValue = value;
}

int Animator::GetInteger(const std::string& name_) {
    auto* v = Parameter(name_, AnimatorParameterType::Int, "GetInteger");
    return v ? v->intValue : 0;
}

bool Animator::HasParameter(const std::string& name_) const {
    // Asks the assigned controller, not bound_, so the answer is right for a new controller that
    // has not been bound yet.
    const AnimatorController* c = controller;
    return c && c->FindParameter(name_) >= 0;
}

// ------------------------------------------------------------------ advancing

void Animator::Advance(float deltaTime) {
    if (!EnsureReady() || !CurrentState()) return;
    const AnimatorState& state = *CurrentState();
    double step = double(deltaTime) * double(speed) * double(state.speed);
    // Playing backwards is not supported; a negative or broken speed holds the state still.
    if (!(step >= 0) || !std::isfinite(step)) step = 0;
    const double from = stateTime_;
    const double to = from + step;
    // Read and cleared before any handler runs: a Play inside a handler raises the flag again, and
    // clearing it later would lose the new state's first events.
    const bool inclusive = entryPending_;
    entryPending_ = false;
    // Stored before the events fire, so handlers read the new time and a Play made by one of them
    // is not overwritten.
    stateTime_ = to;

    const uint64_t entry = entries_;
    FireEvents(from, to, inclusive);
    // A handler may have destroyed or disabled this animator, or assigned a controller that is not
    // bound yet. The frame then ends without a transition or a pose.
    if (IsDestroyed() || !isActiveAndEnabled() || controller != bound_) return;
    // A handler that switched state has the last word this frame.
    if (entries_ == entry) {
        double length = state.clip.length;
        // A clip without length counts as finished from the start, so an exit time of 1 or less
        // already holds in its first frame.
        double prevNormalized = length < kMinLength ? 1 : from / length;
        double normalized = length < kMinLength ? 1 : to / length;
        // In the first frame the earlier time moves a hair down, so that an exit time exactly at
        // the entry point counts as passed. Entering a looping clip at 0 with exit time 0, Holds
        // then compares floor(just below 0) = -1 with floor(0) = 0 and sees a crossing.
        if (inclusive && length >= kMinLength) prevNormalized = std::nextafter(prevNormalized, -1.0);
        TryTransitions(prevNormalized, normalized);
    }
    // Posing comes after the transitions, so a state entered this frame already shows its pose
    // now, while its events wait for the next Advance.
    ApplyPose();
}

void Animator::FireEvents(double from, double to, bool inclusive) {
    const AnimatorState* state = CurrentState();
    if (!state || state->clip.events.empty()) return;
    const AnimationClip& clip = state->clip;
    const uint64_t entry = entries_;
    const AnimatorController* definition = bound_;
    // Checked after every dispatched event. Once a handler has switched state, or disabled or
    // destroyed the animator, the remaining events of the old clip must not fire.
    auto stillHere = [&] {
        return !IsDestroyed() && isActiveAndEnabled() && entries_ == entry && controller == definition;
    };
    auto fire = [&](const AnimationEvent& e) {
        if (AnimationEvents::Dispatch(object(), e) == 0) {
            if (auto* system = engine().GetSystem<AnimationSystem>()) system->WarnUnreceivedEvent(e.functionName, name());
        }
        return stillHere();
    };
    // The start is left out so that an event on the border of two frames fires once: at 0.5 it
    // belongs to (0.4, 0.5] and not to (0.5, 0.6]. On entry no earlier frame has covered the
    // start, so it is included.
    auto inRange = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };

    const double length = clip.length;
    if (length < kMinLength) {
        // Everything in a clip without length happens at its first moment.
        if (!inclusive) return;
        for (const auto& e : clip.events)
            if (!fire(e)) return;
        return;
    }
    // The state's time runs on past the end of such a clip and never wraps, so each event is
    // passed at most once per entry.
    if (!clip.loop) {
        for (const auto& e : clip.events)
            if (inRange(e.time) && !fire(e)) return;
        return;
    }
    // Each loop k holds the events at k * length + time; walk the loops this frame touched, in order.
    double firstLoop = std::floor(from / length);
    double lastLoop = std::floor(to / length);
    // A span from loop 0 to loop 1000 moves the start to 936. The state's time has already
    // advanced by the full step, so the skipped events are dropped, not postponed.
    if (lastLoop - firstLoop > kMaxLoopsPerAdvance) firstLoop = lastLoop - kMaxLoopsPerAdvance;
    // The loop before the first may own an event at its very end that falls on `from`.
    for (double k = std::max(0.0, firstLoop - 1); k <= lastLoop; k += 1) {
        for (const auto& e : clip.events) {
            // With a length of 2 and a span from 3.5 to 4.5, loops 0 to 2 are walked. An event at
            // 0.25 gives 0.25, 2.25 and 4.25, and only the last is in range.
            double t = k * length + double(e.time);
            if (inRange(t) && !fire(e)) return;
        }
    }
}

// Every condition has to hold, and the exit time as well if there is one. A condition whose index
// lies outside values_ fails the whole transition.
bool Animator::Holds(const AnimatorTransition& t, double prevNormalized, double normalized) const {
    if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every frame: treated as unfinished
    for (const auto& c : t.conditions) {
        if (c.parameter < 0 || c.parameter >= int(values_.size())) return false;
        const AnimatorValue& v = values_[size_t(c.parameter)];
        bool isInt = bound_->parameters()[size_t(c.parameter)].type == AnimatorParameterType::Int;
        // Greater and Less compare ints as floats. Equals and NotEqual use the int itself, so they
        // stay exact for values a float cannot hold.
        float number = isInt ? float(v.intValue) : v.floatValue;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v.boolValue; break;
            case ConditionMode::IfNot: ok = !v.boolValue; break;
            case ConditionMode::Greater: ok = number > c.threshold; break;
            case ConditionMode::Less: ok = number < c.threshold; break;
            case ConditionMode::Equals: ok = v.intValue == c.intThreshold; break;
            case ConditionMode::NotEqual: ok = v.intValue != c.intThreshold; break;
        }
        if (!ok) return false;
    }
    if (t.hasExitTime) {
        const AnimatorState* state = CurrentState();
        bool looping = state && state->clip.loop && state->clip.length >= kMinLength;
        if (looping && t.exitTime < 1) {
            // Once per loop, in the frame the time passes that point of the loop.
            double e = t.exitTime;
            // With exit time 0.75, going from 1.7 to 1.8 gives floor(0.95) = 0 and floor(1.05) =
            // 1, so it holds; from 1.8 to 1.9 both are 1 and it does not. Any other conditions
            // must hold in that same frame, or wait for the next loop.
            return std::floor(prevNormalized - e) < std::floor(normalized - e);
        }
        // Here the whole time in the state counts, and once reached it stays reached. An exit time
        // of 2.5 holds from the middle of the third loop on, so a condition met later still lets
        // the transition go.
        return normalized >= t.exitTime;
    }
    return true;
}

bool Animator::TryTransitions(double prevNormalized, double normalized) {
    // At most one transition is taken per call, and within each pass the first one declared that
    // holds wins, so the order of declaration is the priority.
    const auto& transitions = bound_->transitions();
    const AnimatorTransition* taken = nullptr;
    // Transitions from any state are looked at before the current state's own.
    for (const auto& t : transitions) {
        if (t.from != AnimatorTransition::kAnyState) continue;
        // Without this, a condition that stays true, such as a bool, would restart the target
        // state every frame.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (Holds(t, prevNormalized, normalized)) {
            taken = &t;
            break;
        }
    }
    if (!taken)
        for (const auto& t : transitions) {
            if (t.from != state_) continue;
            if (Holds(t, prevNormalized, normalized)) {
                taken = &t;
                break;
            }
        }
    // Tested before the triggers are cleared, so a transition without a valid target uses none up.
    // Triggers of transitions that were not taken stay set for a later frame.
    if (!taken || taken->to < 0 || taken->to >= int(bound_->states().size())) return false;
    // The transition uses up the triggers it waited for.
    for (const auto& c : taken->conditions)
        if (bound_->parameters()[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
            values_[size_t(c.parameter)].boolValue = false;
    Enter(taken->to, taken->offset);
    return true;
}

void Animator::ApplyPose() {
    const AnimatorState* state = CurrentState();
    if (!state || state->clip.tracks.empty()) return;
    const float local = state->clip.LocalTime(stateTime_);
    for (const auto& track : state->clip.tracks) {
        if (track.keys.empty()) continue;
        // An empty path means the animator's own object. Other paths are searched for again on
        // each pose, so children added or renamed later are picked up.
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target) {
            WarnOnce("path:" + track.path, "Animator on '" + name() + "': clip '" + state->clip.name +
                                               "' animates '" + track.path + "', which is not a child of the object");
            continue;
        }
        Vec3 value = track.Sample(local);
        // A track replaces the whole local value, all three axes, over anything written earlier in
        // the frame. Properties without a track keep what they had.
        switch (track.property) {
            case TrackProperty::Position: target->localPosition = value; break;
            case TrackProperty::Rotation: target->localRotation = Quat::Euler(value); break;
            case TrackProperty::Scale: target->localScale = value; break;
        }
    }
}

}  // namespace fw
