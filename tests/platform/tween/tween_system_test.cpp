// Lifetimes and control: killing with and without completing, by target, targets destroyed under a
// running tween, game time against real time, callbacks that start and kill tweens, and stale handles.
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tweens.h"
#include "tween_test_support.h"

using namespace fw;
using namespace fw::tween_test;

TEST(TweenKill, WithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        Engine engine;
        float v = 0;
        int completes = 0, steps = 0;
        // Three incremental loops end at 3; completing must get there and say so once.
        Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, LoopType::Incremental)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        Step(engine, FramesFor(0.5f));
        // At 0.5 s the first loop is only half done. Completing has to run through all three loop
        // ends, so it reports three steps and one completion, while a plain kill leaves the value
        // at 0.5 and reports nothing.
        t.Kill(complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(v, complete ? 3.0f : 0.5f, 1e-4f);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(steps, complete ? 3 : 0);
        // Later calls on the handle do nothing.
        t.Kill(true);
        t.Complete();
        // These 3 s cover the full length of the three loops, so a tween that was still alive
        // would move the value or complete again.
        Step(engine, FramesFor(3));
        EXPECT_NEAR(v, complete ? 3.0f : 0.5f, 1e-4f);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST(TweenKill, CompletingATweenStillInItsDelayStartsAndEndsIt) {
    Engine engine;
    float v = 2;
    int starts = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 3.0f, 1.0f)
                  .SetDelay(5)
                  .SetRelative()
                  .OnStart([&] { ++starts; });
    // Ten frames are far short of the 5 s delay, so the tween has not started when it is
    // completed.
    Step(engine, 10);
    t.Complete();
    // The relative end is the starting value plus 3, so 2 becomes 5. Completing must therefore run
    // the start first, which is why the start callback is counted once.
    EXPECT_EQ(v, 5);
    EXPECT_EQ(starts, 1);
}

TEST(TweenKill, ByTargetLeavesOtherTargetsAlone) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        Engine engine;
        Object* a = engine.CreateObject("a");
        Object* b = engine.CreateObject("b");
        Tweens::Move(a, {1, 0, 0}, 1).SetEase(Ease::Linear);
        Tweens::Scale(a, 3, 1).SetEase(Ease::Linear);
        Tween forB = Tweens::Move(b, {0, 1, 0}, 1);
        Step(engine, FramesFor(0.5f));
        EXPECT_TRUE(Tweens::IsTweening(a));
        // Both the move and the scale belong to this object, so the count is 2. The scale goes
        // from 1 to 3 and stands at 2 halfway through.
        EXPECT_EQ(Tweens::Kill(a, complete), 2);
        EXPECT_FALSE(Tweens::IsTweening(a));
        EXPECT_TRUE(Tweens::IsTweening(b));
        // These are copies taken right after the kill. The exact comparisons below then show that
        // a further second of frames no longer touches the object, while the other object's tween
        // finishes.
        const Vec3 aPos = a->transform.Position(), aScale = a->transform.localScale;
        EXPECT_NEAR(aPos.x, complete ? 1.0f : 0.5f, 1e-4f);
        EXPECT_NEAR(aScale.x, complete ? 3.0f : 2.0f, 1e-4f);
        Step(engine, FramesFor(1));
        EXPECT_EQ(a->transform.Position(), aPos);
        EXPECT_EQ(a->transform.localScale, aScale);
        EXPECT_LT(Vec3::Distance(b->transform.Position(), {0, 1, 0}), 1e-5f);
        EXPECT_FALSE(forB.IsActive());
        EXPECT_EQ(Tweens::Kill(a), 0);
    }
}

TEST(TweenKill, KillAllStopsEverything) {
    Engine engine;
    Object* a = engine.CreateObject("a");
    float v = 0;
    Tweens::Move(a, {1, 0, 0}, 1);
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1);
    Tweens::NewSequence().AppendInterval(1).AppendCallback([] { FAIL() << "killed sequence called back"; });
    Step(engine, 3);
    // The sequence counts as one, whatever it contains, which together with the move and the
    // endless tween makes three.
    EXPECT_EQ(Tweens::KillAll(), 3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Two seconds go past the sequence's 1 s interval, so its callback would fail the test if the
    // sequence had survived.
    Step(engine, FramesFor(2));
}

