// The ad network's banners, full-screen ads and consent form are drawn by the real renderer above the game's
// own interface, and go away when closed. Without any display the test skips and says why (CI runs the
// suite under xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ad_test_support.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/consent_form.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/ads/consent_information.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/render/gl_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "platform/window/window.h"
#include "support/gl_test_screen.h"

namespace fw {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

using Shot = gltest::Picture;
using gltest::Rgb;

// The screen the ads are drawn on.
class Screen : public gltest::GpuScreen {
public:
    explicit Screen(TestWorld& world) : GpuScreen(world, kWidth, kHeight) {}
};

TEST(AdOverlayRender, BannersAndFullScreenAdsAreDrawnAboveTheGame) {
    TestWorld world(TestWorld::Options{.screenSize = {kWidth, kHeight}});
    Screen screen(world);
    if (!screen.unavailable.empty()) GTEST_SKIP() << screen.unavailable;
    if (screen.window.DrawableSize().x != kWidth) GTEST_SKIP() << "the window is not the asked size";
    ads::AdNetwork::Require().SetSettings(adstest::QuickSettings());

    // The game's interface, red all over, on a high sorting order of its own.
    Canvas* game = UiFactory::CreateCanvas("GameCanvas", 500);
    UiFactory::CreatePanel(game->object(), "GameBackdrop", Color::Rgb(200, 30, 30));

    ads::BannerView banner("ferrowind/banner", ads::AdSize::Banner(), ads::AdPosition::BottomLeft);
    banner.LoadAd({});
    adstest::Loaded<ads::InterstitialAd> loaded;
    ads::InterstitialAd::Load("ferrowind/interstitial", {}, loaded.Callback());
    ASSERT_TRUE(adstest::WaitFor(world, loaded));
    ASSERT_TRUE(world.StepUntil(60, [&] { return banner.IsOnScreen(); }));

    // The banner's promotion sits over the red game at the bottom-left; the game shows elsewhere.
    Shot withBanner = screen.Draw();
    EXPECT_FALSE(withBanner.At(20, 20).Red());
    EXPECT_GT(withBanner.At(20, 20).Brightness(), 100);
    EXPECT_TRUE(withBanner.At(340, 20).Red()) << "the banner is 320 wide";
    EXPECT_TRUE(withBanner.At(640, 360).Red());

    // A full-screen ad covers everything: its dark backdrop at the edges, its light card in the middle.
    loaded.ad.Show();
    world.Step();
    Shot withAd = screen.Draw();
    EXPECT_LT(withAd.At(20, 700).Brightness(), 40) << "backdrop over the game";
    EXPECT_LT(withAd.At(20, 20).Brightness(), 50) << "backdrop over the banner";
    EXPECT_GT(withAd.At(300, 160).Brightness(), 200) << "the ad's card";

    ASSERT_TRUE(Ui::ClickButton(ads::FullScreenOverlay::kCloseButton)) << Ui::LastFailure();
    world.Step(2);
    Shot closed = screen.Draw();
    EXPECT_TRUE(closed.At(640, 360).Red()) << "the game again once the ad is closed";
    EXPECT_FALSE(closed.At(20, 20).Red());
    EXPECT_GT(closed.At(20, 20).Brightness(), 100);

    // The consent form dims the game and shows its card.
    std::mutex m;
    ads::ConsentForm form;
    ads::ConsentForm::Load([&](ads::ConsentForm f, std::optional<ads::FormError>) {
        std::lock_guard lock(m);
        form = f;
    });
    ASSERT_TRUE(world.StepUntil(60, [&] {
        std::lock_guard lock(m);
        return bool(form);
    }));
    form.Show(nullptr);
    world.Step();
    Shot consent = screen.Draw();
    EXPECT_GT(consent.At(250, 160).Brightness(), 220) << "the form's card";
    Rgb dimmed = consent.At(20, 700);
    EXPECT_TRUE(dimmed.r > 30 && dimmed.r < 100 && dimmed.g < 30) << "the game dimmed behind it: " << dimmed.r;
}

}  // namespace
}  // namespace fw
