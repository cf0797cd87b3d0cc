// The ad network's thread running free, firing loads, opens, impressions, payments, clicks, closes, app-state
// changes and rewards while the main thread runs frames and keeps showing ads: under ThreadSanitizer (CI
// runs this suite with it) nothing races, and every reward the network grants runs the game's callback
// exactly once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads_world.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/core/time.h"

namespace ferrowind {
namespace {

using adstest::AdsOptions;
using adstest::AdsWorld;
using adstest::LogCountStartingWith;

TEST(AdsStress, NoRewardIsLostOrDoubledWhileTheNetworkRunsFree) {
    AdsOptions options;
    options.network = adstest::QuickNetwork();
    options.network.lockstep = false;
    options.network.loadDelayMinSeconds = 0;
    options.network.loadDelayMaxSeconds = 0.02f;
    options.network.consentDelaySeconds = 0;
    options.network.rewardedVideoSeconds = 0;  // earned on the first frame it plays
    AdsWorld w(options);

    // The reward callback counts and registers itself again, as a caller asking for the next reward would.
    int rewardsRun = 0;
    std::function<void()> reward;
    reward = [&] {
        ++rewardsRun;
        Ads_Code_Dravik::instance->RewardedFunction(reward);
    };
    w.ads().RewardedFunction(reward);

    constexpr int kRewardsWanted = 300;
    constexpr int kFrameLimit = 60 * 600;
    int frame = 0;
    for (; frame < kFrameLimit && rewardsRun < kRewardsWanted; ++frame) {
        Ads_Code_Dravik& ads = w.ads();
        if (fw::ads::FullScreenOverlay* overlay = w.Overlay()) {
            if (frame % 3 == 0) fw::Ui::ClickButton(fw::ads::FullScreenOverlay::kContentButton);
            // A rewarded video is closed once it has paid; the others at once.
            if (!overlay->rewarded() || overlay->rewardEarned()) w.ClickClose();
        } else {
            // Mostly rewarded videos; interstitials, banners and returns to the game in between.
            switch (frame % 5) {
                case 0: ads.ShowInterstitialAd(); break;
                case 1: ads.ShowStaticInterstitialAd(); break;
                default: ads.ShowRewardedAd(); break;
            }
        }
        if (frame % 7 == 0) (frame % 14 == 0) ? ads.ShowSmallBanner() : ads.HideSmallBanner();
        if (frame % 97 == 0) ads.CreateLargeBannerView();
        if (frame % 53 == 0) w.world.engine().SetApplicationPaused(frame % 106 == 0);
        w.world.Step();
        // A frame takes microseconds here; a breath now and then lets a busy machine run the network too.
        if (frame % 4 == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Back to lockstep: each frame now waits for the network to finish all it was given, so a few frames
    // bring in everything still in flight.
    fw::ads::AdNetworkSettings settle = options.network;
    settle.lockstep = true;
    w.network().SetSettings(settle);
    fw::Time::SetTimeScale(1);
    ASSERT_TRUE(w.StepUntil([&] {
        if (w.Overlay()) w.ClickClose();
        return !w.network().FullScreenShowing();
    }, 600));
    w.world.Step(30);

    EXPECT_GE(rewardsRun, kRewardsWanted) << "only " << rewardsRun << " rewards in " << frame << " frames";
    EXPECT_EQ(uint64_t(rewardsRun), w.network().RewardsGranted());
    EXPECT_EQ(LogCountStartingWith("Rewarded ad granted a reward: ", fw::LogLevel::Info), rewardsRun);
    EXPECT_EQ(LogCountStartingWith("Rewarded ad reward dropped", fw::LogLevel::Warning), 0);
    EXPECT_TRUE(w.ads().rewardCallback) << "the self-registering callback is still in place";
    EXPECT_EQ(w.network().LiveBannerCount(), 2u);
}

}  // namespace
}  // namespace ferrowind
