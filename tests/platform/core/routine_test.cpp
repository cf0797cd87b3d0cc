// Routines and delayed calls under the time scale, activation and destruction.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/testing/test_world.h"

using namespace fw;

namespace {

// Each routine writes a word to the log at every stretch it runs, so a test can read order and
// timing from one list.
class Runner : public Component {
public:
    std::vector<std::string> log;
    int ticks = 0;
    bool flag = false;
    // The test fills this from what StartRoutine returns. The first stretch runs inside that call,
    // so a routine may read the handle only after its first wait.
    RoutineHandle self;

    Routine GameWait(float s) {
        co_await WaitSeconds(s);
        log.push_back("game");
    }
    Routine RealWait(float s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await WaitFrame();
        co_await WaitFrame();
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        // The child's first stretch runs at once, inside the parent's. The parent then stays
        // suspended until the child has ended, and goes on in that same frame.
        co_await Child();
        log.push_back("parent-after-child");
        // This child has no wait at all, so the parent must carry on without losing a frame.
        co_await InstantChild();
        log.push_back("parent-end");
    }
    Routine InstantChild() {
        log.push_back("instant");
        co_return;
    }
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await WaitFrame();
        }
    }
    Routine StopsItself() {
        log.push_back("a");
        co_await WaitFrame();
        // Comes after a wait on purpose: by then StartRoutine has returned and self is set.
        StopRoutine(self);
        log.push_back("b");  // runs: a routine ends at its next wait
        co_await WaitFrame();
        log.push_back("never");
    }
    void Tick() { log.push_back("tick"); }
    void Other() { log.push_back("other"); }
};

// Steps one frame after adding the component, so the tests begin with a runner that has already
// been through a frame.
Runner* MakeRunner(TestWorld& w) {
    auto* r = w.engine().CreateObject("runner")->AddComponent<Runner>();
    w.Step();
    return r;
}

}  // namespace

TEST(Routines, WaitsFollowGameOrRealTime) {
    TestWorld world;
    Runner* r = MakeRunner(world);
    r->StartRoutine(r->GameWait(0.5f));
    r->StartRoutine(r->RealWait(0.5f));
    world.engine().time().timeScale = 0;
    world.StepRealSeconds(1.0f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));  // paused: only real time passed
    world.engine().time().timeScale = 1;
    // 0.45 s of game time is short of the 0.5 s wait, and the next 0.1 s brings it to 0.55 s. The
    // second spent paused must not count towards it.
    world.StepSeconds(0.45f);
    EXPECT_EQ(r->log.size(), 1u);
    world.StepSeconds(0.1f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real", "game"}));
}

TEST(Routines, FramesConditionsAndNestedRoutines) {
    TestWorld world;
    Runner* r = MakeRunner(world);
    r->StartRoutine(r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-begin", "child-begin"}));  // first stretch runs at once
    world.Step();
    // The first step only takes the child from its first wait to its second, so nothing new is
    // logged. The second step ends the child and runs the parent to its end.
    EXPECT_EQ(r->log.size(), 2u);
    world.Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-after-child",
                                                "instant", "parent-end"}));
    EXPECT_EQ(world.engine().RunningRoutineCount(), 0u);

    r->log.clear();
    r->StartRoutine(r->UntilFlag());
    // The condition is false for all five frames, so the routine must stay waiting without
    // logging.
    world.Step(5);
    EXPECT_TRUE(r->log.empty());
    r->flag = true;
    world.Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"until"}));
}

