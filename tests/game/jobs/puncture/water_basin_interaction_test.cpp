// Turning a wheel in the basin finds its leak after three seconds of turning, however the turns are spread.
#include "game/jobs/puncture/water_basin_interaction.h"

#include <gtest/gtest.h>

#include "puncture_rig.h"

using namespace ferrowind;
using namespace ferrowind::testing;

namespace {

float TurnedDegrees(const WaterBasinInteraction* basin) {
    return fw::Quat::Angle(basin->tyrePlacementLocation->transform.localRotation, fw::Quat::Identity());
}

bool LeakShown(const PunctureRig& rig) {
    return rig.wheel->punctureStatus == PunctureStatus::Visible && rig.puncture->activeSelf();
}

}  // namespace

TEST(WaterBasin, PlacingAWheelLaysItInTheBasinAndOffersThePatch) {
    fw::TestWorld world;
    PunctureRig rig = BuildPunctureRig(world, 3);
    rig.wheel->placementPositionPuncture = {0, 0.1f, 0};
    rig.wheel->placementRotationPuncture = {0, 0, 90};
    EXPECT_FALSE(rig.basin->HasTyre());
    EXPECT_EQ(rig.basin->GetWheelInteractable(), nullptr);

    rig.basin->PlaceTyre(rig.wheelData);
    fw::Transform& wheel = rig.wheel->transform();
    EXPECT_EQ(wheel.Parent(), &rig.basin->tyrePlacementLocation->transform);
    EXPECT_LT(fw::Vec3::Distance(wheel.localPosition, {0, 0.1f, 0}), 1e-4f);
    EXPECT_LT(fw::Quat::Angle(wheel.Rotation(), fw::Quat::Euler(0, 0, 90)), 0.01f);
    EXPECT_TRUE(wheel.object().GetComponent<fw::Collider>()->enabled());
    EXPECT_TRUE(rig.patchTool->canBeInteractedWith);
    EXPECT_EQ(rig.basin->GetWheelInteractable(), rig.wheelData);
    // The hint stands where the leak is and stays there when the wheel turns.
    EXPECT_LT(fw::Vec3::Distance(rig.basin->patchPlacementTransform->transform.Position(),
                                 rig.puncture->transform.Position()),
              1e-4f);
    EXPECT_EQ(rig.basin->patchPlacementTransform->transform.Parent(), nullptr);
}

TEST(WaterBasin, TurnsSeparatedByPausesCountOnlyTheirTurningTime) {
    fw::TestWorld world;
    PunctureRig rig = BuildPunctureRig(world, 3);
    rig.basin->PlaceTyre(rig.wheelData);

    // Eleven turns of a quarter second each, with a second's pause after each: 2.75 s of turning in 14 s.
    for (int turn = 1; turn <= 11; ++turn) {
        SCOPED_TRACE(turn);
        rig.basin->RotateTyre();
        ASSERT_TRUE(world.StepUntil(30, [&] { return !rig.basin->isRotating; }));
        world.StepSeconds(1);
        EXPECT_NEAR(TurnedDegrees(rig.basin), 15.0f * float(turn), 0.05f);
    }
    EXPECT_NEAR(rig.basin->rotationTimer, 2.75f, 0.02f);
    EXPECT_FALSE(LeakShown(rig));
    EXPECT_EQ(rig.TaskIndex(), 3);

    for (int turn = 12; turn <= 13 && !LeakShown(rig); ++turn) {
        rig.basin->RotateTyre();
        ASSERT_TRUE(world.StepUntil(30, [&] { return !rig.basin->isRotating; }));
    }
    EXPECT_TRUE(LeakShown(rig));
    EXPECT_TRUE(rig.wheel->patchVisible);
    EXPECT_FALSE(rig.wheelData->canBeInteractedWith);
    EXPECT_EQ(rig.TaskIndex(), 4);

    // Turning on after the leak is found moves the mission no further.
    for (int turn = 0; turn < 3; ++turn) {
        rig.basin->RotateTyre();
        world.StepSeconds(0.3f);
    }
    EXPECT_EQ(rig.TaskIndex(), 4);
}