// A target that is destroyed mid-tween: the tween reads as dead at once and never touches it again.
TEST(TweenTarget, DestroyedTargetEndsItsTweensSilently) {
    struct Case {
        const char* name;
        bool destroyComponent;
    };
    for (const Case& c : {Case{"object destroyed", false}, Case{"component destroyed", true}}) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Object* o = engine.CreateObject("lamp");
        Swatch* s = o->AddComponent<Swatch>();
        int writes = 0, updates = 0, completes = 0;
        Tween t = Tweens::To(
                      s, [s] { return s->level; },
                      [s, &writes](float v) {
                          s->level = v;
                          ++writes;
                      },
                      1.0f, 1.0f)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completes; });
        // This tween targets the object, not the component. It must live on when only the
        // component is destroyed and die when the whole object goes.
        Tween move = Tweens::Move(o, {0, 5, 0}, 1);
        // The target is built while the component still exists, so the query after its destruction
        // does not have to go through the dangling pointer.
        const TweenTarget swatchTarget = s;  // s dangles once destroyed
        Step(engine, 10);
        ASSERT_EQ(writes, 10);
        if (c.destroyComponent)
            engine.Destroy(s);
        else
            engine.Destroy(o);
        // No frame has passed since the destruction, so the handle has to notice the dead target
        // by itself and not wait for the next update.
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(move.IsActive(), c.destroyComponent);
        Step(engine, FramesFor(2));
        // The setter holds a raw pointer to the component. An eleventh write would mean it was
        // called after the component was gone.
        EXPECT_EQ(writes, 10);
        EXPECT_EQ(updates, 10);
        EXPECT_EQ(completes, 0);
        EXPECT_FALSE(Tweens::IsTweening(swatchTarget));
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST(TweenTarget, DestroyedByItsOwnCallbackStopsAtOnce) {
    Engine engine;
    Object* o = engine.CreateObject("bubble");
    int writes = 0, completes = 0, steps = 0;
    Transform* tr = &o->transform;
    // The fifth update destroys the target on the frame the first loop ends: no loop or completion call
    // follows.
    Tweens::To(
        o, [tr] { return tr->localScale.x; },
        [tr, &writes](float v) {
            tr->localScale.x = v;
            ++writes;
        },
        2.0f, 5 * kFrame)
        .SetLoops(2)
        .OnUpdate([&] {
            // A loop lasts five frames, so the fifth write also ends the first loop. The update
            // callback runs after the write and before the step callback, so destroying the target
            // here must suppress everything that would still follow in this frame.
            if (writes == 5) engine.Destroy(o);
        })
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Step(engine, 20);
    EXPECT_EQ(writes, 5);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(completes, 0);
}

TEST(TweenTime, GameTimeTweensFreezeWhilePausedAndRealTimeOnesGoOn) {
    Engine engine;
    float game = 0, real = 0;
    int delayedCalls = 0;
    Tween g = Tweens::To([&] { return game; }, [&](float x) { game = x; }, 1.0f, 0.5f);
    Tween r = Tweens::To([&] { return real; }, [&](float x) { real = x; }, 1.0f, 0.5f).SetUpdate(true);
    Tweens::DelayedCall(0.25f, [&] { ++delayedCalls; });
    // Six frames use up 0.1 s of the 0.5 s tweens, and the 0.25 s delayed call is still pending
    // when the game is paused.
    Step(engine, 6);
    const float gameBefore = game;
    engine.time().timeScale = 0;
    Step(engine, FramesFor(1));
    EXPECT_EQ(game, gameBefore);
    EXPECT_TRUE(g.IsActive());
    EXPECT_EQ(delayedCalls, 0);
    // The real-time tween had 0.4 s left and finished during the paused second, while the
    // game-time tween and the delayed call stood still.
    EXPECT_EQ(real, 1);
    EXPECT_FALSE(r.IsActive());
    // At half speed the remaining 0.4 s of game time take 0.8 s.
    engine.time().timeScale = 0.5f;
    // Of the 48 frames needed, all but one run first. The single step after that pins the end to
    // the exact frame.
    Step(engine, FramesFor(0.8f) - 1);
    EXPECT_TRUE(g.IsActive());
    Step(engine, 1);
    EXPECT_FALSE(g.IsActive());
    EXPECT_EQ(game, 1);
    EXPECT_EQ(delayedCalls, 1);
}

