// Pictures read from PNG files without a GPU: the pixels of a good file, the checker and one log line for a
// missing or broken one, a cache that frees a picture when its last holder goes, interface images and
// picture quads that name them, and the render list that groups them for drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/render/picture.h"
#include "platform/render/picture_quad.h"
#include "platform/render/render_list.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "support/picture_folder.h"

using namespace fw;
using fw::pictest::PictureFolder;

namespace {

int WarningsAbout(const std::string& path) {
    int n = 0;
    for (const LogLine& l : Log::Captured())
        n += l.level == LogLevel::Warning && l.text.find("'" + path + "'") != std::string::npos;
    return n;
}

}  // namespace

TEST(Picture, APngFileIsReadWithItsSizeAndPixels) {
    PictureFolder folder;
    folder.Write("pictures/tag.png", 6, 4, 10, 120, 200);
    PictureRef p = PictureCache::Load("pictures/tag.png");
    EXPECT_FALSE(p->placeholder);
    EXPECT_EQ(p->width, 6);
    EXPECT_EQ(p->height, 4);
    EXPECT_EQ(p->PixelAt(0, 0), 0xFFFFFFFFu);  // the top row comes first
    EXPECT_EQ(p->PixelAt(5, 3), 0x0A78C8FFu);

    struct Case {
        const char* sprite;
        bool picture;
    };
    for (Case c : {Case{"pictures/shop/patch.png", true}, Case{"Panel", false}, Case{"", false},
                   Case{".png", false}, Case{"pictures/a.png.txt", false}})
        EXPECT_EQ(PictureCache::IsPicturePath(c.sprite), c.picture) << c.sprite;
}

TEST(Picture, AMissingOrBrokenFileShowsTheCheckerAndIsReportedOnce) {
    PictureFolder folder;
    folder.WriteBytes("pictures/broken.png", "\x89PNG\r\n\x1a\nnot really a picture");
    folder.WriteBytes("pictures/empty.png", "");
    Log::StartCapture();
    std::filesystem::create_directories(PictureCache::Root() + "/pictures/folder.png");
    for (const char* path : {"pictures/never_there.png", "pictures/broken.png", "pictures/empty.png",
                             "pictures/folder.png"}) {
        SCOPED_TRACE(path);
        for (int round = 0; round < 2; ++round) {
            // Asked for again after the first was let go: still the checker, but no second log line.
            PictureRef p = PictureCache::Load(path);
            ASSERT_TRUE(p->placeholder);
            EXPECT_EQ(p->width, 8);
            EXPECT_EQ(p->PixelAt(0, 0), 0xFF00FFFFu);  // magenta
            EXPECT_EQ(p->PixelAt(2, 0), 0x000000FFu);  // black
            EXPECT_EQ(p->PixelAt(2, 2), 0xFF00FFFFu);
        }
        EXPECT_EQ(WarningsAbout(path), 1);
    }
    Log::StopCapture();
}

TEST(Picture, TheCacheSharesAPictureAndFreesItWithItsLastHolder) {
    PictureFolder folder;
    folder.Write("pictures/logo.png", 4, 4, 200, 20, 20);
    PictureRef a = PictureCache::Load("pictures/logo.png");
    PictureRef b = PictureCache::Load("pictures/logo.png");
    EXPECT_EQ(a, b);
    const uint64_t serial = a->serial;
    a.reset();
    EXPECT_TRUE(PictureCache::IsLoaded("pictures/logo.png"));
    b.reset();
    EXPECT_FALSE(PictureCache::IsLoaded("pictures/logo.png"));
    // Read again from the file: a new picture, which the renderer uploads afresh.
    EXPECT_NE(PictureCache::Load("pictures/logo.png")->serial, serial);
}

