// Painting the interface into draw lists, checked on the CPU: text stays inside its label and hugs the side
// its alignment asks for, long text wraps within the width, shrink-to-fit fits, hidden and see-through
// widgets paint nothing, and world-space canvases get a layer of their own.
#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/render/overlay_painter.h"
#include "platform/render/render_list.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

using namespace fw;

namespace {

constexpr Vec2 kScreen{1280, 720};

// The box around everything painted on the screen layer, in game pixels (origin lower-left).
struct Extent {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    int vertices = 0;
};
Extent Painted(OverlayPainter& painter) {
    Extent e;
    ImDrawData* data = painter.ScreenLayer();
    if (!data) return e;
    for (int l = 0; l < data->CmdListsCount; ++l)
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
            e.minX = std::min(e.minX, v.pos.x);
            e.maxX = std::max(e.maxX, v.pos.x);
            e.minY = std::min(e.minY, kScreen.y - v.pos.y);
            e.maxY = std::max(e.maxY, kScreen.y - v.pos.y);
            ++e.vertices;
        }
    return e;
}

Label* LabelAt(Canvas& canvas, const std::string& text, Rect r, TextAlignment a, float size = 24) {
    Label* l = UiFactory::CreateLabel(canvas.object(), "Label", text, size, a);
    // Pinned by its lower-left corner on the canvas.
    RectTransform::Of(l->object()).SetAnchored(Anchor::BottomLeft, {r.x, r.y}, {r.width, r.height});
    return l;
}

Extent PaintOnly(TestWorld& world, OverlayPainter& painter) {
    world.Step();
    RenderList list;
    painter.Paint(list, kScreen);
    return Painted(painter);
}

}  // namespace

TEST(UiPainter, TextStaysInItsLabelOnTheAlignedSide) {
    const Rect box{100, 200, 500, 80};
    struct Case {
        TextAlignment alignment;
        const char* name;
        float wantX;  // 0 left, 0.5 centre, 1 right
        float wantY;  // 0 bottom, 0.5 middle, 1 top
    };
    const Case cases[] = {{TextAlignment::UpperLeft, "upper left", 0, 1},
                          {TextAlignment::MiddleCenter, "middle centre", 0.5f, 0.5f},
                          {TextAlignment::LowerRight, "lower right", 1, 0}};
    OverlayPainter painter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Canvas* canvas = UiFactory::CreateCanvas("HUD");
        canvas->scaleWithScreenSize = false;
        LabelAt(*canvas, "Coins 1250", box, c.alignment);
        Extent e = PaintOnly(world, painter);
        ASSERT_GT(e.vertices, 0);
        EXPECT_GE(e.minX, box.x - 1);
        EXPECT_LE(e.maxX, box.x + box.width + 1);
        EXPECT_GE(e.minY, box.y - 1);
        EXPECT_LE(e.maxY, box.y + box.height + 1);
        float slackX = box.width - (e.maxX - e.minX), slackY = box.height - (e.maxY - e.minY);
        EXPECT_NEAR(e.minX - box.x, slackX * c.wantX, 6.0f);
        EXPECT_NEAR(e.minY - box.y, slackY * c.wantY, 8.0f);
    }
}

TEST(UiPainter, LongTextWrapsAndShrinkToFitFits) {
    OverlayPainter painter;
    const std::string text = "A long line of help text that has to wrap across several lines";
    {
        TestWorld world;
        Canvas* canvas = UiFactory::CreateCanvas("HUD");
        canvas->scaleWithScreenSize = false;
        LabelAt(*canvas, text, {100, 100, 220, 200}, TextAlignment::UpperLeft, 24);
        Extent e = PaintOnly(world, painter);
        EXPECT_LE(e.maxX, 100 + 220 + 1);
        EXPECT_GT(e.maxY - e.minY, 2.5f * 24);  // three lines or more
    }
    {
        TestWorld world;
        Canvas* canvas = UiFactory::CreateCanvas("HUD");
        canvas->scaleWithScreenSize = false;
        Label* l = LabelAt(*canvas, text, {100, 100, 220, 40}, TextAlignment::UpperLeft, 24);
        l->wrap = false;
        l->autoSize = true;
        l->minFontSize = 4;
        l->maxFontSize = 60;
        Extent e = PaintOnly(world, painter);
        EXPECT_LE(e.maxX - e.minX, 220 + 1);
        EXPECT_LE(e.maxY - e.minY, 40 + 1);
        // It shrank only as far as it had to: the line fills most of the width.
        EXPECT_GT(e.maxX - e.minX, 220 * 0.8f);
    }
}