TEST(TweenCallbacks, CallbackThatKillsOrCompletesItsOwnTween) {
    struct Case {
        const char* name;
        bool complete;
        bool fromStepComplete;  // from OnStepComplete of an endless tween, else from the 10th OnUpdate
        float endValue;
        int completes;
    };
    const Case cases[] = {
        {"kill from OnUpdate", false, false, 10.0f / 60, 0},
        {"complete from OnUpdate", true, false, 1, 1},
        {"kill from OnStepComplete of an endless tween", false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        float v = 0;
        int writes = 0, updates = 0, steps = 0, completes = 0;
        // The handle is declared first because the callbacks capture it by reference, and it is
        // assigned before any frame can call them.
        Tween t;
        t = Tweens::To([&] { return v; },
                       [&](float x) {
                           v = x;
                           ++writes;
                       },
                       1.0f, 1.0f)
                .SetEase(Ease::Linear)
                .SetLoops(c.fromStepComplete ? -1 : 1)
                .OnUpdate([&] {
                    // The test is for exactly the tenth call. Completing triggers one more update,
                    // and that eleventh call must not kill again.
                    if (++updates == 10 && !c.fromStepComplete) t.Kill(c.complete);
                })
                .OnStepComplete([&] {
                    ++steps;
                    if (c.fromStepComplete) t.Kill(c.complete);
                })
                .OnComplete([&] { ++completes; });
        Step(engine, FramesFor(3));
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(v, c.endValue, 1e-4f);
        EXPECT_EQ(completes, c.completes);
        // Completing passes the end of the only loop, so it counts one step, the same as the
        // endless tween does before it is killed. A plain kill counts none.
        EXPECT_EQ(steps, c.fromStepComplete || c.complete ? 1 : 0);
        // The endless tween gets 60 updates, one second of frames, before its first loop ends. The
        // others stop at 10, plus the extra update when completing.
        EXPECT_EQ(updates, c.fromStepComplete ? 60 : 10 + (c.complete ? 1 : 0));
    }
}

TEST(TweenCallbacks, CallbacksMayStartAndKillOtherTweens) {
    Engine engine;
    Object* door = engine.CreateObject("door");
    float other = 0;
    std::vector<Tween> started;
    Tween victim;
    // The first tween's update kills a later one before its turn in the same frame, and its completion
    // starts the next move plus a crowd of tweens, which grows the pool while it is being walked.
    Tweens::MoveX(door, 1, 0.25f).OnUpdate([&] { victim.Kill(); }).OnComplete([&] {
        started.push_back(Tweens::MoveX(door, -1, 0.25f));
        for (int i = 0; i < 200; ++i)
            started.push_back(Tweens::To([&] { return other; }, [&](float x) { other = x; }, 1.0f, 0.1f));
    });
    // The victim is created after the door's tween and so comes later in the frame's walk. It is
    // killed on the first frame before it can write, which is why the value is still 0 below.
    // Later kills meet a dead handle and do nothing.
    victim = Tweens::To([&] { return other; }, [&](float x) { other = x; }, 5.0f, 1.0f);
    Step(engine, FramesFor(0.25f));
    EXPECT_EQ(other, 0);
    EXPECT_NEAR(door->transform.Position().x, 1, 1e-5f);
    // That is the return move plus the crowd of 200, all created on the 15th frame, when the first
    // move completes.
    ASSERT_EQ(started.size(), 201u);
    // Started during the tween phase: their first step is the next frame.
    EXPECT_EQ(Tweens::ActiveCount(), 201);
    ASSERT_TRUE(StepUntil(engine, FramesFor(1), [&] { return Tweens::ActiveCount() == 0; }));
    EXPECT_NEAR(door->transform.Position().x, -1, 1e-5f);
    EXPECT_EQ(other, 1);
}

TEST(TweenHandles, StaleHandlesNeverReachNewerTweens) {
    Tween fromEarlierEngine;
    {
        // The scope destroys this engine before the next one is created, but the handle lives on
        // outside it.
        Engine first;
        fromEarlierEngine = Tweens::DelayedCall(10, [] {});
    }
    Engine engine;
    float v = 0;
    Tween old = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f);
    // The first tween of this engine sits where the earlier engine's did.
    ASSERT_EQ(old.Id().slot, fromEarlierEngine.Id().slot);
    EXPECT_FALSE(fromEarlierEngine.IsActive());
    fromEarlierEngine.Kill();
    EXPECT_TRUE(old.IsActive());
    Step(engine, FramesFor(0.2f));
    ASSERT_FALSE(old.IsActive());
    // The finished tween's slot is reused by the next one.
    float w = 0;
    Tween fresh = Tweens::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    ASSERT_EQ(fresh.Id().slot, old.Id().slot);
    for (Tween* stale : {&old, &fromEarlierEngine}) {
        EXPECT_FALSE(stale->IsActive());
        // Any of these calls getting through would show in the new tween: another curve, a delay
        // or a pause would keep it from standing at 0.5 after half of its linear 0.5 s.
        stale->SetEase(Ease::InBack).SetDelay(3).Pause().OnComplete([] { FAIL(); });
        stale->Kill();
    }
    EXPECT_TRUE(fresh.IsPlaying());
    Step(engine, FramesFor(0.25f));
    EXPECT_NEAR(w, 0.5f, 1e-4f);
    // A handle that was never assigned refers to no tween, and even a completing kill on it must
    // do nothing.
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
}
