// The real renderer on a real GL context (an X display, or SDL's offscreen driver where Mesa has EGL): a
// scene of primitives and an interface panel drawn to a PNG, faces lit from the right side, outlines and
// screen-edge arrows where they belong, clicks landing on the button where it is drawn, and the GLES 3
// variant of the shaders. Without any display the tests skip and say why (CI runs them under xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/offscreen_indicator.h"
#include "platform/render/outline.h"
#include "platform/render/sun_light.h"
#include "platform/testing/test_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"
#include "platform/window/window.h"
#include "support/gl_test_screen.h"
#include "support/picture_folder.h"
#include "platform/render/picture_quad.h"

using namespace fw;

namespace {

constexpr int kWidth = 800, kHeight = 450;

using Shot = gltest::Picture;
using gltest::Rgb;

// A hidden window with a GL context and a renderer, or the reason there can be none.
class Gpu : public gltest::GpuScreen {
public:
    explicit Gpu(TestWorld& world, bool gles = false) : GpuScreen(world, kWidth, kHeight, gles) {}
};

#define REQUIRE_GPU(gpu)                                            \
    do {                                                            \
        if (!(gpu).unavailable.empty()) GTEST_SKIP() << (gpu).unavailable; \
    } while (0)

MeshRenderer* Shape(const std::string& name, PrimitiveType type, Vec3 at, Vec3 size, Color colour) {
    Object* o = CreateObject(name);
    o->transform.localPosition = at;
    o->transform.localScale = size;
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = type;
    r->color = colour;
    return r;
}

Camera* LookFrom(Vec3 at, Vec3 target) {
    Object* o = CreateObject("Camera");
    o->transform.localPosition = at;
    o->transform.LookAt(target);
    auto* c = o->AddComponent<Camera>();
    c->backgroundColor = Color::Rgb(120, 160, 220);
    return c;
}

void Sun(Vec3 shining) {
    Object* o = CreateObject("Sun");
    o->transform.SetForward(shining);
    o->AddComponent<SunLight>();
}

// The centre of a widget on screen.
Rect ScreenRectOf(Object& o) { return RectTransform::Of(o).ScreenRect(); }

}  // namespace

