// Each kind of tween reaches its end value; rotation modes, loops, delay, relative ends, pausing and
// bad input behave as the tween options promise.
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "tween_test_support.h"

using namespace fw;
using namespace fw::tween_test;

namespace {

// The first argument picks the overload, so a case can write its expected end as a bare braced
// list, three numbers for a Vec3 and four for a Color.
float Distance(Vec3 a, Vec3 b) {
    return Vec3::Distance(a, b);
}
// Sums the four channel differences, so a change in alpha alone still counts: {1, 0, 0, 1} against
// {1, 0, 0, 0.25} gives 0.75.
float Distance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a);
}

}  // namespace

// Runs a table of tweens through one shared check. Each case starts a half-second tween and
// measures how far its value is from the end; that distance must be clear at the start, smaller
// halfway and almost nothing after 30 frames. A new kind of tween needs only a new row, as long as
// it also lasts 0.5 s.
TEST(Tweens, EveryKindReachesItsEndValueOnTime) {
    struct Case {
        const char* name;
        // Builds what it needs around the fresh object o and starts a 0.5 s tween on it.
        std::function<Tween(Engine&, Object* o)> start;
        // How far from the expected end the tween's value is; also covers what must stay unchanged.
        std::function<float(Object* o)> distanceToEnd;
    };
    // Looks the component up at call time, because the table is built before any object exists.
    // The cases capture this lambda by value.
    auto swatch = [](Object* o) { return o->GetComponent<Swatch>(); };
    const std::vector<Case> cases = {
        {"Move",
         [](Engine&, Object* o) {
             return Tweens::Move(o, {1, 2, 3}, 0.5f);
         },
         [](Object* o) {
             return Distance(o->transform.Position(), {1, 2, 3});
         }},
        {"LocalMove under a moved parent",
         [](Engine& e, Object* o) {
             Object* parent = e.CreateObject("parent");
             // The offset separates local from world space: writing 1 as the world x would leave
             // the local x at 1 - 10 = -9, and the case would fail.
             parent->transform.localPosition = {10, 0, 0};
             o->transform.SetParent(parent, false);
             return Tweens::LocalMove(o, {1, 0, 0}, 0.5f);
         },
         [](Object* o) {
             // Adding both distances lets one number check two things, since the sum is near zero
             // only when the local and the world position are both right.
             return Distance(o->transform.localPosition, {1, 0, 0}) +
                    Distance(o->transform.Position(), {11, 0, 0});
         }},
        {"MoveY keeps x and z",
         [](Engine&, Object* o) {
             // Non-zero x and z would reveal a tween that resets the axes it was not asked to
             // move.
             o->transform.localPosition = {4, 0, 5};
             return Tweens::MoveY(o, 2, 0.5f);
         },
         [](Object* o) {
             return Distance(o->transform.Position(), {4, 2, 5});
         }},
        {"LocalMoveY sets the local height",
         [](Engine& e, Object* o) {
             Object* parent = e.CreateObject("parent");
             parent->transform.localPosition = {0, 10, 0};
             o->transform.SetParent(parent, false);
             // The local height should go from 0 to 1 and the world height from 10 to 11, while x
             // and z stay at 3 and -1.
             o->transform.localPosition = {3, 0, -1};
             return Tweens::LocalMoveY(o, 1, 0.5f);
         },
         [](Object* o) {
             return Distance(o->transform.localPosition, {3, 1, -1}) +
                    Distance(o->transform.Position(), {3, 11, -1});
         }},
        {"Rotate",
         [](Engine&, Object* o) {
             return Tweens::Rotate(o, Vec3{0, 90, 0}, 0.5f);
         },
         [](Object* o) { return Quat::Angle(o->transform.Rotation(), Quat::Euler(0, 90, 0)); }},
        {"LocalRotate under a turned parent",
         [](Engine& e, Object* o) {
             Object* parent = e.CreateObject("parent");
             // The turned parent makes local and world rotation differ, so writing the 30 degree
             // pitch as a world rotation would miss the local target.
             parent->transform.localRotation = Quat::Euler(0, 90, 0);
             o->transform.SetParent(parent, false);
             return Tweens::LocalRotate(o, Vec3{30, 0, 0}, 0.5f);
         },
         [](Object* o) { return Quat::Angle(o->transform.localRotation, Quat::Euler(30, 0, 0)); }},
        {"Rotate to a quaternion",
         [](Engine&, Object* o) {
             return Tweens::Rotate(o, Quat::AngleAxis(45, {1, 0, 0}), 0.5f);
         },
         [](Object* o) {
             return Quat::Angle(o->transform.Rotation(), Quat::AngleAxis(45, {1, 0, 0}));
         }},
        {"Scale",
         [](Engine&, Object* o) {
             return Tweens::Scale(o, Vec3{2, 3, 4}, 0.5f);
         },
         [](Object* o) {
             return Distance(o->transform.localScale, {2, 3, 4});
         }},
        {"Scale uniformly", [](Engine&, Object* o) { return Tweens::Scale(o, 0.5f, 0.5f); },
         [](Object* o) {
             return Distance(o->transform.localScale, {0.5f, 0.5f, 0.5f});
         }},
        {"Tint",
         [swatch](Engine&, Object* o) {
             Swatch* s = swatch(o);
             return Tweens::Tint(
                 s, [s] { return s->color; }, [s](Color c) { s->color = c; }, Color::Blue(), 0.5f);
         },
         [swatch](Object* o) { return Distance(swatch(o)->color, Color::Blue()); }},
        {"Fade keeps the colour",
         [swatch](Engine&, Object* o) {
             Swatch* s = swatch(o);
             // Fade is given only an alpha, so the setter must receive the getter's red, green and
             // blue unchanged. The whole starting distance of 0.75 comes from alpha.
             return Tweens::Fade(
                 s, [s] { return s->color; }, [s](Color c) { s->color = c; }, 0.25f, 0.5f);
         },
         [swatch](Object* o) {
             return Distance(swatch(o)->color, {1, 0, 0, 0.25f});
         }},
        {"To float",
         [swatch](Engine&, Object* o) {
             Swatch* s = swatch(o);
             return Tweens::To(
                 s, [s] { return s->level; }, [s](float v) { s->level = v; }, 7.0f, 0.5f);
         },
         [swatch](Object* o) { return std::fabs(swatch(o)->level - 7); }},
        {"To Vec2 (an anchored position)",
         [swatch](Engine&, Object* o) {
             Swatch* s = swatch(o);
             return Tweens::To(
                 s, [s] { return s->anchor; }, [s](Vec2 v) { s->anchor = v; }, Vec2{-40, 25}, 0.5f);
         },
         [swatch](Object* o) {
             return Vec2::Distance(swatch(o)->anchor, {-40, 25});
         }},
        {"To Vec3",
         [](Engine&, Object* o) {
             Transform* t = &o->transform;
             return Tweens::To(
                 o, [t] { return t->localScale; }, [t](Vec3 v) { t->localScale = v; }, Vec3{0, 2, 0}, 0.5f);
         },
         [](Object* o) {
             return Distance(o->transform.localScale, {0, 2, 0});
         }},
        {"To Color without a target",
         [swatch](Engine&, Object* o) {
             Swatch* s = swatch(o);
             // No owner is passed in this overload, so the tween knows the swatch only through the
             // two lambdas.
             return Tweens::To([s] { return s->color; }, [s](Color c) { s->color = c; }, Color{0, 1, 0, 0.5f},
                               0.5f);
         },
         [swatch](Object* o) {
             return Distance(swatch(o)->color, {0, 1, 0, 0.5f});
         }},
        {"To Quat",
         [](Engine&, Object* o) {
             Transform* t = &o->transform;
             // The turn stays under 180 degrees, so the short way round is unambiguous and the
             // angle left to the end shrinks steadily.
             return Tweens::To(
                 o, [t] { return t->localRotation; }, [t](Quat q) { t->localRotation = q; },
                 Quat::Euler(0, 0, 120), 0.5f);
         },
         [](Object* o) { return Quat::Angle(o->transform.localRotation, Quat::Euler(0, 0, 120)); }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case keeps objects and running tweens of one row out of the next. It is
        // built first because the Tweens calls take no engine argument.
        Engine engine;
        Object* o = engine.CreateObject("thing");
        o->AddComponent<Swatch>();
        int completed = 0;
        Tween t = c.start(engine, o).OnComplete([&] { ++completed; });
        const float atStart = c.distanceToEnd(o);
        // Guards the table itself: a case whose value already stood at its end would pass the
        // later checks without any movement.
        EXPECT_GT(atStart, 0.01f);
        // 15 of the 30 frames. The cases keep the default out-quad ease, which leaves a quarter of
        // the way at half time: MoveY from 0 to 2 is then 0.5 short of its end.
        Step(engine, FramesFor(0.25f));
        const float halfway = c.distanceToEnd(o);
        EXPECT_GT(halfway, 1e-3f);
        EXPECT_LT(halfway, atStart);
        EXPECT_TRUE(t.IsActive());
        Step(engine, FramesFor(0.25f));
        EXPECT_LT(c.distanceToEnd(o), 2e-3f);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completed, 1);
        // Frames after the end must not fire the completion callback a second time.
        Step(engine, 10);
        EXPECT_EQ(completed, 1);
    }
}