TEST(WaterBasin, HeldControlFindsTheLeakAfterThreeSecondsOfTurning) {
    fw::TestWorld world;
    PunctureRig rig = BuildPunctureRig(world, 3);
    rig.basin->PlaceTyre(rig.wheelData);

    // A press every tenth of a second cuts each turn short and starts the next from where it stopped.
    double pressed = fw::Time::TimeSinceStart();
    int frames = 0;
    bool stayedTurning = true;
    while (!LeakShown(rig) && frames < 60 * 6) {
        if (frames % 6 == 0) rig.basin->RotateTyre();
        world.Step();
        ++frames;
        if (!LeakShown(rig)) stayedTurning = stayedTurning && rig.basin->isRotating;
    }
    ASSERT_TRUE(LeakShown(rig));
    EXPECT_TRUE(stayedTurning);
    EXPECT_NEAR(fw::Time::TimeSinceStart() - pressed, 3.0, 2.0 / 60.0);
    EXPECT_EQ(rig.TaskIndex(), 4);
}

// A wheel laid in the basin again moves the job on no further: once its leak is found it is not searched
// again, and once patched the basin does not take it at all (it stays in the player's hands) and turning
// changes nothing.
TEST(WaterBasin, AWheelLaidInAgainNeverMovesTheJobOnTwice) {
    fw::TestWorld world;
    PunctureRig rig = BuildPunctureRig(world, 3);
    InteractableData* basinData = rig.basin->GetComponent<InteractableData>();
    auto turnForFourSeconds = [&] {
        for (int frame = 0; frame < 240; ++frame) {
            if (frame % 10 == 0) rig.basin->RotateTyre();
            world.Step();
        }
    };
    auto layInTheBasin = [&] {
        rig.wheelData->canBeInteractedWith = true;
        rig.hands->EmptyHand();
        rig.hands->Interact(rig.wheelData);  // lifted out (or off the floor)
        ASSERT_EQ(rig.hands->holdingInteractable.Get(), rig.wheelData);
        rig.wheel->transform().SetParent(static_cast<fw::Transform*>(nullptr));  // carried away
        rig.hands->Interact(basinData);
    };

    layInTheBasin();
    ASSERT_TRUE(rig.basin->HasTyre());
    turnForFourSeconds();
    ASSERT_EQ(rig.wheel->punctureStatus, PunctureStatus::Visible);
    ASSERT_EQ(rig.TaskIndex(), 4);

    // Found but not yet patched: laid in again it is taken, but not searched a second time.
    layInTheBasin();
    EXPECT_EQ(rig.wheel->transform().Parent(), &rig.basin->tyrePlacementLocation->transform);
    EXPECT_FALSE(rig.basin->CanTurnTyre());
    turnForFourSeconds();
    EXPECT_EQ(rig.TaskIndex(), 4);

    rig.hands->EmptyHand();
    rig.hands->holdingInteractable = rig.patchTool;
    rig.hands->Interact(rig.wheelData);
    ASSERT_TRUE(rig.wheel->CheckDonePatching());
    world.StepSeconds(1);
    int task = rig.TaskIndex();
    float turned = TurnedDegrees(rig.basin);

    // Patched: turning it where it lies does nothing, and the basin will not take it back.
    turnForFourSeconds();
    EXPECT_FLOAT_EQ(TurnedDegrees(rig.basin), turned);
    layInTheBasin();
    EXPECT_EQ(rig.hands->holdingInteractable.Get(), rig.wheelData);
    EXPECT_NE(rig.wheel->transform().Parent(), &rig.basin->tyrePlacementLocation->transform);
    turnForFourSeconds();
    EXPECT_EQ(rig.TaskIndex(), task);
    EXPECT_FALSE(rig.basin->isRotating);
}
