// The guide marker's spin: it keeps turning loop after loop and is left as it was when hidden.
#include "game/core/navigation_animation.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {
// Degrees between the marker's rotation and the upside-down marker turned by `yaw`.
float OffBy(const fw::Object* marker, float yaw) {
    return fw::Quat::Angle(marker->transform.localRotation, fw::Quat::Euler(0, yaw, 180));
}
}  // namespace

TEST(NavigationAnimation, SpinsOnLoopAfterLoopAndRestoresItsRotationWhenHidden) {
    fw::TestWorld world;
    world.engine().BeginBuild();
    fw::Object* marker = world.engine().CreateObject("NavigationMarker");
    // The marker hangs upside down, pointing at its target.
    marker->transform.localRotation = fw::Quat::Euler(0, 0, 180);
    auto* spin = marker->AddComponent<NavigationAnimation>();
    // A quarter turn a loop, so a loop that started over would show.
    spin->rotationAngle = 90;
    world.engine().EndBuild();

    // Linear, 0.75 degrees a frame: a quarter of the way in a quarter of the time (within a frame).
    world.StepSeconds(0.5f);
    EXPECT_LT(OffBy(marker, 22.5f), 1.0f);
    // Incremental loops: the second loop carries on from where the first ended rather than starting over.
    world.StepSeconds(2.0f);
    EXPECT_LT(OffBy(marker, 112.5f), 1.0f);
    world.StepSeconds(2.0f);
    EXPECT_LT(OffBy(marker, 202.5f), 1.0f);
    EXPECT_TRUE(spin->rotationTween.IsActive());

    marker->SetActive(false);
    EXPECT_FALSE(spin->rotationTween.IsActive());
    EXPECT_LT(fw::Quat::Angle(marker->transform.localRotation, fw::Quat::Euler(0, 0, 180)), 0.01f);
    world.StepSeconds(0.5f);
    EXPECT_LT(fw::Quat::Angle(marker->transform.localRotation, fw::Quat::Euler(0, 0, 180)), 0.01f);
}
