// The size pulse: where it rests, that it breathes between its scales in real time, and the data check.
#include "game/core/scale_pulse.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {

ScalePulse* AddPulse(fw::TestWorld& world, bool startOnEnable) {
    world.engine().BeginBuild();
    auto* pulse = world.engine().CreateObject("Button")->AddComponent<ScalePulse>();
    pulse->startOnEnable = startOnEnable;
    world.engine().EndBuild();
    return pulse;
}

float ScaleOf(const ScalePulse* p) { return p->transform().localScale.x; }

}  // namespace

TEST(ScalePulse, WithoutStartOnEnableItSitsAtMinScaleUntilStarted) {
    fw::TestWorld world;
    ScalePulse* pulse = AddPulse(world, false);
    world.Step(90);
    EXPECT_EQ(pulse->transform().localScale, fw::Vec3::One() * 0.8f);

    pulse->StartPulse();
    world.StepRealSeconds(1.0f);
    EXPECT_NEAR(ScaleOf(pulse), 1.2f, 1e-3f);
    // Uniform on all axes, and back down on the way back.
    EXPECT_FLOAT_EQ(pulse->transform().localScale.y, ScaleOf(pulse));
    world.StepRealSeconds(1.0f);
    EXPECT_NEAR(ScaleOf(pulse), 0.8f, 1e-3f);
}

TEST(ScalePulse, PulsesInRealTimeWhileThePauseStopsGameTime) {
    fw::TestWorld world;
    ScalePulse* pulse = AddPulse(world, true);
    world.Step();
    fw::Time::SetTimeScale(0);
    world.StepRealSeconds(0.5f);
    // In-out-sine is half way at half the duration.
    EXPECT_NEAR(ScaleOf(pulse), 1.0f, 0.02f);
    world.StepRealSeconds(2.0f);
    EXPECT_NEAR(ScaleOf(pulse), 1.0f, 0.02f);  // still going: 2.5 s in, half way up again
}

TEST(ScalePulse, StopAndDisableEndThePulse) {
    fw::TestWorld world;
    ScalePulse* pulse = AddPulse(world, true);
    world.StepRealSeconds(0.5f);
    pulse->StopPulse();
    EXPECT_EQ(pulse->transform().localScale, fw::Vec3::One() * 0.8f);
    world.StepRealSeconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(pulse), 0.8f);

    // Shown again it starts over from minScale; hidden, it stops where it is.
    pulse->object().SetActive(false);
    pulse->object().SetActive(true);
    EXPECT_FLOAT_EQ(ScaleOf(pulse), 0.8f);
    world.StepRealSeconds(0.5f);
    float whenHidden = ScaleOf(pulse);
    EXPECT_GT(whenHidden, 0.9f);
    pulse->SetEnabled(false);
    world.StepRealSeconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(pulse), whenHidden);
}

TEST(ScalePulse, MinScaleAboveMaxScaleIsCorrectedWithAWarning) {
    fw::TestWorld world;
    world.engine().BeginBuild();
    auto* pulse = world.engine().CreateObject("Button")->AddComponent<ScalePulse>();
    pulse->minScale = 1.5f;
    pulse->maxScale = 1.1f;
    world.engine().EndBuild();
    EXPECT_FLOAT_EQ(pulse->minScale, 1.1f);
    EXPECT_TRUE(fw::Log::Contains("Min Scale cannot be larger than Max Scale. Auto-corrected.", fw::LogLevel::Warning));
    EXPECT_FLOAT_EQ(ScaleOf(pulse), 1.1f);
}
