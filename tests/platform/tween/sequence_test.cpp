// Sequences: timeline order of tweens, callbacks and intervals, loops of each type, one long frame
// crossing everything, completing and killing, callbacks that kill their sequence, and building mistakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tweens.h"
#include "tween_test_support.h"

using namespace fw;
using namespace fw::tween_test;

namespace {

// Callbacks write down what fired, and on which frame.
struct Journal {
    explicit Journal(Engine& e) : engine(e) {}
    Engine& engine;
    std::vector<std::string> events;
    std::vector<uint64_t> frames;
    // The returned closure keeps a pointer to this journal, so the journal must stay in place for
    // as long as the callback can fire. Both vectors grow together: the same index in each belongs
    // to the same call.
    std::function<void()> Note(std::string what) {
        return [this, what] {
            events.push_back(what);
            frames.push_back(engine.time().frameCount);
        };
    }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(Sequence, PlaysTweensCallbacksAndIntervalsInTimelineOrder) {
    Engine engine;
    Journal j(engine);
    Object* o = engine.CreateObject("lift");
    // x: 0-0.5, "a" at 0.5, pause to 0.75, y: 0.75-1.25 joined by the scale 0.75-1.0, "b" at 0.1, "c"
    // at 1.25.
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::MoveX(o, 1, 0.5f).SetEase(Ease::Linear))
                     .AppendCallback(j.Note("a"))
                     .AppendInterval(0.25f)
                     .Append(Tweens::MoveY(o, 1, 0.5f).SetEase(Ease::Linear))
                     .Join(Tweens::Scale(o, 2, 0.25f).SetEase(Ease::Linear))
                     .InsertCallback(0.1f, j.Note("b"))
                     .AppendCallback(j.Note("c"))
                     .OnComplete(j.Note("done"));
    // At 0.25 s the linear x tween is halfway. "b" was added after "a" but is placed at 0.1 s, so
    // it fires first, on frame 6 at 60 frames a second.
    Step(engine, FramesFor(0.25f));
    EXPECT_NEAR(o->transform.Position().x, 0.5f, 1e-4f);
    EXPECT_EQ(j.events, Events{"b"});
    EXPECT_EQ(j.frames[0], 6u);
    Step(engine, FramesFor(0.4f));  // 0.65 s: in the interval
    EXPECT_NEAR(o->transform.Position().x, 1, 1e-5f);
    EXPECT_EQ(o->transform.Position().y, 0);
    EXPECT_EQ(o->transform.localScale.x, 1);
    // Moved while waiting: the y tween starts from here when its turn comes.
    o->transform.localPosition.y = 5;
    // At 1.0 s the y tween is halfway through 0.75-1.25 s, on its way from 5 to 1, hence 3. The
    // joined scale began together with it and has just finished its 0.25 s.
    Step(engine, FramesFor(0.35f));  // 1.0 s
    EXPECT_NEAR(o->transform.Position().y, 3, 1e-3f);
    EXPECT_NEAR(o->transform.localScale.x, 2, 1e-5f);
    EXPECT_TRUE(s.IsActive());
    Step(engine, FramesFor(0.25f));  // 1.25 s
    EXPECT_NEAR(o->transform.Position().y, 1, 1e-5f);
    EXPECT_FALSE(s.IsActive());
    // The extra frames would reveal a callback firing twice. The frames listed below follow from
    // the times: 0.1 s is 6, 0.5 s is 30 and 1.25 s is 75, where "c" still comes before "done".
    Step(engine, 30);
    EXPECT_EQ(j.events, (Events{"b", "a", "c", "done"}));
    EXPECT_EQ(j.frames, (std::vector<uint64_t>{6, 30, 75, 75}));
}

TEST(Sequence, LoopsOfEachType) {
    struct Case {
        LoopType type;
        // The sample at 0.75 s lies halfway through the second loop. Restart runs 0 to 1 again,
        // Yoyo runs 1 back to 0, and Incremental runs 1 to 2. The first two both give 0.5 there,
        // so only the end value tells them apart.
        float valueAt0_75s, endValue;
        Events events;  // "start" sits at 0 and "end" at 0.5 of each 0.5 s loop
    };
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 1, {"start", "end", "start", "end"}},
        // On the way back "end" is where it turns and "start" is passed again at the finish.
        {LoopType::Yoyo, 0.5f, 0, {"start", "end", "start"}},
        {LoopType::Incremental, 1.5f, 2, {"start", "end", "start", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(int(c.type)));
        // Each case gets its own engine, journal and value, so nothing carries over from the loop
        // type before it.
        Engine engine;
        Journal j(engine);
        float v = 0;
        int steps = 0, completes = 0;
        Sequence s =
            Tweens::NewSequence()
                .InsertCallback(0, j.Note("start"))
                .Append(
                    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear))
                .AppendCallback(j.Note("end"))
                .SetLoops(2, c.type)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completes; });
        Step(engine, FramesFor(0.75f));
        EXPECT_NEAR(v, c.valueAt0_75s, 1e-4f);
        Step(engine, FramesFor(0.25f));
        EXPECT_NEAR(v, c.endValue, 1e-5f);
        EXPECT_FALSE(s.IsActive());
        Step(engine, 30);
        EXPECT_EQ(j.events, c.events);
        // The last loop counts as a step too, so two loops give two step calls but a single
        // completion.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST(Sequence, ZeroLengthTweenAtTheEndReplaysEveryLoop) {
    Engine engine;
    Object* o = engine.CreateObject("hatch");
    int snaps = 0;
    Tweens::NewSequence()
        .Append(Tweens::MoveX(o, 1, 0.5f))
        .Append(Tweens::MoveX(o, 5, 0).OnComplete([&] { ++snaps; }))
        .SetLoops(2);
    Step(engine, FramesFor(0.75f));
    // At 0.75 s the second loop is back on the first tween's path, so the jump to 5 that ended the
    // first loop must have been taken back.
    EXPECT_LT(o->transform.Position().x, 1);
    Step(engine, FramesFor(0.25f));
    EXPECT_EQ(o->transform.Position().x, 5);
    // A tween of no length has no frame of its own to run in, yet it must complete once in each of
    // the two loops.
    EXPECT_EQ(snaps, 2);
}