TEST(RenderSmoke, DrawsAScenePanelAndButtonWhereTheyAreClicked) {
    TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
    Gpu gpu(world);
    REQUIRE_GPU(gpu);
    LookFrom({0, 4, -9}, {0, 1, 0});
    Sun({0.3f, -0.8f, 0.5f});
    Shape("Ground", PrimitiveType::Plane, {0, 0, 0}, {40, 1, 40}, Color::Rgb(100, 140, 80));
    Shape("Box", PrimitiveType::Box, {-3, 0.5f, 0}, {1, 1, 1}, Color::Rgb(200, 40, 40));
    Shape("Ball", PrimitiveType::Sphere, {-1.5f, 0.5f, 0}, {1, 1, 1}, Color::Rgb(40, 90, 200));
    Shape("Drum", PrimitiveType::Cylinder, {0, 0.5f, 0}, {1, 1, 1}, Color::Rgb(40, 160, 60));
    Shape("Person", PrimitiveType::Capsule, {1.5f, 0.9f, 0}, {0.5f, 1.8f, 0.5f}, Color::Rgb(220, 200, 40));
    Shape("Cone", PrimitiveType::Cone, {3, 0.5f, 0}, {1, 1, 1}, Color::Rgb(250, 120, 20));

    Canvas* hud = UiFactory::CreateCanvas("HUD");
    hud->scaleWithScreenSize = false;
    Image* panel = UiFactory::CreatePanel(hud->object(), "Panel", Color::Rgb(245, 245, 240));
    panel->sprite = UiSprites::kPanel;
    RectTransform::Of(panel->object()).SetAnchored(Anchor::TopLeft, {20, 20}, {360, 190});
    Label* title = UiFactory::CreateLabel(panel->object(), "Title", "Ferrowind Garage", 32, TextAlignment::MiddleLeft);
    title->color = Color::Rgb(20, 20, 30);
    RectTransform::Of(title->object()).SetAnchored(Anchor::TopLeft, {16, 12}, {330, 50});
    Button* button = UiFactory::CreateButton(panel->object(), "Open Button", "Open", {180, 60});
    RectTransform::Of(button->object()).SetAnchored(Anchor::BottomLeft, {16, 16}, {180, 60});
    button->GetComponent<Image>()->color = Color::Rgb(255, 140, 0);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    world.Step();

    Shot pic = gpu.Draw();
    ASSERT_EQ(pic.width, kWidth);
    ASSERT_EQ(pic.height, kHeight);

    // The PNG is written and is a PNG.
    auto file = world.dataFolder() / "smoke.png";
    ASSERT_TRUE(gpu.renderer->SaveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(file), 10000u);

    // Not one colour: sky, ground, every shape's colour, the panel.
    std::set<Rgb> colours;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) colours.insert(pic.At(float(x), float(y)));
    EXPECT_GT(colours.size(), 200u);
    for (const char* name : {"Box", "Ball", "Drum", "Person", "Cone"}) {
        SCOPED_TRACE(name);
        Object* o = Engine::Current().FindObject(name);
        Vec3 s = Camera::Main()->WorldToScreenPoint(o->transform.Position());
        Color c = o->GetComponent<MeshRenderer>()->color;
        Rgb seen = pic.At(s.x, s.y);
        // Its own hue, lit: the strongest channel of the colour is the strongest on screen.
        int want = c.r >= c.g && c.r >= c.b ? 0 : (c.g >= c.b ? 1 : 2);
        int got = seen.r >= seen.g && seen.r >= seen.b ? 0 : (seen.g >= seen.b ? 1 : 2);
        EXPECT_EQ(got, want) << seen.r << "," << seen.g << "," << seen.b;
    }

    // The label's text shows against the panel; the panel around it is the panel's colour.
    Rect titleRect = ScreenRectOf(title->object());
    Rgb panelColour = pic.At(ScreenRectOf(panel->object()).x + 300, ScreenRectOf(panel->object()).y + 100);
    EXPECT_LT(panelColour.Distance({245, 245, 240}), 12);
    int area = int(titleRect.width * titleRect.height);
    int ink = area - pic.Count(titleRect, panelColour, 30);
    EXPECT_GT(ink, area / 25);       // letters
    EXPECT_LT(ink, area / 2);        // not a solid block

    // The button is drawn where the interface says it is, and a click there reaches it.
    Rect br = ScreenRectOf(button->object());
    EXPECT_LT(pic.At(br.x + 12, br.Center().y).Distance({255, 140, 0}), 60);
    Input::SetMousePosition(br.Center());
    Input::PressMouse(0);
    world.Step();
    Input::ReleaseMouse(0);
    world.Step();
    EXPECT_EQ(clicks, 1);
    // And a click beside it does not.
    Input::SetMousePosition({br.x + br.width + 40, br.Center().y});
    Input::PressMouse(0);
    world.Step();
    Input::ReleaseMouse(0);
    world.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(RenderSmoke, FacesTowardsTheSunAreLitAndBackFacesHidden) {
    TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
    Gpu gpu(world);
    REQUIRE_GPU(gpu);
    Sun({0, -1, 0.0001f});  // straight down
    Shape("Block", PrimitiveType::Box, {0, 0, 0}, {4, 4, 4}, Color::White());
    Camera* cam = LookFrom({0, 8, 0.01f}, {0, 0, 0});
    world.Step();
    // From above the top face is seen, and it faces the sun.
    int top = gpu.Draw().At(kWidth / 2, kHeight / 2).Brightness();
    // From below the bottom face is seen, away from the sun.
    cam->transform().localPosition = {0, -8, 0.01f};
    cam->transform().LookAt({0, 0, 0});
    world.Step();
    int bottom = gpu.Draw().At(kWidth / 2, kHeight / 2).Brightness();
    EXPECT_GT(top, 200);
    EXPECT_LT(bottom, top - 60);
    // From inside the box nothing of it is drawn: only its back faces face the camera.
    cam->transform().localPosition = {0, 0, 0};
    cam->transform().LookAt({0, 0, 5});
    world.Step();
    EXPECT_LT(gpu.Draw().At(kWidth / 2, kHeight / 2).Distance({120, 160, 220}), 10);
}

