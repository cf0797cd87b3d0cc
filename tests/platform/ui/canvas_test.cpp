// The screen canvas's scale: the reference layout fitted to the screen, times the player's interface size,
// which never squeezes the layout below four fifths of its reference.
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"
#include "platform/ui/ui_factory.h"

namespace fw {

TEST(Canvas, TheInterfaceSizeScalesScreenCanvasesWithinWhatTheScreenHolds) {
    struct Case {
        Vec2 screen;
        float interfaceScale;
        float expected;  // canvas units to pixels
    };
    const Case cases[] = {
        {{1280, 720}, 1, 1},
        {{1280, 720}, 0.75f, 0.75f},
        {{1280, 720}, 1.5f, 1.25f},  // 1.5 would leave 853 x 480: held at 1024 x 576
        {{1920, 1080}, 1.25f, 1.875f},
        {{1024, 600}, 1, 0.8164966f},                // between the width's 0.8 and the height's 0.833
        {{1024, 600}, 1.25f, 1},                     // grows only until the screen holds 1024 x 576
        {{1024, 600}, 0.6f, 0.75f * 0.8164966f},     // below the smallest size: the smallest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + " at " +
                     std::to_string(c.interfaceScale));
        TestWorld world(TestWorld::Options{.screenSize = c.screen});
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        Canvas::SetInterfaceScale(c.interfaceScale);
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-3f);
        // However large the interface, a panel made for the reference layout at four fifths still fits.
        UiFrame frame = canvas->RootFrame();
        EXPECT_GE(frame.rect.width + 0.5f, 1280 * 0.8f);
        EXPECT_GE(frame.rect.height + 0.5f, 720 * 0.8f);
    }
}

}  // namespace fw
