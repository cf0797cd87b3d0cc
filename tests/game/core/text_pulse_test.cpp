// The label pulse: up to the pulse size and colour, back to the label's own, and a quick second Play.
#include "game/core/text_pulse.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"

using namespace ferrowind;

namespace {

struct Pulsed {
    fw::Label* label = nullptr;
    TextPulse* pulse = nullptr;
};

Pulsed MakeCoinsLabel(fw::TestWorld& world) {
    world.engine().BeginBuild();
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Status");
    Pulsed p;
    p.label = fw::UiFactory::CreateLabel(canvas->object(), "Coins", "3500");
    p.label->color = fw::Color::White();
    p.label->transform().localScale = fw::Vec3::One() * 0.9f;
    p.pulse = p.label->object().AddComponent<TextPulse>();
    world.engine().EndBuild();
    world.Step();
    return p;
}

void ExpectColorNear(fw::Color a, fw::Color b, float tolerance) {
    EXPECT_NEAR(a.r, b.r, tolerance);
    EXPECT_NEAR(a.g, b.g, tolerance);
    EXPECT_NEAR(a.b, b.b, tolerance);
    EXPECT_NEAR(a.a, b.a, tolerance);
}

}  // namespace

TEST(TextPulse, GrowsToThePulseAndReturnsToTheLabelsOwnLook) {
    fw::TestWorld world;
    Pulsed p = MakeCoinsLabel(world);
    EXPECT_EQ(p.pulse->text.Get(), p.label);  // found on its own object
    p.pulse->Play();
    world.StepSeconds(0.25f);
    EXPECT_NEAR(p.label->transform().localScale.x, 1.1f, 0.01f);
    ExpectColorNear(p.label->color, p.pulse->pulseColor, 0.02f);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(p.label->transform().localScale.x, 0.9f);
    ExpectColorNear(p.label->color, fw::Color::White(), 1e-5f);
}

TEST(TextPulse, PlayingAgainMidPulseRestartsFromWhereItIsAndEndsAtTheOriginals) {
    fw::TestWorld world;
    Pulsed p = MakeCoinsLabel(world);
    p.pulse->Play();
    world.StepSeconds(0.15f);
    float scaleMid = p.label->transform().localScale.x;
    fw::Color colorMid = p.label->color;
    ASSERT_GT(scaleMid, 0.95f);

    p.pulse->Play();
    world.Step();
    // No jump back to the original size: the new pulse goes on from the current size and colour.
    EXPECT_GE(p.label->transform().localScale.x, scaleMid - 1e-4f);
    EXPECT_LE(p.label->color.b, colorMid.b + 1e-4f);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(p.label->transform().localScale.x, 1.1f, 0.01f);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(p.label->transform().localScale.x, 0.9f);
    ExpectColorNear(p.label->color, fw::Color::White(), 1e-5f);
}