TEST(RenderSmoke, OutlinesAndEdgeArrowsShowWhereTheyShould) {
    TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
    Gpu gpu(world);
    REQUIRE_GPU(gpu);
    LookFrom({0, 0, -6}, {0, 0, 0});
    MeshRenderer* box = Shape("Crate", PrimitiveType::Box, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, Color::Rgb(90, 90, 90));
    auto* outline = box->object().AddComponent<Outline>();
    outline->color = Color::Rgb(255, 0, 255);
    outline->width = 5;
    Object* marker = CreateObject("Far Right");
    marker->transform.localPosition = {40, 0, 1};
    auto* arrow = CreateObject("HUD")->AddComponent<OffscreenIndicator>();
    arrow->target = marker;
    arrow->color = Color::Rgb(0, 255, 255);
    world.Step();
    Shot on = gpu.Draw();
    const Rgb magenta{255, 0, 255}, cyan{0, 255, 255};
    Rect whole{0, 0, kWidth, kHeight};
    int rim = on.Count(whole, magenta, 40);
    EXPECT_GT(rim, 400);
    // The rim is around the crate, not over it.
    Vec3 c = Camera::Main()->WorldToScreenPoint({0, 0, 0});
    EXPECT_EQ(on.Count({c.x - 20, c.y - 20, 40, 40}, magenta, 40), 0);
    // The arrow sits at the right edge.
    EXPECT_GT(on.Count({kWidth - 120.0f, 0, 120, kHeight}, cyan, 40), 100);
    EXPECT_EQ(on.Count({0, 0, kWidth - 120.0f, kHeight}, cyan, 40), 0);

    outline->SetEnabled(false);
    marker->transform.localPosition = {0, 0, 3};  // now in view: no arrow
    world.Step();
    Shot off = gpu.Draw();
    EXPECT_EQ(off.Count(whole, magenta, 40), 0);
    EXPECT_EQ(off.Count(whole, cyan, 40), 0);
}

TEST(RenderSmoke, AScreenshotThatCannotBeWrittenIsReportedNotFatal) {
    TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
    Gpu gpu(world);
    REQUIRE_GPU(gpu);
    // Nothing drawn yet: nothing to write.
    EXPECT_FALSE(gpu.renderer->SaveScreenshot(world.dataFolder() / "early.png"));
    LookFrom({0, 0, -5}, {0, 0, 0});
    world.Step();
    gpu.Draw();
    auto bad = world.dataFolder() / "no such folder" / "shot.png";
    EXPECT_FALSE(gpu.renderer->SaveScreenshot(bad));
    EXPECT_TRUE(Log::Contains("Screenshot: cannot write '" + bad.string() +
                                  "' (check that the folder exists and is writable)",
                              LogLevel::Error));
    EXPECT_TRUE(gpu.renderer->SaveScreenshot(world.dataFolder() / "shot.png"));
}

TEST(RenderSmoke, TheGlesShadersDrawTheSame) {
    TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
    Gpu gpu(world, /*gles=*/true);
    REQUIRE_GPU(gpu);
    ASSERT_TRUE(gpu.window.IsGles());
    LookFrom({0, 1, -5}, {0, 0, 0});
    Shape("Ball", PrimitiveType::Sphere, {0, 0, 0}, {2, 2, 2}, Color::Rgb(220, 40, 40));
    Canvas* hud = UiFactory::CreateCanvas("HUD");
    hud->scaleWithScreenSize = false;
    Label* l = UiFactory::CreateLabel(hud->object(), "Title", "GLES", 40, TextAlignment::MiddleCenter);
    l->color = Color::Black();
    RectTransform::Of(l->object()).SetAnchored(Anchor::TopLeft, {10, 10}, {200, 60});
    world.Step();
    Shot p = gpu.Draw();
    Rgb centre = p.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, centre.g + 60);
    EXPECT_GT(p.Count(ScreenRectOf(l->object()), {0, 0, 0}, 90), 100);
}

