// The lift's animations, started by name from the interaction code.
#include "game/core/animations_database.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {

// Checks that named triggers move a two-state lift and that a missing lift only produces a
// warning. The controller built here starts in Down and goes to Up and back, with one trigger for
// each direction. The tests give AnimationsDatabase the animator and the trigger names, call it
// through its shared instance or directly, and then step the world so that the animator can act on
// the trigger.
fw::AnimatorController LiftController() {
    fw::AnimatorController lift("Lift");
    lift.AddTrigger("LiftUp");
    lift.AddTrigger("LiftDown");
    lift.AddState("Down", fw::AnimationClip("down", 1.0f));
    lift.AddState("Up", fw::AnimationClip("up", 1.0f));
    lift.AddTransition("Down", "Up").WhenTrigger("LiftUp");
    lift.AddTransition("Up", "Down").WhenTrigger("LiftDown");
    return lift;
}

}  // namespace

TEST(AnimationsDatabase, RaisesAndLowersTheLiftAndClearsStaleTriggers) {
    fw::TestWorld world;
    // The animator is given the address of this local, so it has to stay alive for as long as the
    // world is stepped.
    const fw::AnimatorController controller = LiftController();
    world.engine().BeginBuild();
    auto* animator = world.engine().CreateObject("Lift")->AddComponent<fw::Animator>();
    animator->controller = &controller;
    auto* db = world.engine().CreateObject("AnimationsDatabase")->AddComponent<AnimationsDatabase>();
    db->liftAnimator = animator;
    db->liftUpTrigger = "LiftUp";
    db->liftDownTrigger = "LiftDown";
    world.engine().EndBuild();
    world.Step();
    ASSERT_EQ(AnimationsDatabase::instance.Get(), db);
    ASSERT_TRUE(animator->IsInState("Down"));

    AnimationsDatabase::instance->PlayLiftUpAnimation();
    world.Step();
    EXPECT_TRUE(animator->IsInState("Up"));
    db->PlayLiftDownAnimation();
    world.Step();
    EXPECT_TRUE(animator->IsInState("Down"));

    // A trigger set while the lift's animator is off would fire when it comes back; the reset drops it.
    animator->SetEnabled(false);
    db->PlayLiftUpAnimation();
    db->ResetAnimatons();
    animator->SetEnabled(true);
    // The lift stands in Down, so a LiftUp that survived the reset would take it to Up within
    // these frames.
    world.Step(2);
    EXPECT_TRUE(animator->IsInState("Down"));
}

TEST(AnimationsDatabase, WithoutALiftItWarnsAndCarriesOn) {
    fw::TestWorld world;
    world.engine().BeginBuild();
    auto* db = world.engine().CreateObject("AnimationsDatabase")->AddComponent<AnimationsDatabase>();
    db->liftUpTrigger = "LiftUp";
    world.engine().EndBuild();
    db->PlayLiftUpAnimation();
    db->ResetAnimatons();
    EXPECT_TRUE(fw::Log::Contains("AnimationsDatabase: there is no lift animator to play 'LiftUp'",
                                  fw::LogLevel::Warning));
}