TEST(Tweens, DefaultEaseIsOutQuad) {
    Engine engine;
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Step(engine, FramesFor(0.5f));
    // Out-quad at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5 and
    // an in-quad 0.25.
    EXPECT_NEAR(v, 0.75f, 1e-4f);
}

// Samples a one-second linear turn at chosen times, so each mode is judged by the path it takes
// and not only by where it stops. Orientations are compared, not yaw numbers, so 720 equals 0 and
// -45 equals 315.
TEST(Tweens, RotationModesTurnTheWayAsked) {
    struct Case {
        const char* name;
        RotateMode mode;
        float startYaw, endYaw;
        // Times count from the start of the tween and must ascend. The last one has to be the full
        // length, loops included, because the tween must be finished after it.
        std::vector<std::pair<float, float>> yawAt;  // (seconds, yaw the object shows then)
        int incrementalLoops = 1;
    };
    // With a linear ease the yaw is start plus change times seconds: 720 x 0.25 = 180, and Add
    // from 90 shows 90 + 360 x 0.25 = 180. Three added turns of 120 reach 180 at 1.5 s and 360,
    // shown as 0, at 3 s.
    const std::vector<Case> cases = {
        // 720 degrees spins twice; the fast way has nothing to turn.
        {"Beyond360 to 720", RotateMode::Beyond360, 0, 720, {{0.25f, 180}, {0.5f, 0}, {0.75f, 180}, {1, 0}}},
        {"Fast to 720", RotateMode::Fast, 0, 720, {{0.25f, 0}, {0.5f, 0}, {1, 0}}},
        // 270 the fast way is a quarter turn back; beyond 360 it is three quarters forward.
        {"Fast to 270", RotateMode::Fast, 0, 270, {{0.5f, -45}, {1, 270}}},
        {"Beyond360 to 270", RotateMode::Beyond360, 0, 270, {{0.5f, 135}, {1, 270}}},
        // Added on top of the current 90: a whole turn, back where it started.
        {"Add 360 from 90", RotateMode::Add, 90, 360, {{0.25f, 180}, {0.5f, 270}, {1, 90}}},
        // Incremental loops turn on by the same change each time, whichever the mode.
        {"Fast 90, two incremental loops", RotateMode::Fast, 0, 90, {{1.5f, 135}, {2, 180}}, 2},
        {"Add 120, three incremental loops", RotateMode::Add, 0, 120, {{1.5f, 180}, {3, 0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Object* o = engine.CreateObject("wheel");
        o->transform.localRotation = Quat::Euler(0, c.startYaw, 0);
        Tween t = Tweens::Rotate(o, Vec3{0, c.endYaw, 0}, 1, c.mode)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.incrementalLoops, LoopType::Incremental);
        float elapsed = 0;
        for (auto [seconds, yaw] : c.yawAt) {
            // Steps only the time since the previous sample; going from 0.25 to 0.5 s takes 15
            // frames.
            Step(engine, FramesFor(seconds - elapsed));
            elapsed = seconds;
            SCOPED_TRACE("at " + std::to_string(seconds) + " s");
            EXPECT_LT(Quat::Angle(o->transform.Rotation(), Quat::Euler(0, yaw, 0)), 0.5f);
        }
        EXPECT_FALSE(t.IsActive());
    }
}

// Looks at each loop type a quarter into its second pass and again at its end, and counts the
// callbacks on the way.
TEST(Tweens, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        Ease ease;
        float valueAfter1_25s, endValue;
    };
    // At 1.25 s Restart is at 0.25 again, Yoyo is back down to 1 - 0.25 = 0.75, and Incremental
    // stands at 1 + 0.25. The in-quad Yoyo gives 0.75^2 = 0.5625; a curve run forwards on the way
    // back would give 1 - 0.25^2 = 0.9375. An even number of Yoyo passes ends at the start value,
    // an odd number at the end value.
    const Case cases[] = {
        {LoopType::Restart, 2, Ease::Linear, 0.25f, 1},
        {LoopType::Yoyo, 2, Ease::Linear, 0.75f, 0},
        {LoopType::Yoyo, 3, Ease::Linear, 0.75f, 1},
        // On the way back the curve runs backwards in time too.
        {LoopType::Yoyo, 2, Ease::InQuad, 0.5625f, 0},
        {LoopType::Incremental, 3, Ease::Linear, 1.25f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(int(c.type)) + ", " + std::to_string(c.loops) +
                     " loops, ease " + std::to_string(int(c.ease)));
        Engine engine;
        float v = 0;
        int steps = 0, completes = 0;
        Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                      .SetEase(c.ease)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        Step(engine, FramesFor(1.25f));
        EXPECT_NEAR(v, c.valueAfter1_25s, 1e-4f);
        // Only the boundary at 1 s has been crossed so far.
        EXPECT_EQ(steps, 1);
        Step(engine, FramesFor(c.loops - 1.25f));
        EXPECT_NEAR(v, c.endValue, 1e-5f);
        EXPECT_FALSE(t.IsActive());
        // The last pass reports its step as well, so the steps equal the loops, while completion
        // comes once for the whole tween.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST(Tweens, EndlessLoopsGoOnUntilKilled) {
    Engine engine;
    float v = 0;
    int steps = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1)
                  .OnStepComplete([&] { ++steps; });
    Step(engine, FramesFor(2));
    // A pass of 0.1 s takes 6 frames, so 120 frames make 20 passes.
    EXPECT_EQ(steps, 20);
    EXPECT_TRUE(t.IsActive());
    // Stops in the middle of the 21st pass, away from a boundary where a step would be counted.
    Step(engine, 3);
    t.Kill();
    const float frozen = v;
    // 30 frames are five whole passes, after which a tween still running could show nearly the
    // same value. The step count would give it away by rising to 25.
    Step(engine, 30);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(v, frozen);
    EXPECT_EQ(steps, 20);
}

TEST(Tweens, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Engine engine;
    float v = 0;
    int starts = 0, completes = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .SetLoops(2)
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] { ++completes; });
    Step(engine, FramesFor(0.25f));
    // Only 15 of the 30 delay frames have passed, so neither the setter nor OnStart may have run.
    EXPECT_EQ(v, 0);
    EXPECT_EQ(starts, 0);
    // Changed while the tween waits: it must start from here.
    v = 10;
    Step(engine, FramesFor(0.5f));
    // A quarter second into the first pass, from 10 towards 1: 10 - 9 x 0.25 = 7.75. A start value
    // read when the tween was created would give 0.25.
    EXPECT_NEAR(v, 7.75f, 1e-4f);
    EXPECT_EQ(starts, 1);
    // The delay does not come back with the second loop: 0.5 + 2 x 1 s in all.
    Step(engine, FramesFor(1.75f) - 1);
    // 149 of the 150 frames have run, so a delay or pass that is even one frame short shows up
    // here.
    EXPECT_TRUE(t.IsActive());
    Step(engine, 1);
    EXPECT_FALSE(t.IsActive());
    // Compared exactly: the last frame has to set the end value itself, not a result that carries
    // rounding.
    EXPECT_EQ(v, 1);
    // OnStart belongs to the tween and not to the pass, so the second loop adds no call.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
}