TEST(Picture, ImagesAndQuadsHoldTheirPictureWhileTheyLive) {
    PictureFolder folder;
    folder.Write("pictures/icon.png", 4, 4, 20, 200, 20);
    folder.Write("pictures/sticker.png", 4, 4, 20, 20, 200);
    TestWorld world;
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    Image* icon = UiFactory::CreateImage(canvas->object(), "Icon", "pictures/icon.png", Color::White());
    Image* shape = UiFactory::CreateImage(canvas->object(), "Card", "Panel", Color::White());
    EXPECT_EQ(shape->ShownPicture(), nullptr);
    ASSERT_NE(icon->ShownPicture(), nullptr);
    EXPECT_EQ(icon->ShownPicture()->PixelAt(1, 1), 0x14C814FFu);

    Object* o = CreateObject("Sticker");
    auto* quad = o->AddComponent<PictureQuad>();
    quad->picture = "pictures/sticker.png";
    quad->decal = true;
    quad->tint.a = 0.4f;
    world.Step();
    EXPECT_EQ(quad->ShownPicture().path, "pictures/sticker.png");
    EXPECT_FLOAT_EQ(quad->ShownAlpha(), 0.4f);
    EXPECT_TRUE(quad->Visible());
    quad->tint.a = 0;
    EXPECT_FALSE(quad->Visible());

    // A changed sprite lets go of the old picture.
    icon->sprite = "pictures/sticker.png";
    EXPECT_EQ(icon->ShownPicture()->path, "pictures/sticker.png");
    EXPECT_FALSE(PictureCache::IsLoaded("pictures/icon.png"));

    Destroy(o);
    Destroy(&icon->object());
    world.Step();
    EXPECT_FALSE(PictureCache::IsLoaded("pictures/sticker.png"));
}

TEST(Picture, TheRenderListDrawsDecalsFirstGroupedByPictureAndSkipsFadedOnes) {
    PictureFolder folder;
    folder.Write("pictures/a.png", 2, 2, 255, 0, 0);
    folder.Write("pictures/b.png", 2, 2, 0, 255, 0);
    TestWorld world;
    Object* camera = CreateObject("Camera");
    camera->transform.localPosition = {0, 0, -5};
    camera->AddComponent<Camera>();
    struct Placed {
        const char* picture;
        bool decal;
        float alpha;
    };
    const Placed placed[] = {{"pictures/a.png", false, 1}, {"pictures/b.png", true, 1}, {"pictures/a.png", true, 0.5f},
                             {"pictures/b.png", false, 1}, {"pictures/a.png", true, 1}, {"pictures/b.png", false, 0}};
    float x = -2;
    for (const Placed& p : placed) {
        Object* o = CreateObject("Picture");
        o->transform.localPosition = {x += 0.6f, 0, 0};
        auto* q = o->AddComponent<PictureQuad>();
        q->picture = p.picture;
        q->decal = p.decal;
        q->tint.a = p.alpha;
    }
    // One given no picture yet shows nothing (and reads no file); one far behind the camera is not drawn either.
    CreateObject("No Picture")->AddComponent<PictureQuad>();
    CreateObject("Behind")->AddComponent<PictureQuad>()->picture = "pictures/a.png";
    Engine::Current().FindObject("Behind")->transform.localPosition = {0, 0, -50};
    world.Step();
    RenderList list;
    list.Gather({800, 450});
    ASSERT_EQ(list.pictures.size(), 5u);
    std::vector<std::pair<bool, std::string>> seen;
    for (const auto& p : list.pictures) seen.push_back({p.decal, p.picture->path});
    const std::vector<std::pair<bool, std::string>> want = {
        {true, "pictures/b.png"}, {true, "pictures/a.png"}, {true, "pictures/a.png"},
        {false, "pictures/a.png"}, {false, "pictures/b.png"}};
    // Decals first; within a kind each picture comes in one run (which run is first does not matter).
    EXPECT_EQ(std::count_if(seen.begin(), seen.begin() + 3, [](auto& s) { return s.first; }), 3);
    std::set<std::pair<bool, std::string>> finished;
    for (size_t i = 1; i < seen.size(); ++i)
        if (seen[i] != seen[i - 1]) {
            finished.insert(seen[i - 1]);
            EXPECT_FALSE(finished.count(seen[i])) << "the run of " << seen[i].second << " is split at " << i;
        }
    std::multiset<std::pair<bool, std::string>> a(seen.begin(), seen.end()), b(want.begin(), want.end());
    EXPECT_EQ(a, b);
}