TEST(UiPainter, PaintsOnlyWhatCanBeSeen) {
    OverlayPainter painter;
    TestWorld world;
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    Image* panel = UiFactory::CreatePanel(canvas->object(), "Panel", Color::White());
    EXPECT_GT(PaintOnly(world, painter).vertices, 0);
    panel->color.a = 0;
    EXPECT_EQ(PaintOnly(world, painter).vertices, 0);
    panel->color.a = 1;
    panel->object().SetActive(false);
    EXPECT_EQ(PaintOnly(world, painter).vertices, 0);
    // A partly filled bar covers only its part.
    panel->object().SetActive(true);
    RectTransform::Of(panel->object()).SetAnchored(Anchor::BottomLeft, {0, 0}, {400, 40});
    canvas->scaleWithScreenSize = false;
    panel->fillAmount = 0.25f;
    Extent e = PaintOnly(world, painter);
    EXPECT_NEAR(e.maxX - e.minX, 100, 3.0f);  // give or take its rim
}

TEST(UiPainter, WorldCanvasesGetTheirOwnLayer) {
    OverlayPainter painter;
    TestWorld world;
    UiFactory::CreateCanvas("HUD");
    Canvas* tag = UiFactory::CreateWorldCanvas("Price Tag", {200, 50}, nullptr, 0.01f);
    tag->transform().localPosition = {1, 2, 3};
    UiFactory::CreateLabel(tag->object(), "Price", "120 coins", 30);
    world.Step();
    RenderList list;
    painter.Paint(list, kScreen);
    ASSERT_EQ(painter.WorldLayers().size(), 1u);
    const auto& layer = painter.WorldLayers()[0];
    ASSERT_NE(layer.list, nullptr);
    EXPECT_GT(layer.list->VtxBuffer.Size, 0);
    // Canvas pixels land on the canvas plane: its own surface point (0, 0) is its position, and draw-list y
    // runs down the surface.
    Vec3 origin = layer.canvasToWorld.MultiplyPoint({0, 0, 0});
    EXPECT_NEAR((origin - tag->SurfaceToWorld({0, 0})).Length(), 0, 1e-5f);
    Vec3 below = layer.canvasToWorld.MultiplyPoint({0, 10, 0});
    EXPECT_NEAR((below - tag->SurfaceToWorld({0, -10})).Length(), 0, 1e-5f);
    EXPECT_EQ(Painted(painter).vertices, 0);  // nothing on the screen layer
}

// Seen from behind a board shows its back: its writing is not painted at all, never mirrored.
TEST(UiPainter, AWorldCanvasSeenFromBehindIsNotPainted) {
    OverlayPainter painter;
    TestWorld world;
    Canvas* board = UiFactory::CreateWorldCanvas("Board", {200, 50}, nullptr, 0.01f);
    board->transform().localPosition = {0, 2, 0};
    UiFactory::CreateLabel(board->object(), "Writing", "OPEN", 30);
    world.Step();
    // Unturned, its writing reads the right way round from the -z side (a camera there looking along +z sees
    // the surface's x to its right and y up).
    const Vec3 centre = board->SurfaceToWorld({100, 25});
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "in front" : "behind");
        RenderList list;
        list.hasCamera = true;
        list.cameraPosition = centre + Vec3{0, 0, -3 * side};
        painter.Paint(list, kScreen);
        EXPECT_EQ(painter.WorldLayers().size(), side > 0 ? 1u : 0u);
    }
}