TEST(RenderSmoke, PicturesShowOnQuadsDecalsAndImagesAndTheirTexturesGoWithThem) {
    pictest::PictureFolder folder;
    folder.Write("pictures/green.png", 16, 16, 30, 200, 60);
    folder.Write("pictures/blue.png", 16, 16, 40, 60, 220);
    for (bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "GLES 3" : "GL 3.3");
        TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
        Gpu gpu(world, gles);
        REQUIRE_GPU(gpu);
        Camera* cam = LookFrom({0, 1, -5}, {0, 1, 0});
        // A grey board with a blue decal on its front face, exactly where the face is.
        Shape("Board", PrimitiveType::Box, {-1.5f, 1, 0}, {1.4f, 1.4f, 0.1f}, Color::Rgb(128, 128, 128));
        Object* decal = CreateObject("Decal");
        decal->transform.localPosition = {-1.5f, 1, -0.05f};
        auto* sticker = decal->AddComponent<PictureQuad>();
        sticker->picture = "pictures/blue.png";
        sticker->decal = true;
        Object* sign = CreateObject("Sign");
        sign->transform.localPosition = {1.5f, 1, 0};
        sign->transform.localScale = {1.2f, 1.2f, 1};
        sign->AddComponent<PictureQuad>()->picture = "pictures/green.png";

        Canvas* hud = UiFactory::CreateCanvas("HUD");
        hud->scaleWithScreenSize = false;
        Image* icon = UiFactory::CreateImage(hud->object(), "Icon", "pictures/blue.png", Color::White());
        RectTransform::Of(icon->object()).SetAnchored(Anchor::TopLeft, {20, 20}, {80, 80});
        Image* missing = UiFactory::CreateImage(hud->object(), "Missing", "pictures/missing.png", Color::White());
        RectTransform::Of(missing->object()).SetAnchored(Anchor::TopLeft, {120, 20}, {80, 80});
        world.Step();

        Shot p = gpu.Draw();
        auto at = [&](Vec3 world) {
            Vec3 s = cam->WorldToScreenPoint(world);
            return p.At(s.x, s.y);
        };
        EXPECT_LE(at({1.5f, 1, 0}).Distance({30, 200, 60}), 12);
        // The decal wins against the face it lies on, all over.
        EXPECT_LE(at({-1.5f, 1, -0.05f}).Distance({40, 60, 220}), 12);
        EXPECT_LE(at({-1.5f + 0.35f, 1 - 0.35f, -0.05f}).Distance({40, 60, 220}), 12);
        Rect r = ScreenRectOf(icon->object());
        EXPECT_GT(p.Count({r.x + 8, r.y + 8, r.width - 16, r.height - 16}, {40, 60, 220}, 12), 3000);
        Rect m = ScreenRectOf(missing->object());
        EXPECT_GT(p.Count(m, {255, 0, 255}, 12), 2000);
        EXPECT_GT(p.Count(m, {0, 0, 0}, 12), 2000);
        EXPECT_EQ(gpu.renderer->Stats().textures, 3);

        // Faded out, the decal shows the board again; gone, its picture's texture goes too once nothing
        // else holds it (the icon still holds the blue one).
        sticker->tint.a = 0;
        Destroy(sign);
        world.Step();
        p = gpu.Draw();
        Rgb board = at({-1.5f, 1, -0.05f});
        EXPECT_LT(std::abs(board.b - board.r), 30) << board.r << "," << board.g << "," << board.b;  // grey
        EXPECT_EQ(gpu.renderer->Stats().textures, 2);
        Destroy(&icon->object());
        Destroy(decal);
        world.Step();
        gpu.Draw();
        EXPECT_EQ(gpu.renderer->Stats().textures, 1);
    }
}

TEST(RenderSmoke, AScreenWideDimLooksAsIfBlendedOverTheScene) {
    TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
    Gpu gpu(world);
    REQUIRE_GPU(gpu);
    LookFrom({0, 3, -8}, {0, 1, 0});
    Sun({0.3f, -0.8f, 0.5f});
    Shape("Ground", PrimitiveType::Plane, {0, 0, 0}, {40, 1, 40}, Color::Rgb(100, 140, 80));
    Shape("Box", PrimitiveType::Box, {-1, 0.5f, 0}, {1, 1, 1}, Color::Rgb(200, 40, 40));
    Shape("Glass", PrimitiveType::Box, {1, 0.5f, 0}, {1, 1, 1}, Color{0.2f, 0.4f, 0.9f, 0.5f});
    // A translucent strip of the playing view, under the dim: dimmed like the scene.
    Canvas* hud = UiFactory::CreateCanvas("HUD");
    Image* strip = UiFactory::CreateImage(hud->object(), "Strip", {}, Color{0.9f, 0.8f, 0.1f, 0.8f});
    RectTransform::Of(strip->object()).SetAnchored(Anchor::BottomLeft, {20, 20}, {kWidth / 2.0f, 90});
    world.Step();
    Shot clear = gpu.Draw();
    const Color dim{0.1f, 0.05f, 0.2f, 0.7f};
    UiFactory::CreatePanel(hud->object(), "Dim", dim);
    world.Step();
    Shot dimmed = gpu.Draw();
    // The strip is there to be dimmed.
    const Rgb stripPixel = clear.At(60, 60);
    EXPECT_TRUE(stripPixel.r > 150 && stripPixel.g > 130 && stripPixel.b < 90)
        << stripPixel.r << "," << stripPixel.g << "," << stripPixel.b;
    int checked = 0;
    for (int y = 10; y < kHeight; y += 37)
        for (int x = 10; x < kWidth; x += 41) {
            Rgb a = clear.At(float(x), float(y)), b = dimmed.At(float(x), float(y));
            auto mix = [&](int v, float c) { return int(std::lround(v * (1 - dim.a) + c * 255 * dim.a)); };
            Rgb want{mix(a.r, dim.r), mix(a.g, dim.g), mix(a.b, dim.b)};
            EXPECT_LE(b.Distance(want), 6) << "at " << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 100);
}

