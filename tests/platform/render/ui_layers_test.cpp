// Trimming the screen interface before painting: what an opaque card hides is dropped, what shows around or
// through it stays, and two dims stacked directly on one another become one that looks the same.
#include <gtest/gtest.h>

#include "platform/render/ui_layers.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

using namespace fw;

namespace {

Image* Card(Object& parent, const std::string& name, Rect r, Color c, const char* sprite = UiSprites::kPanel) {
    Image* img = UiFactory::CreateImage(parent, name, sprite, c);
    RectTransform::Of(img->object()).SetAnchored(Anchor::BottomLeft, {r.x, r.y}, {r.width, r.height});
    return img;
}

std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.graphic->object().name);
    return out;
}

}  // namespace

TEST(UiLayers, AnOpaqueCardHidesWhatIsWhollyUnderItAndNothingElse) {
    TestWorld world;
    Canvas* canvas = UiFactory::CreateCanvas("Menu");
    canvas->scaleWithScreenSize = false;
    Object& root = canvas->object();
    Card(root, "Under", {300, 200, 400, 200}, Color::Rgb(200, 60, 60));
    Card(root, "PeeksOut", {180, 200, 400, 200}, Color::Rgb(60, 200, 60));
    Card(root, "SeeThrough", {300, 200, 400, 200}, Color(1, 1, 1, 0.5f));
    Card(root, "Cover", {200, 100, 700, 400}, Color::Rgb(250, 250, 250));
    Card(root, "OnTop", {300, 200, 100, 50}, Color::Rgb(20, 20, 20));
    // A see-through cover and a picture hide nothing.
    Card(root, "Ghost", {0, 0, 1280, 720}, Color(0, 0, 0, 0.5f));
    Card(root, "Photo", {0, 0, 1280, 720}, Color::White(), "pictures/demo/board.png");
    world.Step();
    auto names = Names(VisibleScreenLayers(UiSystem::Current()->BuildDrawList()));
    EXPECT_EQ(names, (std::vector<std::string>{"PeeksOut", "Cover", "OnTop", "Ghost", "Photo"}));
}

TEST(UiLayers, StackedDimsBecomeOneThatBlendsTheSame) {
    TestWorld world;
    Canvas* canvas = UiFactory::CreateCanvas("Menu");
    Image* first = UiFactory::CreatePanel(canvas->object(), "Dim", Color(0, 0, 0.2f, 0.6f));
    Image* second = UiFactory::CreatePanel(canvas->object(), "ConsentForm", Color(0.1f, 0, 0, 0.7f));
    Card(canvas->object(), "Card", {100, 100, 200, 100}, Color::Rgb(250, 250, 250));
    world.Step();
    auto items = VisibleScreenLayers(UiSystem::Current()->BuildDrawList());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].graphic->object().name, "Card");

    // Blended over any background, the one dim gives what the two gave.
    const Color merged = items[0].color;
    const Color a = first->color, b = second->color;
    for (Color bg : {Color::Rgb(255, 255, 255), Color::Rgb(30, 140, 90)}) {
        auto over = [](Color src, Color dst) {
            return Color{src.r * src.a + dst.r * (1 - src.a), src.g * src.a + dst.g * (1 - src.a),
                         src.b * src.a + dst.b * (1 - src.a), 1};
        };
        Color twice = over(b, over(a, bg)), once = over(merged, bg);
        EXPECT_NEAR(twice.r, once.r, 1e-5f);
        EXPECT_NEAR(twice.g, once.g, 1e-5f);
        EXPECT_NEAR(twice.b, once.b, 1e-5f);
    }
}

TEST(UiLayers, FlatTintsOverTheWholeScreenFoldIntoWhatTheyCoverAndLookTheSame) {
    TestWorld world(TestWorld::Options{.screenSize = {1280, 720}});
    Canvas* canvas = UiFactory::CreateCanvas("Menu");
    canvas->scaleWithScreenSize = false;
    // A strip of the playing view, a panel's dim and card, and a notice's dim and card over all of it.
    Card(canvas->object(), "Strip", {0, 0, 1280, 60}, Color(0.9f, 0.2f, 0.2f, 0.8f));
    Image* dim = UiFactory::CreatePanel(canvas->object(), "Dim", Color(0, 0, 0, 0.6f));
    Card(canvas->object(), "Card", {100, 100, 200, 100}, Color::Rgb(250, 250, 250));
    UiFactory::CreatePanel(canvas->object(), "Notice Dim", Color(0.1f, 0.1f, 0.3f, 0.5f));
    Card(canvas->object(), "Notice", {500, 300, 200, 100}, Color(0.2f, 0.8f, 0.2f, 0.9f));
    world.Step();
    auto layers = VisibleScreenLayers(UiSystem::Current()->BuildDrawList());
    ASSERT_EQ(layers.size(), 5u);
    const Color dimColour = layers[1].color, noticeDim = layers[3].color;
    std::vector<Color> tints;
    const Color scene = FoldScreenDims(layers, {1280, 720}, tints);
    ASSERT_EQ(layers.size(), 3u);
    ASSERT_EQ(tints.size(), 3u);
    EXPECT_EQ(layers[0].graphic->object().name, "Strip");
    EXPECT_EQ(layers[1].graphic->object().name, "Card");
    EXPECT_EQ(layers[2].graphic->object().name, "Notice");
    EXPECT_FLOAT_EQ(tints[2].a, 0);
    EXPECT_FLOAT_EQ(tints[1].a, noticeDim.a);
    EXPECT_FLOAT_EQ(tints[0].a, scene.a);

    // What blending everything in order gives, the folded layers give: each mixed towards its tint, over a
    // background mixed towards the scene's.
    auto over = [](Color src, Color dst) {
        return Color{src.r * src.a + dst.r * (1 - src.a), src.g * src.a + dst.g * (1 - src.a),
                     src.b * src.a + dst.b * (1 - src.a), 1};
    };
    auto mix = [](Color c, Color t) { return Color{Color::Lerp(c, t.WithAlpha(1), t.a).WithAlpha(c.a)}; };
    const Color strip = layers[0].color, card = layers[1].color;
    for (Color bg : {Color::Rgb(255, 255, 255), Color::Rgb(30, 140, 90)}) {
        SCOPED_TRACE(bg.r);
        const Color blended = over(noticeDim, over(card, over(dimColour, over(strip, bg))));
        const Color folded = over(mix(card, tints[1]), over(mix(strip, tints[0]), mix(bg.WithAlpha(1), scene)));
        EXPECT_NEAR(blended.r, folded.r, 1e-5f);
        EXPECT_NEAR(blended.g, folded.g, 1e-5f);
        EXPECT_NEAR(blended.b, folded.b, 1e-5f);
    }

    // A dim that leaves a strip free is no screen-wide tint: it stays a layer, and so does what it covers.
    RectTransform::Of(dim->object()).SetStretch({.bottom = 40});
    world.Step();
    layers = VisibleScreenLayers(UiSystem::Current()->BuildDrawList());
    FoldScreenDims(layers, {1280, 720}, tints);
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[1].graphic->object().name, "Dim");
    EXPECT_FLOAT_EQ(tints[0].a, noticeDim.a);
}