TEST(Routines, StopDeactivateAndDestroyEndThemButDisablingDoesNot) {
    TestWorld world;
    Runner* r = MakeRunner(world);
    RoutineHandle h = r->StartRoutine(r->Forever());
    world.Step(3);
    // One tick comes from the first stretch inside StartRoutine and three from the steps.
    EXPECT_EQ(r->ticks, 4);
    r->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(r->ticks, 6);  // a disabled component keeps its routines
    r->StopRoutine(h);
    world.Step(2);
    EXPECT_EQ(r->ticks, 6);

    r->SetEnabled(true);
    r->StartRoutine(r->Forever());
    // Two copies run side by side, so ending just one of them on deactivation would still let
    // ticks grow.
    r->StartRoutine(r->Forever());
    r->object().SetActive(false);
    // Read after deactivation, since both starts have already added a tick each.
    int before = r->ticks;
    world.Step(3);
    EXPECT_EQ(r->ticks, before);
    r->object().SetActive(true);
    world.Step(3);
    EXPECT_EQ(r->ticks, before);  // deactivation ended them for good

    r->self = r->StartRoutine(r->StopsItself());
    world.Step(3);
    // The log holds nothing older, because Forever only counts ticks. The "a" is written during
    // StartRoutine and the "b" one frame later.
    EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b"}));

    r->StartRoutine(r->Forever());
    world.engine().Destroy(&r->object());
    world.Step(2);
    EXPECT_EQ(world.engine().RunningRoutineCount(), 0u);
}

TEST(DelayedCalls, SeveralPendingCancelAndRepeatUnderTimeScale) {
    TestWorld world;
    Runner* r = MakeRunner(world);
    r->Invoke(&Runner::Tick, 0.5f);
    r->Invoke(&Runner::Tick, 1.0f);
    r->Invoke(&Runner::Other, 0.75f);
    EXPECT_TRUE(r->IsInvoking(&Runner::Tick));
    // At 0.8 s the calls due at 0.5 and 0.75 have run, while the second Tick, due at 1.0, is still
    // pending. That one is what CancelInvoke has to remove.
    world.StepSeconds(0.8f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"tick", "other"}));
    r->CancelInvoke(&Runner::Tick);
    EXPECT_FALSE(r->IsInvoking(&Runner::Tick));
    // Takes the clock to 1.8 s, well past the cancelled call's due time.
    world.StepSeconds(1.0f);
    EXPECT_EQ(r->log.size(), 2u);

    r->log.clear();
    // The first number is the delay to the first call and the second the gap between calls.
    r->InvokeRepeating(&Runner::Tick, 0.1f, 0.2f);
    world.engine().time().timeScale = 0;
    world.StepRealSeconds(2.0f);
    EXPECT_TRUE(r->log.empty());  // game time stood still
    world.engine().time().timeScale = 1;
    world.StepSeconds(1.0f);  // fires at 0.1, 0.3, 0.5, 0.7, 0.9
    // The sixth call would be due at 1.1 s, outside the second that was stepped.
    EXPECT_EQ(r->log.size(), 5u);
    // Without a method named, the cancel covers every pending call of the component.
    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking());

    // A destroyed component's calls never run.
    r->Invoke(&Runner::Tick, 0.1f);
    // The raw pointer can't tell that its component is gone, so a Ref taken before the destruction
    // is asked instead.
    Ref<Runner> ref(r);
    world.engine().Destroy(&r->object());
    world.StepSeconds(0.5f);
    EXPECT_FALSE(ref);
}

TEST(Time, FixedStepsClampAndTimeScale) {
    TestWorld world;
    Engine& e = world.engine();
    world.Step(60);
    // Sixty frames make about one second. Fixed time moves in whole steps, so it may lag by a part
    // of a step that is still owed, and the tolerance allows for that.
    EXPECT_NEAR(e.time().fixedTime, 1.0, 0.021);
    EXPECT_EQ(e.time().frameCount, 60u);
    e.Frame(10.0f);  // a stall counts as at most maximumDeltaTime
    EXPECT_NEAR(e.time().unscaledDeltaTime, 1.0f / 3.0f, 1e-6);
    // Taken after the stall, so that only the thirty paused frames are compared.
    double fixedBefore = e.time().fixedTime;
    e.time().timeScale = 0;
    world.Step(30);
    EXPECT_EQ(e.time().fixedTime, fixedBefore);
    EXPECT_EQ(e.time().deltaTime, 0.0f);
}

