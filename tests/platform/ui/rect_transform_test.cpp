/*
 * Places rectangles by anchors, offsets, pivot and scale, and compares them with positions worked
 * out by hand in screen pixels, with the origin at the bottom left. The screen tests read
 * ScreenRect after setting the layout fields, with no frame step between, so the result must
 * follow the fields directly. The last test does the same in world units for a canvas in the
 * scene, and then converts points between screen and canvas through a camera.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/camera.h"
#include "ui_test_support.h"

namespace fw {
namespace {

using uitest::ExpectRect;
using uitest::UiWorld;

// Layouts are written at 1280x720; on other screens the canvas scale blends the width and height ratios.
TEST(RectTransform, AnchorsStretchAndPivotAtSeveralScreenSizes) {
    struct Screen {
        Vec2 size;
        float scale;
    };
    // At 2560x720 the width ratio is 2 and the height ratio 1, and the expected scale is their
    // geometric mean, sqrt(2 * 1). At 1920x1080 both ratios are 1.5.
    const Screen screens[] = {{{1280, 720}, 1.0f}, {{1920, 1080}, 1.5f}, {{2560, 720}, std::sqrt(2.0f)}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(testing::Message() << s.size.x << "x" << s.size.y);
        UiWorld w(s.size);
        const float k = s.scale, W = s.size.x, H = s.size.y;
        EXPECT_NEAR(w.canvas->ScaleFactor(), k, 1e-4f);

        RectTransform& stretched = RectTransform::Of(*UiFactory::CreateObject(w.root(), "Stretched"));
        stretched.SetStretch({.left = 10, .right = 20, .top = 30, .bottom = 40});
        // The left and bottom margins place the corner, while the size loses both margins of each
        // axis: 10 + 20 across and 30 + 40 down, all times the scale.
        ExpectRect(stretched.ScreenRect(), {10 * k, 40 * k, W - 30 * k, H - 70 * k});

        RectTransform& corner = RectTransform::Of(*w.engine.CreateObject("Corner", &w.root()));
        corner.SetAnchored(Anchor::TopRight, {40, 20}, {100, 50});
        // The offsets run inwards from the top-right corner, so the left edge is 40 + 100 = 140 in
        // from the right and the bottom 20 + 50 = 70 down from the top.
        ExpectRect(corner.ScreenRect(), {W - 140 * k, H - 70 * k, 100 * k, 50 * k});

        // Pivot at the top-left corner: the position moves that corner from the parent's centre.
        RectTransform& pivoted = RectTransform::Of(*w.engine.CreateObject("Pivoted", &w.root()));
        pivoted.SetCentered({200, 100}, {10, 5});
        pivoted.pivot = {0, 1};
        ExpectRect(pivoted.ScreenRect(), {W / 2 + 10 * k, H / 2 + 5 * k - 100 * k, 200 * k, 100 * k});

        // Nested: the right half of the screen, and inside it a child inset by 10 on every side.
        RectTransform& half = RectTransform::Of(*w.engine.CreateObject("Half", &w.root()));
        half.anchorMin = {0.5f, 0};
        half.anchorMax = {1, 1};
        // The size is added to the span between the anchors, so zero gives exactly that span: half
        // the width and the full height.
        half.sizeDelta = {0, 0};
        RectTransform& inner = RectTransform::Of(*UiFactory::CreateObject(half.object(), "Inner"));
        inner.SetStretch({.left = 10, .right = 10, .top = 10, .bottom = 10});
        ExpectRect(inner.ScreenRect(), {W / 2 + 10 * k, 10 * k, W / 2 - 20 * k, H - 20 * k});
    }
}

TEST(RectTransform, LocalScaleGrowsAboutThePivotAndCarriesToChildren) {
    UiWorld w;
    RectTransform& box = RectTransform::Of(*w.engine.CreateObject("Box", &w.root()));
    box.SetAnchored(Anchor::BottomLeft, {100, 100}, {100, 50});
    box.pivot = {0, 0};
    box.transform().localScale = {2, 2, 1};
    RectTransform& fill = RectTransform::Of(*UiFactory::CreateObject(box.object(), "Fill"));
    // Inside the unscaled box the fill is 100 - 10 = 90 wide; the box's scale of 2 makes that 180
    // and moves its left edge to 100 + 20.
    fill.SetStretch({.left = 10});
    ExpectRect(box.ScreenRect(), {100, 100, 200, 100});
    // The child's inset is in the box's own units, so it doubles too.
    ExpectRect(fill.ScreenRect(), {120, 100, 180, 100});
}

TEST(RectTransform, OffsetsAndSizeHelpersRoundTrip) {
    UiWorld w;
    RectTransform& r = RectTransform::Of(*w.engine.CreateObject("R", &w.root()));
    r.anchorMin = {0, 0.5f};
    r.anchorMax = {1, 0.5f};
    r.pivot = {0.25f, 0.75f};
    r.SetOffsets({15, -40}, {-25, 60});
    EXPECT_EQ(r.OffsetMin(), Vec2(15, -40));
    EXPECT_EQ(r.OffsetMax(), Vec2(-25, 60));
    // The offsets count from the anchors: x runs from 0 + 15 to 1280 - 25, and y from 360 - 40 to
    // 360 + 60.
    ExpectRect(r.ScreenRect(), {15, 320, 1240, 100});
    // The anchors span the parent's 1280, so a width of 300 needs a size delta of -980; in height
    // they coincide, and the delta is the height itself.
    r.SetWidth(300);
    r.SetHeight(80);
    EXPECT_NEAR(r.ScreenRect().width, 300, 1e-3f);
    EXPECT_NEAR(r.ScreenRect().height, 80, 1e-3f);
}

TEST(RectTransform, WorldSpaceCanvasLiesOnItsObjectsPlane) {
    UiWorld w;
    Object* holder = w.engine.CreateObject("Shelf");
    holder->transform.localPosition = {1, 2, 3};
    // At 0.01 units each, the 200x100 canvas covers 2 by 1 around the shelf: x from 0 to 2, y from
    // 1.5 to 2.5. The label keeps the left half, so it ends at x = 1.
    Canvas* tag = UiFactory::CreateWorldCanvas("Price Tag", {200, 100}, holder, 0.01f);
    RectTransform& label = RectTransform::Of(*UiFactory::CreateObject(tag->object(), "Label"));
    label.SetStretch({.right = 100});
    Vec3 c[4];
    label.WorldCorners(c);
    auto near = [](Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-4f; };
    EXPECT_TRUE(near(c[0], {0, 1.5f, 3})) << c[0].x << "," << c[0].y << "," << c[0].z;
    EXPECT_TRUE(near(c[2], {1, 2.5f, 3})) << c[2].x << "," << c[2].y << "," << c[2].z;

    // The camera's ray through a screen point meets the plane at the matching canvas point.
    Object* eye = w.engine.CreateObject("Eye");
    eye->transform.localPosition = {1, 2, -2};
    eye->AddComponent<Camera>();
    Vec2 surface;
    // The eye stands 5 in front of the tag's centre, so the middle of the screen maps to (0, 0):
    // canvas points are measured from the centre.
    ASSERT_TRUE(tag->ScreenToSurface({640, 360}, surface));
    EXPECT_NEAR(surface.x, 0, 1e-2f);
    EXPECT_NEAR(surface.y, 0, 1e-2f);
    Vec2 back;
    ASSERT_TRUE(tag->SurfaceToScreen({-50, 25}, back));
    ASSERT_TRUE(tag->ScreenToSurface(back, surface));
    EXPECT_NEAR(surface.x, -50, 1e-2f);
    EXPECT_NEAR(surface.y, 25, 1e-2f);
}

}  // namespace
}  // namespace fw
