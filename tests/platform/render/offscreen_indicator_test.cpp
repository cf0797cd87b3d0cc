// The screen-edge arrow: hidden while its target is in view, otherwise on the edge towards the target and
// pointing at it, including targets behind the player.
#include <gtest/gtest.h>

#include "platform/render/offscreen_indicator.h"
#include "platform/testing/test_world.h"

using namespace fw;

// Each table row gets a world of its own with one camera and one target, is stepped once, and then
// Compute is called directly with the camera and screen size, so nothing has to be drawn. The
// second test keeps one world and changes the target between calls. Pixel y grows upwards here: a
// target high above lands at y 550.
TEST(OffscreenIndicator, SitsOnTheEdgeTowardsTheTarget) {
    struct Case {
        const char* name;
        Vec3 target;
        bool shown;
        Vec2 position;  // expected, pixels (NaN-free: checked only when shown)
        float angleDegrees;
    };
    // Screen 1000x600, margin 50: the arrow stays on the rectangle x 50..950, y 50..550.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, false, {}, 0},
        {"far to the right", {40, 0, 10}, true, {950, 300}, 0},
        {"far to the left", {-40, 0, 10}, true, {50, 300}, 180},
        {"high above", {0, 40, 10}, true, {500, 550}, 90},
        {"behind, to the right", {3, 0, -10}, true, {950, 300}, 0},
        {"behind, to the left", {-3, 0, -10}, true, {50, 300}, 180},
        {"straight behind", {0, 0, -10}, true, {500, 50}, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world(TestWorld::Options{.screenSize = {1000, 600}});
        Object* camObj = CreateObject("Camera");
        auto* cam = camObj->AddComponent<Camera>();
        Object* target = CreateObject("Target");
        target->transform.localPosition = c.target;
        auto* ind = CreateObject("HUD")->AddComponent<OffscreenIndicator>();
        ind->target = target;
        ind->margin = 50;
        world.Step();
        auto p = ind->Compute(*cam, {1000, 600});
        EXPECT_EQ(p.shown, c.shown);
        // The two flags are opposites while hideWhenVisible keeps its default; the next test turns
        // it off and gets both true.
        EXPECT_EQ(p.targetOnScreen, !c.shown);
        if (!c.shown) continue;
        EXPECT_NEAR(p.position.x, c.position.x, 1.0f);
        EXPECT_NEAR(p.position.y, c.position.y, 1.0f);
        // The remainder brings the difference into -180..180, so a computed -180 matches the
        // expected 180: the difference of -360 becomes 0.
        EXPECT_NEAR(std::remainder(p.angle * kRad2Deg - c.angleDegrees, 360.0f), 0, 0.5f);
    }
}

TEST(OffscreenIndicator, MarksAVisibleTargetWhenAskedAndForgetsAGoneOne) {
    TestWorld world(TestWorld::Options{.screenSize = {1000, 600}});
    auto* cam = CreateObject("Camera")->AddComponent<Camera>();
    Object* target = CreateObject("Target");
    target->transform.localPosition = {0, 0, 10};
    auto* ind = CreateObject("HUD")->AddComponent<OffscreenIndicator>();
    ind->target = target;
    ind->hideWhenVisible = false;
    world.Step();
    auto p = ind->Compute(*cam, {1000, 600});
    EXPECT_TRUE(p.shown);
    EXPECT_TRUE(p.targetOnScreen);
    // A target straight ahead projects to the middle, 1000/2 by 600/2, so the mark sits on it and
    // not on the margin rectangle.
    EXPECT_NEAR(p.position.x, 500, 0.5f);
    EXPECT_NEAR(p.position.y, 300, 0.5f);

    target->SetActive(false);
    EXPECT_FALSE(ind->Compute(*cam, {1000, 600}).shown);
    // Switched on again so that the last check can fail to show the arrow because of the
    // destruction alone.
    target->SetActive(true);
    Destroy(target);
    world.Step();
    EXPECT_FALSE(ind->Compute(*cam, {1000, 600}).shown);
}
