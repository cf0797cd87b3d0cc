// Bolts come out one tap at a time in the close-up view; the last one out hands the wheel to the player.
#include "game/jobs/puncture/bolt_interaction.h"

#include <gtest/gtest.h>

#include "puncture_rig.h"

using namespace ferrowind;
using namespace ferrowind::testing;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool ColliderOn(const BoltInteraction* b) { return b->GetComponent<fw::Collider>()->enabled(); }
bool OutlineOn(const BoltInteraction* b) { return b->GetComponent<fw::Outline>()->enabled(); }

}  // namespace

TEST(PunctureBolts, FiveBoltsEndTheTaskAsTheFifthComesOut) {
    fw::TestWorld world;
    PunctureRig rig = BuildPunctureRig(world, 5);

    // Bolts cannot be tapped before the close-up enables them.
    ClickAt(world, rig.ScreenPointOf(rig.bolts[0]->object()));
    EXPECT_FALSE(rig.bolts[0]->isAnimating);

    // The wrench on the car switches to the close-up, which enables the bolts.
    rig.carData->SwitchToTyreCamera();
    ASSERT_TRUE(rig.hub->animationCamera->enabled());
    for (BoltInteraction* bolt : rig.bolts) {
        EXPECT_TRUE(ColliderOn(bolt));
        EXPECT_TRUE(OutlineOn(bolt));
        EXPECT_TRUE(bolt->handSprite->activeSelf());
    }

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        BoltInteraction* bolt = rig.bolts[size_t(i)];
        ClickAt(world, rig.ScreenPointOf(bolt->object()));
        ASSERT_TRUE(bolt->isAnimating);
        EXPECT_FALSE(ColliderOn(bolt));
        EXPECT_FALSE(OutlineOn(bolt));
        EXPECT_FALSE(bolt->handSprite->activeSelf());
        ASSERT_TRUE(world.StepUntil(120, [&] { return !bolt->object().activeSelf(); }));
        EXPECT_EQ(rig.wheel->boltRemoved, i + 1);
    }
    EXPECT_EQ(rig.TaskIndex(), 3);
    EXPECT_FALSE(rig.wheelData->canBeInteractedWith);

    BoltInteraction* last = rig.bolts[4];
    fw::Vec2 lastAt = rig.ScreenPointOf(last->object());
    double tapped = ClickAt(world, lastAt);
    ASSERT_TRUE(last->isAnimating);
    // A second tap on the bolt being unscrewed must not count it twice.
    world.StepSeconds(0.5f);
    ClickAt(world, lastAt);
    ASSERT_TRUE(world.StepUntil(120, [&] { return rig.wheelData->canBeInteractedWith; }));
    EXPECT_NEAR(fw::Time::TimeSinceStart() - tapped, 1.25, 1.5 * kFrame);

    EXPECT_EQ(rig.TaskIndex(), 4);
    EXPECT_EQ(rig.wheel->boltRemoved, 5);
    EXPECT_FALSE(last->object().activeSelf());
    EXPECT_FALSE(rig.wrench->canBeInteractedWith);
    EXPECT_FALSE(rig.car->canBeInteractedWith);
    // Back in the player's own view, with the wheel ready to be picked up.
    EXPECT_TRUE(rig.hub->playerCamera->enabled());
    EXPECT_FALSE(rig.hub->animationCamera->enabled());
    EXPECT_TRUE(rig.wheel->GetComponent<fw::Collider>()->enabled());
    world.StepSeconds(2);
    EXPECT_EQ(rig.TaskIndex(), 4);
}

TEST(PunctureBolts, TwoBoltsUnscrewAtOnceByMouseAndTouch) {
    fw::TestWorld world;
    PunctureRig rig = BuildPunctureRig(world, 2);
    rig.wheel->EnablingBolts();
    BoltInteraction* first = rig.bolts[0];
    BoltInteraction* second = rig.bolts[1];
    fw::Vec3 firstOut = first->removalPosition, secondOut = second->removalPosition;

    ClickAt(world, rig.ScreenPointOf(first->object()));
    world.StepSeconds(0.3f);
    TouchAt(world, rig.ScreenPointOf(second->object()));
    EXPECT_TRUE(first->isAnimating);
    EXPECT_TRUE(second->isAnimating);

    ASSERT_TRUE(world.StepUntil(120, [&] { return !first->object().activeSelf(); }));
    EXPECT_TRUE(second->isAnimating);
    EXPECT_EQ(rig.TaskIndex(), 3);
    ASSERT_TRUE(world.StepUntil(120, [&] { return !second->object().activeSelf(); }));
    EXPECT_EQ(rig.TaskIndex(), 4);
    EXPECT_LT(fw::Vec3::Distance(first->transform().localPosition, firstOut), 1e-3f);
    EXPECT_LT(fw::Vec3::Distance(second->transform().localPosition, secondOut), 1e-3f);
}
