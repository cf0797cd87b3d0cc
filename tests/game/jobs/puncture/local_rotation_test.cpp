// Step turns add up, and a call while a step is turning is ignored.
#include "game/jobs/puncture/local_rotation.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

using namespace ferrowind;

TEST(PunctureLocalRotation, FourStepsTurnHalfWayRoundAndCallsMidStepAreIgnored) {
    fw::TestWorld world;
    world.engine().BeginBuild();
    fw::Object* dial = world.engine().CreateObject("Dial");
    // The dial starts with a yaw, so a step that overwrote the rotation instead of adding to it
    // would show up in the final angle.
    dial->transform.localRotation = fw::Quat::Euler(0, 30, 0);
    auto* rotation = dial->AddComponent<LocalRotation>();
    world.engine().EndBuild();
    world.Step();

    for (int step = 0; step < 4; ++step) {
        rotation->RotateZNegative();
        rotation->RotateZNegative();  // mid-step: ignored
        ASSERT_TRUE(world.StepUntil(30, [&] { return !rotation->isRotating; }));
    }
    // Four counted steps of -45 degrees make -180. Had the doubled calls counted too, eight would
    // make -360 and bring the dial back to its start.
    fw::Quat expected = fw::Quat::Euler(0, 30, -180);
    EXPECT_LT(fw::Quat::Angle(dial->transform.localRotation, expected), 0.01f);
}