TEST(RenderSmoke, TheSceneIsDrawnEverywhereAnOpaqueCardDoesNotCover) {
    TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
    Gpu gpu(world);
    REQUIRE_GPU(gpu);
    // A red wall fills the view; an opaque card stands near the top left, off both middles.
    LookFrom({0, 1, -4}, {0, 1, 0});
    Sun({0.3f, -0.8f, 0.5f});
    Shape("Wall", PrimitiveType::Box, {0, 1, 2}, {40, 40, 1}, Color::Rgb(200, 40, 40));
    Canvas* hud = UiFactory::CreateCanvas("HUD");
    hud->scaleWithScreenSize = false;
    Image* card = UiFactory::CreatePanel(hud->object(), "Card", Color::Rgb(40, 60, 220));
    RectTransform::Of(card->object()).SetAnchored(Anchor::TopLeft, {40, 30}, {300, 150});
    world.Step();
    Shot pic = gpu.Draw();
    const Rect r = ScreenRectOf(card->object());
    EXPECT_LT(pic.At(r.Center().x, r.Center().y).Distance({40, 60, 220}), 12);
    // Just outside each edge, and where the card would stand mirrored top to bottom, the wall shows.
    const Vec2 outside[] = {{r.x - 4, r.Center().y},     {r.x + r.width + 4, r.Center().y},
                            {r.Center().x, r.y - 4},     {r.Center().x, r.y + r.height + 4},
                            {r.Center().x, kHeight - r.Center().y}};
    for (Vec2 p : outside) {
        Rgb seen = pic.At(p.x, p.y);
        EXPECT_TRUE(seen.r > 100 && seen.g < 60 && seen.b < 60) << "at " << p.x << "," << p.y << ": " << seen.r << "," << seen.g << "," << seen.b;
    }
}

TEST(RenderSmoke, ADecalSeenAtAGrazingAngleStaysInFrontOfItsSurface) {
    pictest::PictureFolder folder;
    folder.Write("pictures/blue.png", 16, 16, 40, 60, 220);
    TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
    Gpu gpu(world);
    REQUIRE_GPU(gpu);
    Camera* cam = LookFrom({0, 1.5f, -10}, {0, 0, 8});
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 2000;
    Shape("Floor", PrimitiveType::Box, {0, -0.5f, 0}, {60, 1, 60}, Color::Rgb(128, 128, 128));
    Object* decal = CreateObject("Decal");
    decal->transform.localPosition = {0, 0, 8};
    decal->transform.localRotation = Quat::Euler(90, 0, 0);
    decal->transform.localScale = {6, 6, 1};
    auto* sticker = decal->AddComponent<PictureQuad>();
    sticker->picture = "pictures/blue.png";
    sticker->decal = true;
    world.Step();
    Shot p = gpu.Draw();
    // Inside the decal's outline on screen, every pixel shows the picture, none the floor.
    Vec3 a = cam->WorldToScreenPoint({-2.5f, 0, 5.5f}), b = cam->WorldToScreenPoint({2.5f, 0, 10.5f});
    Rect r{std::min(a.x, b.x) + 1, std::min(a.y, b.y) + 1, std::fabs(b.x - a.x) - 2, std::fabs(b.y - a.y) - 2};
    ASSERT_GT(r.width * r.height, 200.0f);
    int blue = p.Count(r, {40, 60, 220}, 20);
    EXPECT_GE(blue, int(r.width * r.height * 0.98f)) << blue << " of " << r.width * r.height;
}