TEST(Sequence, OneLongFrameFiresEverythingInOrder) {
    Engine engine;
    // The limit is raised above the 10 s frame used below, which would otherwise be cut short. One
    // loop of the sequence lasts 0.6 s, so that single frame crosses both loops whole.
    engine.time().maximumDeltaTime = 100;
    Journal j(engine);
    float v = 0;
    Tweens::NewSequence()
        .AppendCallback(j.Note("0"))
        .Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.3f)
                    .SetLoops(2, LoopType::Incremental)
                    .OnStepComplete(j.Note("step"))
                    .OnComplete(j.Note("tween done")))
        .InsertCallback(0.2f, j.Note("0.2"))
        .AppendCallback(j.Note("0.6"))
        .SetLoops(2)
        .OnStepComplete(j.Note("loop"))
        .OnComplete(j.Note("done"));
    engine.Frame(10);
    // The inner tween climbs 0, 1, 2 within one loop of the sequence. The second loop begins from
    // 0 again, so the result is 2 and not 4.
    EXPECT_EQ(v, 2);
    // The inner loops end at 0.3 s and 0.6 s, so "0.2" precedes both steps. At 0.6 s the order is
    // fixed: the tween's step, its completion, the callback placed there, then the sequence's own
    // loop call.
    const Events once = {"0", "0.2", "step", "step", "tween done", "0.6", "loop"};
    Events twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    twice.push_back("done");
    EXPECT_EQ(j.events, twice);
}