// 0.02 s frames add up to a little less than 0.3 or 0.5 in floating point; they must still end the
// delay and the tween on the frame where the seconds are up.
TEST(Tweens, FramesThatAddUpToTheDurationFinishOnThatFrame) {
    Engine engine;
    constexpr float kStep = 0.02f;
    float v = 0;
    int starts = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetDelay(0.3f).OnStart([&] {
        ++starts;
    });
    // 15 x 0.02 = 0.3 s, exactly the delay; the start must not slip to frame 16.
    Step(engine, 15, kStep);
    EXPECT_EQ(starts, 1);
    // 24 x 0.02 = 0.48 s of the 0.5 s, one frame short. Together with the next step this rules out
    // finishing both early and late.
    Step(engine, 24, kStep);
    EXPECT_TRUE(t.IsActive());
    Step(engine, 1, kStep);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(v, 1);
}

// The end values are offsets here: {1, 1, 1} + {2, 0, 0} = {3, 1, 1}, and a yaw of 90 + 90 = 180.
// SetRelative is chained after the tween is created, so the end cannot be fixed for good at
// creation.
TEST(Tweens, RelativeEndCountsFromTheStart) {
    Engine engine;
    Object* o = engine.CreateObject("crate");
    o->transform.localPosition = {1, 1, 1};
    o->transform.localRotation = Quat::Euler(0, 90, 0);
    Tweens::Move(o, {2, 0, 0}, 0.5f).SetRelative();
    // Runs alongside the move on the same object; neither tween may stop or disturb the other.
    Tweens::Rotate(o, Vec3{0, 90, 0}, 0.5f).SetRelative();
    Step(engine, FramesFor(0.5f));
    EXPECT_LT(Vec3::Distance(o->transform.Position(), {3, 1, 1}), 1e-5f);
    EXPECT_LT(Quat::Angle(o->transform.Rotation(), Quat::Euler(0, 180, 0)), 0.5f);
}