TEST(Time, RandomRangesAndClock) {
    TestWorld world;
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    // Seeding again with the same number must restart the same sequence.
    Random::Seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[size_t(i)]);
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);  // the upper bound is excluded for integers
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        // The top value is 5, since 6 is excluded. Over 2000 draws both ends of the range must
        // turn up.
        sawTop |= v == 5;
        sawBottom |= v == 3;
    }
    EXPECT_TRUE(sawTop && sawBottom);
    // An empty integer range gives its lower bound back instead of failing.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);  // the upper bound is included for floats
    std::string id = Random::Uuid4();
    EXPECT_EQ(id.size(), 36u);
    // Index 14 opens the third group, after 8 digits, a dash, 4 digits and a dash. In a UUID that
    // digit is the version.
    EXPECT_EQ(id[14], '4');

    Clock::Set(1767225600 + 23 * 3600);  // 2026-01-01 23:00 UTC
    EXPECT_EQ(Clock::TodayUtc(), "20260101");
    world.StepRealSeconds(3600.0f / 60);  // a minute of real time moves the clock a minute
    EXPECT_NEAR(double(Clock::NowUnix() - (1767225600 + 23 * 3600)), 60, 1);
    // 23:00 plus the minute already passed plus an hour is 00:01, so the date must roll over.
    Clock::Advance(3600);
    EXPECT_EQ(Clock::TodayUtc(), "20260102");
}

namespace {

// Starts a one-frame wait from its Update at a chosen frame, and keeps the frames it saw.
class FromUpdate : public Component {
public:
    // Minus one matches no frame count, so nothing starts until the test picks a frame.
    int64_t startAt = -1;
    int64_t started = -1, resumed = -1;
    void Update() override {
        if (int64_t(Time::FrameCount()) == startAt) StartRoutine(WaitOne());
    }
    Routine WaitOne() {
        started = int64_t(Time::FrameCount());
        co_await WaitFrame();
        resumed = int64_t(Time::FrameCount());
    }
};

// Each method logs the delay it is invoked with, so the list shows the due order directly.
class DueOrder : public Component {
public:
    std::vector<std::string> ran;
    void First() { ran.push_back("0.2 s"); }
    void Second() { ran.push_back("0.35 s"); }
    void Third() { ran.push_back("0.5 s"); }
};

}  // namespace

TEST(Routines, AOneFrameWaitStartedFromAnUpdateResumesExactlyOneFrameLater) {
    TestWorld world;
    auto* c = world.engine().CreateObject("runner")->AddComponent<FromUpdate>();
    world.Step(2);
    // The count is that of the last finished frame, so one more is the frame the next Step runs.
    c->startAt = int64_t(Time::FrameCount()) + 1;
    world.Step();
    ASSERT_EQ(c->started, c->startAt);
    EXPECT_EQ(c->resumed, -1) << "resumed in the frame it was started in";
    world.Step();
    EXPECT_EQ(c->resumed, c->startAt + 1);
}

TEST(DelayedCalls, CallsComingDueInOneLongFrameRunInDueOrder) {
    TestWorld world;
    auto* c = world.engine().CreateObject("caller")->AddComponent<DueOrder>();
    world.Step();
    // Queued latest first, so running the calls in the order they were made would fail the test.
    c->Invoke(&DueOrder::Third, 0.5f);
    c->Invoke(&DueOrder::First, 0.2f);
    c->Invoke(&DueOrder::Second, 0.35f);
    // With the usual limit the 1 s frame would be cut to a third of a second, and only the 0.2 s
    // call would come due.
    world.engine().time().maximumDeltaTime = 2;
    world.engine().Frame(1.0f);
    EXPECT_EQ(c->ran, (std::vector<std::string>{"0.2 s", "0.35 s", "0.5 s"}));
}
