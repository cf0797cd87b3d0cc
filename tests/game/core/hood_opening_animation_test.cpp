// The hood swings open and shuts again, however often the oil change asks.
#include "game/core/hood_opening_animation.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {
float AngleTo(const fw::Object* o, fw::Quat q) { return fw::Quat::Angle(o->transform.localRotation, q); }
}  // namespace

TEST(HoodOpeningAnimation, OpensToItsRotationAndShutsBackEvenWhenOpenedTwice) {
    fw::TestWorld world;
    world.engine().BeginBuild();
    fw::Object* car = world.engine().CreateObject("Car");
    fw::Object* hood = world.engine().CreateObject("Hood", car);
    const fw::Quat closed = fw::Quat::Euler(5, 0, 0);
    hood->transform.localRotation = closed;
    auto* anim = car->AddComponent<HoodOpeningAnimation>();
    anim->hoodTransform = hood;
    anim->rotationValues = {-60, 0, 0};
    world.engine().EndBuild();
    world.Step();

    anim->CloseHood();  // never opened: nothing to shut
    world.StepSeconds(0.5f);
    EXPECT_LT(AngleTo(hood, closed), 1e-3f);

    anim->OpenHood();
    world.StepSeconds(0.5f);
    anim->OpenHood();  // again, mid-swing: the closed rotation must not be forgotten
    world.StepSeconds(1.05f);
    EXPECT_LT(AngleTo(hood, fw::Quat::Euler(-60, 0, 0)), 0.01f);

    anim->CloseHood();
    world.StepSeconds(0.3f);
    anim->OpenHood();  // opened again while shutting
    world.StepSeconds(0.3f);
    anim->CloseHood();
    world.StepSeconds(1.05f);
    EXPECT_LT(AngleTo(hood, closed), 0.01f);
    EXPECT_FALSE(anim->IsOpen());
}