// Under a full-screen card the 3D view is kept aside and drawn again only where something moved: the
// picture is the same as drawing it whole, a frame where nothing moved draws none of it, and a box that
// moved is redrawn where it was and where it is, not everywhere.
class KeptView : public testing::TestWithParam<bool> {};

TEST_P(KeptView, UnderAFullScreenCardOnlyWhatMovedIsDrawnAgainAndThePictureIsTheSame) {
    TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
    Gpu gpu(world, /*gles=*/GetParam());
    REQUIRE_GPU(gpu);
    LookFrom({0, 3, -8}, {0, 1, 0});
    Sun({0.3f, -0.8f, 0.5f});
    Shape("Ground", PrimitiveType::Plane, {0, 0, 0}, {40, 1, 40}, Color::Rgb(100, 140, 80));
    MeshRenderer* box = Shape("Box", PrimitiveType::Box, {-3, 0.5f, 0}, {1, 1, 1}, Color::Rgb(200, 40, 40));
    Shape("Glass", PrimitiveType::Box, {3, 0.5f, 0}, {1, 1, 1}, Color{0.2f, 0.4f, 0.9f, 0.5f});
    Canvas* hud = UiFactory::CreateCanvas("HUD");
    hud->scaleWithScreenSize = false;
    UiFactory::CreatePanel(hud->object(), "Dim", Color{0, 0, 0, 0.5f});
    Image* card = UiFactory::CreatePanel(hud->object(), "Card", Color::Rgb(240, 236, 226));
    RectTransform::Of(card->object()).SetCentered({360, 200});
    const int view = kWidth * kHeight;
    // The first frame under the card draws it whole as always, the next one whole into the kept view.
    for (int i = 0; i < 2; ++i) {
        world.Step();
        gpu.Draw();
        EXPECT_EQ(gpu.renderer->Stats().viewPixelsDrawn, view);
    }
    world.Step();
    Shot still = gpu.Draw();
    EXPECT_EQ(gpu.renderer->Stats().viewPixelsDrawn, 0);
    EXPECT_EQ(gpu.renderer->Stats().composedPixels, 0);

    box->object().transform.localPosition = {-3.4f, 0.5f, 0};
    world.Step();
    Shot kept = gpu.Draw();
    const int redrawn = gpu.renderer->Stats().viewPixelsDrawn;
    EXPECT_GT(redrawn, 0);
    EXPECT_LT(redrawn, view / 10);
    EXPECT_EQ(gpu.renderer->Stats().composedPixels, redrawn);
    gpu.renderer->SetKeepStillView(false);
    Shot whole = gpu.Draw();
    EXPECT_EQ(gpu.renderer->Stats().viewPixelsDrawn, view);
    ASSERT_EQ(kept.rgba.size(), whole.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < kept.rgba.size(); ++i) differ += kept.rgba[i] != whole.rgba[i];
    EXPECT_EQ(differ, 0u);
    EXPECT_NE(still.rgba, kept.rgba);  // the move shows

    // A change of the interface alone composes the whole window again over the kept view.
    gpu.renderer->SetKeepStillView(true);
    gpu.Draw();
    gpu.Draw();
    Label* note = UiFactory::CreateLabel(card->object(), "Note", "12:00", 24);
    world.Step();
    Shot told = gpu.Draw();
    EXPECT_EQ(gpu.renderer->Stats().viewPixelsDrawn, 0);
    EXPECT_EQ(gpu.renderer->Stats().composedPixels, view);
    note->text = "11:59";
    world.Step();
    Shot later = gpu.Draw();
    EXPECT_NE(told.rgba, later.rgba);
    gpu.renderer->SetKeepStillView(false);
    EXPECT_EQ(gpu.Draw().rgba, later.rgba);

    // Moving the card draws the whole view again.
    gpu.renderer->SetKeepStillView(true);
    gpu.Draw();
    gpu.Draw();
    world.Step();
    gpu.Draw();
    EXPECT_EQ(gpu.renderer->Stats().viewPixelsDrawn, 0);
    RectTransform::Of(card->object()).SetCentered({380, 200});
    world.Step();
    gpu.Draw();
    EXPECT_EQ(gpu.renderer->Stats().viewPixelsDrawn, view);
}

INSTANTIATE_TEST_SUITE_P(RenderSmoke, KeptView, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Gles" : "Gl"; });
