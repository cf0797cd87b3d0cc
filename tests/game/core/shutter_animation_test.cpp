// The area shutter rolls up to its open height.
#include "game/core/shutter_animation.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

using namespace ferrowind;

// Opens a shutter that hangs under an offset area and samples its local position halfway through
// and just after the end. The movement is in local space and changes the height alone, so the
// parent's offset and the x and z of the open position must have no effect.
TEST(ShutterAnimation, RisesToTheOpenHeightInOneSecond) {
    fw::TestWorld world;
    world.engine().BeginBuild();
    fw::Object* area = world.engine().CreateObject("WashArea");
    area->transform.SetPosition({10, 0, 0});
    fw::Object* shutterObject = world.engine().CreateObject("Shutter", area);
    shutterObject->transform.localPosition = {1, 0.5f, 2};
    auto* shutter = shutterObject->AddComponent<ShutterAnimation>();
    shutter->openPosition = {99, 3, 99};  // only the height counts
    world.engine().EndBuild();
    world.Step();

    shutter->OpenShutter();
    EXPECT_TRUE(fw::Log::Contains("Moving To Open Position", fw::LogLevel::Info));
    // Halfway between the start height 0.5 and the open height 3 is 1.75.
    world.StepSeconds(0.5f);
    // In-out-sine: half way at half time.
    EXPECT_NEAR(shutterObject->transform.localPosition.y, 1.75f, 0.05f);
    // Brings the total to 1.05 seconds, just past the end, so the final position can be compared
    // exactly.
    world.StepSeconds(0.55f);
    EXPECT_EQ(shutterObject->transform.localPosition, (fw::Vec3{1, 3, 2}));
}
