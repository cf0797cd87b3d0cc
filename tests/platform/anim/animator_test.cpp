/*
 * Drives an Animator through a real Engine in fixed frames of 1/60 s and checks the state, state
 * time, events and transforms that come out. The tests build an AnimatorController first, then an
 * engine, hang an Animator on an object, point it at the controller and step frames around the
 * moment of interest. Events leave a clip through AnimationEvents and reach Receiver, which
 * records and counts them. Warnings are read back from the global log, which QuietLog captures for
 * the length of a test.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animation_events.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

using namespace fw;

// Times in the tests are reached in whole frames of this length, so a moment between two frames
// shows up at the later one: an event at 0.76 s is seen at frame 46, 0.7667 s.
constexpr float kFrame = 1.0f / 60.0f;

// Hands the engine the same delta for each frame instead of reading a clock, so a result does not
// depend on how fast the machine runs the test.
void Step(Engine& e, int frames) {
    for (int i = 0; i < frames; ++i) e.Frame(kFrame);
}

// Steps whole frames covering `seconds` of real time.
void StepSeconds(Engine& e, float seconds) { Step(e, int(std::lround(seconds / kFrame))); }

// Counts the calls of the events it binds, and what argument each brought.
class Receiver final : public Component {
public:
    // Read once, in Awake: a name added after that is not bound.
    std::vector<std::string> names = {"Hit"};
    int* calls = nullptr;  // outlives the component, so a test can count after it is destroyed
    // Copies, in the order of delivery, so both the arguments and the firing order can be checked
    // after the frames have run.
    std::vector<AnimationEvent> received;

protected:
    // Binds with the component itself as owner. The handler holds a bare `this`, so it relies on
    // the binding no longer being called once the component is destroyed, which
    // SkipADestroyedReceiverAndWarnOnceWhenNobodyListens checks.
    void Awake() override {
        for (const std::string& n : names)
            AnimationEvents::Bind(this, n, [this](const AnimationEvent& e) {
                received.push_back(e);
                if (calls) ++*calls;
            });
    }
};

// Captures the log without printing it, for the length of a test.
struct QuietLog {
    // The captured lines are global, so they are cleared here: a matching line left by an earlier
    // test would otherwise be counted.
    QuietLog() {
        Log::SetConsole(false);
        Log::StartCapture();
        Log::ClearCaptured();
    }
    // Runs on an early return from a failed ASSERT too, so the tests that follow get their console
    // output back. It switches the console on whatever its setting was before.
    ~QuietLog() {
        Log::StopCapture();
        Log::SetConsole(true);
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    static int Count(const std::string& text) {
        int n = 0;
        for (const LogLine& l : Log::Captured()) n += l.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// ------------------------------------------------------------------ transitions

TEST(Animator, TransitionsWhenTheirConditionHolds) {
    // One kind of condition, as steps applied in the order declare, condition, nearMiss, satisfy.
    struct Case {
        const char* name;
        std::function<void(AnimatorController&)> declare;
        std::function<void(TransitionBuilder&)> condition;
        std::function<void(Animator&)> nearMiss;  // a value that must not yet move it
        std::function<void(Animator&)> satisfy;
    };
    // Near misses sit right on the limit: 0.5 must not pass "greater than 0.5", while 0.51 must.
    // "Held" starts true and "Fuel" starts at 1 because the usual zero or false would meet their
    // conditions in the first frames. In "all of two" the near miss stays in force: A is left
    // true, and satisfy only adds B.
    const std::vector<Case> cases = {
        {"trigger", [](AnimatorController& c) { c.AddTrigger("Go"); },
         [](TransitionBuilder& t) { t.WhenTrigger("Go"); }, [](Animator& a) { a.ResetTrigger("Go"); },
         [](Animator& a) { a.SetTrigger("Go"); }},
        {"bool true", [](AnimatorController& c) { c.AddBool("Open"); },
         [](TransitionBuilder& t) { t.WhenBool("Open", true); }, [](Animator& a) { a.SetBool("Open", false); },
         [](Animator& a) { a.SetBool("Open", true); }},
        {"bool false", [](AnimatorController& c) { c.AddBool("Held", true); },
         [](TransitionBuilder& t) { t.WhenBool("Held", false); }, [](Animator& a) { a.SetBool("Held", true); },
         [](Animator& a) { a.SetBool("Held", false); }},
        {"float greater", [](AnimatorController& c) { c.AddFloat("Speed"); },
         [](TransitionBuilder& t) { t.WhenGreater("Speed", 0.5f); }, [](Animator& a) { a.SetFloat("Speed", 0.5f); },
         [](Animator& a) { a.SetFloat("Speed", 0.51f); }},
        {"float less", [](AnimatorController& c) { c.AddFloat("Fuel", 1); },
         [](TransitionBuilder& t) { t.WhenLess("Fuel", 0.2f); }, [](Animator& a) { a.SetFloat("Fuel", 0.2f); },
         [](Animator& a) { a.SetFloat("Fuel", 0.1f); }},
        {"int equals", [](AnimatorController& c) { c.AddInt("Floor"); },
         [](TransitionBuilder& t) { t.WhenInt("Floor", 2); }, [](Animator& a) { a.SetInteger("Floor", 1); },
         [](Animator& a) { a.SetInteger("Floor", 2); }},
        {"int greater", [](AnimatorController& c) { c.AddInt("Runs"); },
         [](TransitionBuilder& t) { t.WhenGreater("Runs", 3); }, [](Animator& a) { a.SetInteger("Runs", 3); },
         [](Animator& a) { a.SetInteger("Runs", 4); }},
        {"all of two", [](AnimatorController& c) { c.AddBool("A"); c.AddBool("B"); },
         [](TransitionBuilder& t) { t.WhenBool("A", true).WhenBool("B", true); },
         [](Animator& a) { a.SetBool("A", true); }, [](Animator& a) { a.SetBool("B", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine and so destroyed after it, since the animator refers to the
        // controller by pointer.
        AnimatorController controller("Doors");
        c.declare(controller);
        // The first state added is the one the animator starts in, so Idle has to come before
        // Target.
        controller.AddState("Idle", AnimationClip("idle", 1.0f, true));
        controller.AddState("Target", AnimationClip("target", 1.0f, true));
        TransitionBuilder t = controller.AddTransition("Idle", "Target");
        c.condition(t);

        Engine engine;
        auto* animator = engine.CreateObject("door")->AddComponent<Animator>();
        animator->controller = &controller;
        // Frames with the parameters at their defaults: a condition that already held would show
        // up as a wrong state at the Idle check below.
        Step(engine, 3);
        c.nearMiss(*animator);
        Step(engine, 3);
        EXPECT_EQ(animator->CurrentStateName(), "Idle");
        c.satisfy(*animator);
        // A single frame has to be enough for a condition that holds to move the state.
        Step(engine, 1);
        EXPECT_EQ(animator->CurrentStateName(), "Target");
    }
}

// Exit time is counted in passes of the clip, not in seconds. With the 0.5 s clip, 0.4 falls due
// at 0.2 s, between the checks at 0.15 and 0.25 s. For the loop, 1.6 falls due at 0.8 s, which
// works only if the count runs on past 1 instead of wrapping at each pass.
TEST(Animator, ExitTimeWaitsForTheEndOfTheState) {
    struct Case {
        bool loop;
        float exitTime;
        // Both are measured from the start of the state, so the second stretch steps only the
        // difference, 0.1 s or 6 frames.
        float notYet, by;  // seconds in the state
    };
    // A 0.5 s clip: at its end, at 40% of it, and on the second pass of a loop.
    const Case cases[] = {{false, 1.0f, 0.45f, 0.55f}, {false, 0.4f, 0.15f, 0.25f}, {true, 1.6f, 0.75f, 0.85f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " exit " << c.exitTime);
        AnimatorController controller("Hatch");
        controller.AddState("Open", AnimationClip("open", 0.5f, c.loop));
        controller.AddState("Closed", AnimationClip("closed", 1.0f));
        controller.AddTransition("Open", "Closed").AtExitTime(c.exitTime);
        Engine engine;
        auto* animator = engine.CreateObject("hatch")->AddComponent<Animator>();
        animator->controller = &controller;
        StepSeconds(engine, c.notYet);
        EXPECT_EQ(animator->CurrentStateName(), "Open");
        StepSeconds(engine, c.by - c.notYet);
        EXPECT_EQ(animator->CurrentStateName(), "Closed");
    }
}

// Idle leaves for Bowl on the trigger and Bowl returns by exit time alone. A trigger that stayed
// set would therefore show as a second bowl without a second SetTrigger.
TEST(Animator, TriggerIsUsedUpByTheTransitionThatTakesIt) {
    AnimatorController controller("Bowler");
    controller.AddTrigger("Bowl");
    controller.AddState("Idle", AnimationClip("idle", 1.0f, true));
    controller.AddState("Bowl", AnimationClip("bowl", 0.25f));
    controller.AddTransition("Idle", "Bowl").WhenTrigger("Bowl");
    controller.AddTransition("Bowl", "Idle").AtExitTime(1.0f);
    Engine engine;
    auto* animator = engine.CreateObject("bowler")->AddComponent<Animator>();
    animator->controller = &controller;
    Step(engine, 2);

    animator->SetTrigger("Bowl");
    Step(engine, 1);
    EXPECT_EQ(animator->CurrentStateName(), "Bowl");
    // GetBool reads a trigger's pending state as well; false here means the transition has taken
    // it.
    EXPECT_FALSE(animator->GetBool("Bowl"));
    // 24 frames against a clip of 15: enough to finish Bowl, return to Idle and give a leftover
    // trigger several frames to act.
    StepSeconds(engine, 0.4f);
    // Back to idle, and the spent trigger does not send it round again.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    StepSeconds(engine, 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    // A trigger set while no transition wants it waits until one does.
    animator->SetTrigger("Bowl");
    Step(engine, 1);
    ASSERT_EQ(animator->CurrentStateName(), "Bowl");
    // Set while already in Bowl, whose only way out looks at no parameter, so the trigger stays
    // pending. Bowl ends after about 0.25 s, Idle then takes the trigger, and at 0.4 s the
    // animator is about 0.15 s into a second Bowl, short of its end.
    animator->SetTrigger("Bowl");
    StepSeconds(engine, 0.4f);
    EXPECT_EQ(animator->CurrentStateName(), "Bowl");
    EXPECT_FALSE(animator->GetBool("Bowl"));
}

// The any-state transition also applies while its target is playing, and there it must leave the
// state time alone.
TEST(Animator, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    AnimatorController controller("Batter");
    controller.AddTrigger("Out");
    controller.AddState("Ready", AnimationClip("ready", 1.0f, true));
    controller.AddState("Walk", AnimationClip("walk", 4.0f));
    controller.AddAnyStateTransition("Walk").WhenTrigger("Out");
    Engine engine;
    auto* animator = engine.CreateObject("batter")->AddComponent<Animator>();
    animator->controller = &controller;
    animator->SetTrigger("Out");
    Step(engine, 1);
    ASSERT_EQ(animator->CurrentStateName(), "Walk");
    StepSeconds(engine, 1.0f);
    animator->SetTrigger("Out");
    Step(engine, 1);
    // The frame that enters Walk adds no time to it, the next 60 add 1.0 s and the last one adds
    // 1/60 s. A restart would put the time back near 0, and the tolerance is well below one frame,
    // so even a single lost frame fails.
    EXPECT_NEAR(animator->StateTime(), 1.0 + kFrame, 1e-3);
}

// ------------------------------------------------------------------ playing and pausing

TEST(Animator, PlaySwitchesByNameAtANormalisedTime) {
    QuietLog log;
    AnimatorController controller("Lift");
    controller.AddState("Down", AnimationClip("down", 1.0f, true));
    controller.AddState("Up", AnimationClip("up", 2.0f));
    Engine engine;
    auto* animator = engine.CreateObject("lift")->AddComponent<Animator>();
    animator->controller = &controller;
    // Asked before any frame has run: assigning the controller has to be enough for the starting
    // state to be known.
    EXPECT_EQ(animator->CurrentStateName(), "Down");

    // The second argument is a fraction of the clip, so 0.5 of this 2 s clip is 1 s in. The checks
    // that follow run without a frame between, so Play has to take effect at once.
    animator->Play("Up", 0.5f);
    EXPECT_TRUE(animator->IsInState("Up"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    StepSeconds(engine, 0.5f);
    // Half a second is a quarter of the 2 s clip, which takes 0.5 to 0.75.
    EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 1e-3);

    // An unknown name leaves the current state playing. Asking twice shows that the warning is
    // given once per name, not once per call.
    animator->Play("Sideways");
    animator->Play("Sideways");
    EXPECT_EQ(animator->CurrentStateName(), "Up");
    EXPECT_EQ(QuietLog::Count("state 'Sideways' could not be found"), 1);
}

// Each case runs to 0.25 s, applies its hold and steps another 0.5 s. The event at 0.5 s lies
// inside that second stretch, so it fires exactly when time really went on.
TEST(Animator, StandsStillWhenDisabledOrPaused) {
    AnimationClip clip("spin", 1.0f);
    clip.AddEvent(0.5f, "Hit");
    AnimatorController controller("Spinner");
    controller.AddState("Spin", clip);

    struct Case {
        const char* name;
        // Stops the animator, or in the real-time case only the scaled clock, after it has already
        // advanced.
        std::function<void(Engine&, Animator&)> hold;
        bool advances;
    };
    const std::vector<Case> cases = {
        {"component disabled", [](Engine&, Animator& a) { a.SetEnabled(false); }, false},
        {"object inactive", [](Engine&, Animator& a) { a.object().SetActive(false); }, false},
        {"time scale 0", [](Engine& e, Animator&) { e.time().timeScale = 0; }, false},
        {"time scale 0, real time", [](Engine& e, Animator& a) { e.time().timeScale = 0; a.useUnscaledTime = true; }, true},
        {"speed 0", [](Engine&, Animator& a) { a.speed = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        int calls = 0;
        Object* o = engine.CreateObject("spinner");
        auto* receiver = o->AddComponent<Receiver>();
        receiver->calls = &calls;
        auto* animator = o->AddComponent<Animator>();
        animator->controller = &controller;
        StepSeconds(engine, 0.25f);
        double before = animator->StateTime();
        c.hold(engine, *animator);
        StepSeconds(engine, 0.5f);
        if (c.advances) {
            // Unscaled time ignores the scale of 0: 0.25 s becomes 0.75 s and passes the event
            // once.
            EXPECT_NEAR(animator->StateTime(), before + 0.5, 1e-3);
            EXPECT_EQ(calls, 1);
        } else {
            // Compared without a tolerance, as a held animator must not drift at all. This covers
            // the inactive object too: its old state time can still be read while it is inactive.
            EXPECT_DOUBLE_EQ(animator->StateTime(), before);
            EXPECT_EQ(calls, 0);
        }
    }
}

// Both passes bring the panel to Closed and switch the object off and on. Only keepStateOnDisable
// differs, so it alone decides whether the starting state Open comes back.
TEST(Animator, DeactivatingTheObjectStartsItAfreshUnlessAskedToKeepState) {
    AnimatorController controller("Panel");
    controller.AddTrigger("Close");
    controller.AddState("Open", AnimationClip("open", 1.0f, true));
    controller.AddState("Closed", AnimationClip("closed", 1.0f, true));
    controller.AddTransition("Open", "Closed").WhenTrigger("Close");
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeps state" : "starts afresh");
        Engine engine;
        auto* animator = engine.CreateObject("panel")->AddComponent<Animator>();
        animator->controller = &controller;
        animator->keepStateOnDisable = keep;
        animator->SetTrigger("Close");
        Step(engine, 2);
        ASSERT_EQ(animator->CurrentStateName(), "Closed");
        animator->object().SetActive(false);
        Step(engine, 1);
        animator->object().SetActive(true);
        // Read straight after reactivation, with no frame between, so the reset must not wait for
        // the next update.
        EXPECT_EQ(animator->CurrentStateName(), keep ? "Closed" : "Open");
        // Only the whole object going away forgets; switching the component off does not.
        animator->Play("Closed");
        // Off and on again with Closed playing. In the pass that starts afresh, a component switch
        // treated like an object switch would give Open.
        animator->SetEnabled(false);
        animator->SetEnabled(true);
        EXPECT_EQ(animator->CurrentStateName(), "Closed");
    }
}

// ------------------------------------------------------------------ events

TEST(AnimatorEvents, FireOncePerPassOfTheirTime) {
    // An event time within a 1 s clip, how long the clip plays, and the number of calls that must
    // have come by then.
    struct Case {
        bool loop;
        float eventTime;
        float seconds;
        int expected;
    };
    // Looped events fall due at eventTime plus whole seconds. For 0.5 over 3.2 s that is 0.5, 1.5
    // and 2.5, so three; for 0 over 2.1 s it is 0, 1 and 2, so three; for 1.0 over 2.1 s it is 1
    // and 2, so two. Start and end of a loop coincide, yet an event on either must fire once, not
    // twice.
    const Case cases[] = {
        {false, 0.5f, 0.45f, 0},  // not yet
        {false, 0.5f, 0.55f, 1},  // just passed
        {false, 0.5f, 3.0f, 1},   // stays past it: no repeats
        {false, 0.0f, 0.02f, 1},  // at the start: on entering
        {false, 1.0f, 1.05f, 1},  // exactly at the end
        {true, 0.5f, 3.2f, 3},    // once per loop
        {true, 0.0f, 2.1f, 3},    // entering, then each loop start
        {true, 1.0f, 2.1f, 2},    // each loop end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", event at " << c.eventTime << ", after " << c.seconds);
        AnimationClip clip("swing", 1.0f, c.loop);
        clip.AddEvent(c.eventTime, "Hit");
        AnimatorController controller("Swing");
        controller.AddState("Swing", clip);
        Engine engine;
        int calls = 0;
        Object* o = engine.CreateObject("bat");
        o->AddComponent<Receiver>()->calls = &calls;
        o->AddComponent<Animator>()->controller = &controller;
        StepSeconds(engine, c.seconds);
        EXPECT_EQ(calls, c.expected);
    }
}

// The later event is added first, so delivery in the order of adding would put 0.6 ahead of 0.3.
TEST(AnimatorEvents, CarryTheirArgumentAndFireInTimeOrderOnEveryReceiver) {
    AnimationClip clip("bowl", 1.0f);
    AnimationEvent release;
    release.time = 0.6f;
    release.functionName = "Hit";
    release.intParameter = 7;
    release.stringParameter = "yorker";
    release.floatParameter = 1.5f;
    clip.AddEvent(release);
    clip.AddEvent(0.3f, "Hit");  // added later, due earlier
    AnimatorController controller("Bowl");
    controller.AddState("Bowl", clip);
    Engine engine;
    Object* o = engine.CreateObject("bowler");
    // Two components on one object bind the same name, and one event has to reach both with its
    // arguments intact.
    auto* first = o->AddComponent<Receiver>();
    auto* second = o->AddComponent<Receiver>();
    o->AddComponent<Animator>()->controller = &controller;
    StepSeconds(engine, 1.0f);
    for (Receiver* r : {first, second}) {
        // Stops the test on a wrong count, since the lines below index both entries.
        ASSERT_EQ(r->received.size(), 2u);
        EXPECT_FLOAT_EQ(r->received[0].time, 0.3f);
        EXPECT_EQ(r->received[1].intParameter, 7);
        EXPECT_EQ(r->received[1].stringParameter, "yorker");
        EXPECT_FLOAT_EQ(r->received[1].floatParameter, 1.5f);
    }
}

TEST(AnimatorEvents, SkipADestroyedReceiverAndWarnOnceWhenNobodyListens) {
    QuietLog log;
    AnimationClip clip("loop", 0.5f, true);
    // Due at 0.26, 0.76, 1.26 and 1.76 s as the 0.5 s clip loops. The odd offset keeps these times
    // off the frame boundaries, so rounding cannot shift one into a neighbouring frame.
    clip.AddEvent(0.26f, "Hit");
    clip.AddEvent(0.3f, "Nobody");
    AnimatorController controller("Loop");
    controller.AddState("Loop", clip);
    Engine engine;
    int doomedCalls = 0, keptCalls = 0;
    Object* o = engine.CreateObject("thing");
    auto* doomed = o->AddComponent<Receiver>();
    // The count lives in the test, because the component is gone when it is read.
    doomed->calls = &doomedCalls;
    o->AddComponent<Receiver>()->calls = &keptCalls;
    o->AddComponent<Animator>()->controller = &controller;
    Step(engine, 45);  // 0.75 s: the first pass is done, the second due at 0.76 s
    ASSERT_EQ(doomedCalls, 1);
    ASSERT_EQ(keptCalls, 1);
    // Destroyed in the very frame its event comes due: gone from that moment, before the frame ends.
    Destroy(doomed);
    // Frame 46 ends at 0.7667 s and so crosses 0.76 s. The surviving receiver's count shows that
    // the event did fire in this frame.
    Step(engine, 1);
    EXPECT_EQ(doomedCalls, 1);
    EXPECT_EQ(keptCalls, 2);
    StepSeconds(engine, 1.0f);  // two more passes
    EXPECT_EQ(doomedCalls, 1);
    // By 1.7667 s the event has come due four times, the last at 1.76 s.
    EXPECT_EQ(keptCalls, 4);
    // "Nobody" has come due three times by now, at 0.3, 0.8 and 1.3 s, with a single warning.
    EXPECT_EQ(QuietLog::Count("Animation event 'Nobody'"), 1);
}

TEST(AnimatorEvents, HandlerThatSwitchesStateStopsTheOldStatesEvents) {
    AnimationClip clip("run", 1.0f);
    // Both events share one time and so fall due in one frame. "Switch" is added first and must
    // also fire first: events at equal times keep the order of adding.
    clip.AddEvent(0.5f, "Switch");
    clip.AddEvent(0.5f, "Hit");
    AnimatorController controller("Runner");
    controller.AddState("Run", clip);
    controller.AddState("Stop", AnimationClip("stop", 1.0f));
    Engine engine;
    Object* o = engine.CreateObject("runner");
    auto* receiver = o->AddComponent<Receiver>();
    auto* animator = o->AddComponent<Animator>();
    animator->controller = &controller;
    // Calls Play from inside the delivery of events, so the animator has to notice the change of
    // state before it goes on to "Hit".
    AnimationEvents::Bind(animator, "Switch", [animator] { animator->Play("Stop"); });
    StepSeconds(engine, 1.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Stop");
    EXPECT_TRUE(receiver->received.empty());
}

// ------------------------------------------------------------------ keyframes

TEST(Animator, KeyframesMoveTheObjectAndItsChildren) {
    // An empty track path means the animator's own object; other paths are child names joined by
    // slashes, so they must match the names given to CreateObject below.
    AnimationClip clip("raise", 2.0f);
    clip.AddTrack("", TrackProperty::Scale).AddKey(0, {1, 1, 1}).AddKey(2, {2, 2, 2});
    clip.AddTrack("Arm/Hand", TrackProperty::Position).AddKey(0, {0, 0, 0}).AddKey(1, {0, 1, 0}).AddKey(2, {0, 1, 4});
    clip.AddTrack("Arm", TrackProperty::Rotation).AddKey(0, {0, 0, 0}).AddKey(2, {90, 0, 0});
    AnimatorController controller("Lift");
    controller.AddState("Raise", clip);
    Engine engine;
    Object* root = engine.CreateObject("lift");
    Object* arm = engine.CreateObject("Arm", root);
    Object* hand = engine.CreateObject("Hand", arm);
    auto* animator = root->AddComponent<Animator>();
    animator->controller = &controller;

    StepSeconds(engine, 1.5f);
    // 1.5 s is three quarters of the way from scale 1 to 2, which gives 1.75.
    EXPECT_NEAR(root->transform.localScale.x, 1.75f, 1e-3);
    EXPECT_NEAR(hand->transform.localPosition.y, 1.0f, 1e-4);
    // Between the keys at 1 s and 2 s, y stays at 1 while z is halfway from 0 to 4.
    EXPECT_NEAR(hand->transform.localPosition.z, 2.0f, 1e-3);
    // Three quarters of 90 degrees is 67.5. Comparing the angle between the rotations avoids
    // comparing quaternion components, where q and -q are the same rotation.
    EXPECT_NEAR(Quat::Angle(arm->transform.localRotation, Quat::Euler(67.5f, 0, 0)), 0.0f, 0.1f);
    // Held at the end once the clip is over.
    StepSeconds(engine, 1.0f);
    EXPECT_NEAR(hand->transform.localPosition.z, 4.0f, 1e-4);
}

}  // namespace