TEST(Tweens, PausedTweenHoldsItsValueAndGoesOnWhenPlayed) {
    Engine engine;
    float v = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(engine, FramesFor(0.5f));
    t.Pause();
    // The pause lasts twice the tween's whole duration, so time counted while paused would push
    // the value to its end.
    Step(engine, FramesFor(2));
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    // A paused tween is still active, and only IsPlaying tells it from a running one.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    // The remaining half is all that is left to play, so it ends after 30 more frames.
    Step(engine, FramesFor(0.5f));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tweens, BadInputIsReportedAndNothingBreaks) {
    // Declared before the engine and so destroyed after it, which keeps the capture running while
    // the engine is torn down.
    LogCatcher log;
    Engine engine;

    // A negative or NaN duration is reported and treated as 0: the end value is set on the next frame.
    for (float bad : {-1.0f, std::nanf("")}) {
        float v = 0;
        Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 5.0f, bad);
        EXPECT_TRUE(Logged("duration", LogLevel::Error));
        // Without this the NaN pass could be satisfied by the line logged for -1.
        Log::ClearCaptured();
        Step(engine, 1);
        EXPECT_EQ(v, 5);
        EXPECT_FALSE(t.IsActive());
    }

    // No object: reported, and the empty handle's calls do nothing.
    Tween none = Tweens::Move(nullptr, {1, 0, 0}, 1);
    EXPECT_TRUE(Logged("no object", LogLevel::Error));
    EXPECT_FALSE(none.IsActive());
    // The callback fails the test if it ever runs, even through Kill(true), and the chain shows
    // that each setter on an empty handle still returns something usable.
    none.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); }).Kill(true);

    // No getter: reported, nothing started.
    Tween noGetter = Tweens::To(
        std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
    EXPECT_TRUE(Logged("getter", LogLevel::Error));
    EXPECT_FALSE(noGetter.IsActive());

    // Nonsense loops and delays are reported; the tween still plays once.
    float v = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetLoops(-5).SetDelay(-2);
    // The level is matched exactly, so the loop count has to be a warning and the delay an error.
    EXPECT_TRUE(Logged("loops", LogLevel::Warning));
    EXPECT_TRUE(Logged("delay", LogLevel::Error));
    // 30 frames are enough only if the refused delay adds no time and the refused loop count
    // leaves a single pass.
    Step(engine, FramesFor(0.5f));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(t.IsActive());
    // Counts what is left after all the calls above, so the refused ones must not have left a
    // tween behind.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