TEST(Sequence, CompletingPlaysTheRestKillingDropsIt) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "killing");
        Engine engine;
        Journal j(engine);
        Object* o = engine.CreateObject("gate");
        Sequence s = Tweens::NewSequence()
                         .Append(Tweens::MoveX(o, 1, 0.5f))
                         .AppendCallback(j.Note("opened"))
                         .Append(Tweens::MoveY(o, 2, 0.5f))
                         .AppendCallback(j.Note("raised"))
                         .OnComplete(j.Note("done"));
        Step(engine, FramesFor(0.25f));
        // The kill comes at 0.25 s, halfway through the x tween and before any callback is due.
        // Whatever the journal holds afterwards therefore comes from completing.
        s.Kill(complete);
        EXPECT_FALSE(s.IsActive());
        // One second is longer than the 0.75 s left on the timeline, so a sequence that was still
        // running would give itself away here.
        Step(engine, FramesFor(1));
        if (complete) {
            EXPECT_LT(Vec3::Distance(o->transform.Position(), {1, 2, 0}), 1e-5f);
            EXPECT_EQ(j.events, (Events{"opened", "raised", "done"}));
        } else {
            EXPECT_LT(o->transform.Position().x, 1);
            EXPECT_EQ(o->transform.Position().y, 0);
            // A plain kill leaves out "done" as well as the callbacks still ahead, and the y tween
            // never starts.
            EXPECT_TRUE(j.events.empty());
        }
    }
}

TEST(Sequence, CallbackThatKillsItsSequenceStopsItThere) {
    Engine engine;
    engine.time().maximumDeltaTime = 100;
    Journal j(engine);
    float v = 0;
    // The handle is declared before the chain because the callback captures it by reference. It is
    // assigned before the first frame, so the callback finds the finished sequence in it.
    Sequence s;
    s = Tweens::NewSequence()
            .AppendCallback(j.Note("first"))
            .AppendCallback([&] { s.Kill(); })
            .AppendCallback(j.Note("after the kill"))
            .Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f))
            .OnComplete(j.Note("done"));
    // This one frame is long enough to cross the whole 0.5 s timeline. All three callbacks sit at
    // time 0, so the kill has to stop the walk between two entries due at the same moment.
    engine.Frame(5);
    EXPECT_EQ(j.events, Events{"first"});
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, NestedSequencesAndDelaysShapeTheTimeline) {
    LogCatcher log;
    Engine engine;
    Object* o = engine.CreateObject("crane");
    Journal j(engine);
    Sequence inner = Tweens::NewSequence()
                         .Append(Tweens::MoveX(o, 1, 0.5f).SetEase(Ease::Linear))
                         .AppendCallback(j.Note("inner"));
    // The endless loop cannot stay endless in a sequence; the delay moves the y tween to 0.75 s.
    Tweens::NewSequence()
        .Append(inner)
        .Append(Tweens::MoveY(o, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).SetLoops(-1))
        .AppendCallback(j.Note("outer"));
    // At 0.75 s the inner sequence is over, its callback having fired at 0.5 s, which is frame 30.
    // The y tween has only used up its delay, so y is still 0.
    Step(engine, FramesFor(0.75f));
    EXPECT_TRUE(Logged("cannot loop forever", LogLevel::Warning));
    EXPECT_NEAR(o->transform.Position().x, 1, 1e-5f);
    EXPECT_NEAR(o->transform.Position().y, 0, 1e-4f);
    EXPECT_EQ(j.events, Events{"inner"});
    EXPECT_EQ(j.frames[0], 30u);
    Step(engine, FramesFor(0.25f));
    EXPECT_NEAR(o->transform.Position().y, 0.5f, 1e-4f);
    // At 1.25 s the y tween has played one loop and "outer" fires after it. An active count of 0
    // shows that the endless setting left nothing running.
    Step(engine, FramesFor(0.25f));
    EXPECT_NEAR(o->transform.Position().y, 1, 1e-5f);
    EXPECT_EQ(j.events, (Events{"inner", "outer"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Sequence, ATweenWhoseTargetDiesLeavesTheRestPlaying) {
    Engine engine;
    Journal j(engine);
    Object* doomed = engine.CreateObject("doomed");
    Object* other = engine.CreateObject("other");
    // This pointer leads into the doomed object, so the getter and setter below must not run once
    // it is destroyed. Naming the object as the target is what ties the tween to its life.
    Transform* t = &doomed->transform;
    int writes = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::To(
                         doomed, [t] { return t->localPosition.x; },
                         [t, &writes](float x) {
                             t->localPosition.x = x;
                             ++writes;
                         },
                         1.0f, 0.5f))
                     .Join(Tweens::MoveX(other, 1, 0.5f))
                     .AppendCallback(j.Note("end"));
    Step(engine, 10);
    engine.Destroy(doomed);
    Step(engine, FramesFor(1));
    // There is one write for each of the ten frames before the destruction and none after. The
    // joined tween and the callback at 0.5 s still run to the end.
    EXPECT_EQ(writes, 10);
    EXPECT_NEAR(other->transform.Position().x, 1, 1e-5f);
    EXPECT_EQ(j.events, Events{"end"});
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, KilledByItsTarget) {
    Engine engine;
    Object* o = engine.CreateObject("sign");
    Sequence s = Tweens::NewSequence().Append(Tweens::MoveX(o, 1, 0.5f)).SetTarget(o);
    // The tween inside moves the same object, but the sequence itself names no target, so a kill
    // by target must pass it by.
    Sequence untargeted = Tweens::NewSequence().Append(Tweens::MoveY(o, 1, 0.5f));
    Step(engine, 3);
    // Only the sequence that names the object as its target; tweens inside sequences belong to them.
    EXPECT_EQ(Tweens::Kill(o), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(untargeted.IsActive());
}

TEST(Sequence, BuildingMistakesAreReportedAndChangeNothing) {
    LogCatcher log;
    Engine engine;
    Journal j(engine);
    float v = 0, w = 0;
    // This tween plays on its own from the first step below, which is what makes adding it to a
    // sequence later a mistake.
    Tween alone = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f);
    Sequence s = Tweens::NewSequence().AppendInterval(0.5f).OnComplete(j.Note("done"));
    // One frame is enough to start the sequence, and from then on its timeline is closed to
    // additions.
    Step(engine, 1);

    // Added once it plays: refused, its timeline stays 0.5 s.
    s.AppendInterval(5).AppendCallback(j.Note("late"));
    EXPECT_TRUE(Logged("already started", LogLevel::Error));
    // Captured messages are dropped after each check, so that the next one cannot be satisfied by
    // an earlier error.
    Log::ClearCaptured();

    // A tween already playing on its own keeps doing so.
    Sequence fresh = Tweens::NewSequence().Append(alone);
    EXPECT_TRUE(Logged("already playing", LogLevel::Error));
    Log::ClearCaptured();

    // One tween in two sequences, and a sequence inside itself.
    Tween shared = Tweens::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 0.5f);
    // This append is valid: neither the new tween nor the sequence has been stepped yet. It gives
    // the tween an owner, so the second append has something to clash with.
    fresh.Append(shared);
    Sequence second = Tweens::NewSequence().Append(shared);
    EXPECT_TRUE(Logged("already belongs", LogLevel::Error));
    EXPECT_TRUE(second.IsActive());  // still a sequence, just an empty one
    Log::ClearCaptured();
    fresh.Append(fresh);
    EXPECT_TRUE(Logged("inside itself", LogLevel::Error));
    Log::ClearCaptured();
    fresh.InsertCallback(-1, [] {});
    EXPECT_TRUE(Logged("seconds", LogLevel::Error));

    // One frame has already run, so these 30 bring the total to 31. The lone tween ended on frame
    // 30, while the shared one began a frame later and reaches 1 on the last step.
    Step(engine, FramesFor(0.5f));
    EXPECT_EQ(v, 1);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(j.events, Events{"done"});
    // Frame 30 is 0.5 s, the length before the refused additions. Had the 5 s interval been
    // accepted, "done" would not have fired yet.
    EXPECT_EQ(j.frames[0], 30u);
}
