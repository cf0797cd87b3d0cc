// The ad service: consent before any ad request, the six slots loaded at start, banners hidden until asked
// for and blocked by "removedads", show rules and their log lines, failed loads not retried, the app-open
// ad after a return to the game, the reward callback kept until a reward is earned, rewards for receivers
// that are gone, test identifiers, and one service (and one set of banners) across scene loads.
#include "game/services/ads_code_dravik.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_world.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/ads/consent_information.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"

namespace ferrowind {
namespace {

using adstest::AdsOptions;
using adstest::AdsWorld;

AdsOptions WithNetwork(const fw::ads::AdNetworkSettings& network) {
    AdsOptions o;
    o.network = network;
    return o;
}
using adstest::LogCount;
using adstest::LogCountStartingWith;
using adstest::QuickNetwork;
using fw::LogLevel;
using fw::ads::AdFormat;

struct ShowCase {
    const char* what;
    void (Ads_Code_Dravik::*show)();
    const char* notReady;
};
const ShowCase kShows[] = {
    {"interstitial", &Ads_Code_Dravik::ShowInterstitialAd, "Interstitial ad is not ready yet."},
    {"static interstitial", &Ads_Code_Dravik::ShowStaticInterstitialAd, "Interstitial ad is not ready yet."},
    {"app open", &Ads_Code_Dravik::ShowAppOpenAd, "App open ad is not ready yet."},
    {"rewarded", &Ads_Code_Dravik::ShowRewardedAd, "Rewarded ad is not ready yet."},
};

TEST(AdsCodeDravik, NoAdIsRequestedBeforeConsentThenEverySlotLoadsInOrder) {
    AdsWorld w(WithNetwork(QuickNetwork(/*consentRequired=*/true)));
    ASSERT_TRUE(w.StepUntil([&] { return w.network().ConsentFormShowing(); }));
    // The rest of the start went ahead: both banner views exist, hidden, and wait like every slot.
    EXPECT_EQ(w.network().LiveBannerCount(), 2u);
    EXPECT_TRUE(w.network().initializeCalled());
    EXPECT_TRUE(w.network().Requests().empty());
    EXPECT_TRUE(fw::Log::Contains("Ad requests wait for the consent flow."));
    for (const ShowCase& c : kShows) {
        SCOPED_TRACE(c.what);
        fw::Log::ClearCaptured();
        (w.ads().*c.show)();
        EXPECT_TRUE(fw::Log::Contains(c.notReady, LogLevel::Error));
    }
    w.world.Step(60);
    EXPECT_TRUE(w.network().Requests().empty()) << "still waiting while the form is up";

    fw::Log::ClearCaptured();
    ASSERT_TRUE(fw::Ui::ClickButton(fw::ads::ConsentFormOverlay::kAcceptButton));
    ASSERT_TRUE(w.StepUntilAllLoaded());
    std::vector<AdFormat> order;
    for (const auto& r : w.network().Requests()) order.push_back(r.format);
    EXPECT_EQ(order, (std::vector<AdFormat>{AdFormat::Banner, AdFormat::Banner, AdFormat::Interstitial,
                                            AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Rewarded}));
    EXPECT_TRUE(w.network().Requests()[0].personalised);
    EXPECT_EQ(w.network().Requests()[0].adUnitId, w.ads().largeBannerId);
    EXPECT_EQ(LogCount("Loading banner ad."), 2);
    EXPECT_EQ(LogCount("Loading the app open ad."), 1);
    EXPECT_EQ(LogCount("Loading rewarded ad."), 1);
    EXPECT_EQ(LogCountStartingWith("Interstitial ad loaded with response : {", LogLevel::Info), 2);
    EXPECT_EQ(LogCountStartingWith("App open ad loaded with response : {", LogLevel::Info), 1);
    EXPECT_EQ(LogCountStartingWith("Rewarded ad loaded with response : {", LogLevel::Info), 1);
    w.world.Step(30);
    EXPECT_FALSE(w.network().ConsentFormShowing()) << "consent obtained: the form does not come back";
}

TEST(AdsCodeDravik, TheConsentFormReturnsWhileConsentStaysRequired) {
    AdsWorld w(WithNetwork(QuickNetwork(/*consentRequired=*/true)));
    // Closing without an answer leaves consent required: the form is loaded and shown again, each time.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(w.StepUntil([&] { return w.network().ConsentFormShowing(); }));
        EXPECT_EQ(fw::ads::ConsentInformation::GetConsentStatus(), fw::ads::ConsentStatus::Required);
        ASSERT_TRUE(fw::Ui::ClickButton(fw::ads::ConsentFormOverlay::kCloseButton));
        w.world.Step();
        EXPECT_FALSE(w.network().ConsentFormShowing());
    }
    // Declining is an answer: the form stays away and no ad is ever requested.
    ASSERT_TRUE(w.StepUntil([&] { return w.network().ConsentFormShowing(); }));
    ASSERT_TRUE(fw::Ui::ClickButton(fw::ads::ConsentFormOverlay::kDeclineButton));
    w.world.Step(120);
    EXPECT_FALSE(w.network().ConsentFormShowing());
    EXPECT_TRUE(w.network().Requests().empty());
    fw::Log::ClearCaptured();
    w.ads().ShowRewardedAd();
    EXPECT_TRUE(fw::Log::Contains("Rewarded ad is not ready yet.", LogLevel::Error));
}

TEST(AdsCodeDravik, BannersStartHiddenAndRemovedAdsBlocksOnlyTheBanners) {
    for (int removed : {0, 1}) {
        SCOPED_TRACE("removedads = " + std::to_string(removed));
        AdsWorld w;
        fw::Prefs::Current().SetInt("removedads", removed);
        ASSERT_TRUE(w.StepUntilAllLoaded());
        w.world.Step(5);
        Ads_Code_Dravik& ads = w.ads();
        EXPECT_FALSE(ads.largeBannerView.IsOnScreen()) << "loaded hidden";
        EXPECT_FALSE(ads.smallBannerView.IsOnScreen()) << "loaded hidden";

        ads.ShowSmallBanner();
        ads.ShowLargeBanner();
        EXPECT_EQ(ads.smallBannerView.IsOnScreen(), removed == 0);
        EXPECT_EQ(ads.largeBannerView.IsOnScreen(), removed == 0);
        // A banner put up some other way is not taken down by the service's hide either.
        ads.largeBannerView.Show();
        ads.HideLargeBanner();
        ads.HideSmallBanner();
        EXPECT_EQ(ads.largeBannerView.IsOnScreen(), removed == 1);
        EXPECT_FALSE(ads.smallBannerView.IsOnScreen());

        // The full-screen ads are not affected.
        ads.ShowInterstitialAd();
        EXPECT_EQ(w.network().ShowingFormat(), AdFormat::Interstitial);
        ASSERT_TRUE(w.ClickClose());
        w.world.Step(2);
        ads.ShowRewardedAd();
        EXPECT_EQ(w.network().ShowingFormat(), AdFormat::Rewarded);
    }
}

TEST(AdsCodeDravik, AShowWhileItsSlotIsLoadingOnlyLogs) {
    for (const ShowCase& c : kShows) {
        SCOPED_TRACE(c.what);
        AdsWorld w;
        // Once the consent update says consent is not required, every slot starts loading (0.25 s).
        ASSERT_TRUE(w.StepUntil([&] { return w.network().Requests().size() == 6u; }));
        fw::Log::ClearCaptured();
        (w.ads().*c.show)();
        w.world.Step();
        EXPECT_TRUE(fw::Log::Contains(c.notReady, LogLevel::Error));
        EXPECT_FALSE(w.network().FullScreenShowing());
        EXPECT_EQ(w.network().Requests().size(), 6u) << "nothing is reloaded either";
        // Once loaded the same call shows.
        ASSERT_TRUE(w.StepUntilAllLoaded());
        (w.ads().*c.show)();
        EXPECT_TRUE(w.network().FullScreenShowing());
    }
}

TEST(AdsCodeDravik, AFailedLoadIsNotRetriedUntilTheNextLoadCall) {
    fw::ads::AdNetworkSettings noFill = QuickNetwork();
    noFill.fillRate = 0;
    AdsWorld w(WithNetwork(noFill));
    ASSERT_TRUE(w.StepUntil([] { return LogCount("Rewarded ad failed to load an ad with error : No fill.") == 1; }));
    w.world.Step();
    EXPECT_EQ(LogCount("interstitial ad failed to load an ad with error : No fill."), 2);
    EXPECT_EQ(LogCount("app open ad failed to load an ad with error : No fill."), 1);

    fw::ads::AdNetworkSettings fills = noFill;
    fills.fillRate = 1;
    w.network().SetSettings(fills);
    w.world.StepSeconds(5);
    EXPECT_EQ(w.network().Requests().size(), 6u) << "the slots stay empty";
    fw::Log::ClearCaptured();
    w.ads().ShowInterstitialAd();
    EXPECT_TRUE(fw::Log::Contains("Interstitial ad is not ready yet.", LogLevel::Error));
    EXPECT_EQ(w.network().Requests().size(), 6u);

    w.ads().LoadInterstitialAd();
    ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().interstitial); }));
    EXPECT_EQ(w.network().Requests().size(), 7u);
    w.ads().ShowInterstitialAd();
    EXPECT_TRUE(fw::Log::Contains("Showing interstitial ad."));
    EXPECT_EQ(w.network().ShowingFormat(), AdFormat::Interstitial);
}

TEST(AdsCodeDravik, AShownInterstitialStaysUpWhileItsSlotLoadsTheNextAndGameTimeWaits) {
    AdsWorld w;
    ASSERT_TRUE(w.StepUntilAllLoaded());
    fw::Log::ClearCaptured();
    w.ads().ShowInterstitialAd();
    EXPECT_TRUE(fw::Log::Contains("Showing interstitial ad."));
    EXPECT_FALSE(w.ads().interstitial) << "released at once for the next load";
    const double shownAt = fw::Time::TimeSinceStart();
    ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().interstitial); }));
    EXPECT_NE(w.Overlay(), nullptr) << "the shown ad is still on screen";
    // The ad covers the game: game time (the day's clock with it) stands still, the time scale untouched.
    w.world.StepRealSeconds(2);
    EXPECT_EQ(fw::Time::TimeSinceStart(), shownAt);
    EXPECT_EQ(fw::Time::TimeScale(), 1);
    ASSERT_TRUE(w.ClickClose());
    w.world.Step(2);
    EXPECT_FALSE(w.network().FullScreenShowing());
    EXPECT_GT(fw::Time::TimeSinceStart(), shownAt);
    EXPECT_TRUE(w.ads().interstitial.CanShowAd());
}

TEST(AdsCodeDravik, ReturningToTheGameShowsTheAppOpenAdAfterThreeTenthsOfGameTime) {
    AdsWorld w;
    ASSERT_TRUE(w.StepUntilAllLoaded());
    fw::Log::ClearCaptured();
    // Another window taking the focus is no leaving of the game: no app-open ad when it comes back.
    w.world.engine().SetApplicationFocus(false);
    w.world.Step(10);
    w.world.engine().SetApplicationFocus(true);
    w.world.Step(60);
    EXPECT_FALSE(fw::Log::Contains("App State changed to : Background"));
    EXPECT_FALSE(w.network().FullScreenShowing());

    // Minimised, then restored: the application's pause and resume.
    w.world.engine().SetApplicationPaused(true);
    w.world.Step(30);
    EXPECT_TRUE(fw::Log::Contains("App State changed to : Background"));
    EXPECT_FALSE(w.network().FullScreenShowing());

    // Paused: the delayed show waits for game time.
    fw::Time::SetTimeScale(0);
    w.world.engine().SetApplicationPaused(false);
    w.world.StepRealSeconds(2);
    EXPECT_TRUE(fw::Log::Contains("App State changed to : Foreground"));
    EXPECT_FALSE(w.network().FullScreenShowing());
    fw::Time::SetTimeScale(1);
    const double resumed = fw::Time::TimeSinceStart();
    ASSERT_TRUE(w.StepUntil([&] { return w.network().FullScreenShowing(); }, 120));
    const double waited = fw::Time::TimeSinceStart() - resumed;
    EXPECT_GE(waited, 0.3 - 1e-4);
    EXPECT_LE(waited, 0.3 + 2.0 / 60);
    EXPECT_EQ(w.network().ShowingFormat(), AdFormat::AppOpen);
    EXPECT_TRUE(fw::Log::Contains("Showing app open ad."));

    w.world.Step(2);
    EXPECT_TRUE(fw::Log::Contains("App open ad full screen content opened."));
    EXPECT_TRUE(fw::Log::Contains("App open ad recorded an impression."));
    EXPECT_EQ(LogCountStartingWith("App open ad paid ", LogLevel::Info), 1);
    ASSERT_TRUE(w.ClickClose());
    ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().appOpenAd); }));
    EXPECT_TRUE(fw::Log::Contains("App open ad full screen content closed."));
    EXPECT_EQ(LogCount("Loading the app open ad."), 1) << "reloaded once it closed";
}

TEST(AdsCodeDravik, AnEarlyCloseKeepsTheCallbackForTheNextEarnedReward) {
    AdsWorld w;
    ASSERT_TRUE(w.StepUntilAllLoaded());
    int rewards = 0;
    w.ads().RewardedFunction([&rewards] { ++rewards; });
    EXPECT_TRUE(fw::Log::Contains("🎁 Showing Rewarded Ad"));
    fw::Time::SetTimeScale(0);

    // Closed half-way through the video: nothing granted, the callback kept, the game still paused.
    w.ads().ShowRewardedAd();
    EXPECT_TRUE(fw::Log::Contains("Showing rewarded ad."));
    w.world.StepRealSeconds(0.5f);
    ASSERT_TRUE(w.ClickClose());
    ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().rewardedAd); }));
    EXPECT_TRUE(fw::Log::Contains("Rewarded ad full screen content closed."));
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(w.ads().rewardCallback);
    EXPECT_EQ(fw::Time::TimeScale(), 0);

    // Shown again without a new registration (as the cricket scene does) and watched: the kept callback
    // runs once, and the time scale is the one the game had when the ad went up, whatever it was set to
    // meanwhile: a paused game stays paused behind its panel.
    w.ads().ShowRewardedAd();
    fw::Time::SetTimeScale(0.5f);
    w.world.StepRealSeconds(1.1f);
    w.world.Step(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(fw::Time::TimeScale(), 0);
    EXPECT_TRUE(fw::Log::Contains("Rewarded ad granted a reward: 10 Reward"));
    ASSERT_TRUE(w.ClickClose());
    ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().rewardedAd); }));

    // Consumed: a further earned reward runs nothing; a game running at 0.75 when the ad went up runs so again.
    fw::Time::SetTimeScale(0.75f);
    w.ads().ShowRewardedAd();
    fw::Time::SetTimeScale(0);
    w.world.StepRealSeconds(1.1f);
    w.world.Step(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(LogCountStartingWith("Rewarded ad granted a reward: ", LogLevel::Info), 2);
    EXPECT_EQ(fw::Time::TimeScale(), 0.75f);
}

TEST(AdsCodeDravik, ARewardCallbackMayRegisterTheNextOne) {
    AdsWorld w;
    w.world.Step();
    std::vector<std::string> ran;
    w.ads().RewardedFunction([&] {
        ran.push_back("first");
        Ads_Code_Dravik::instance->RewardedFunction([&] { ran.push_back("second"); });
    });
    w.ads().GiveReward();
    ASSERT_TRUE(w.ads().rewardCallback) << "the callback registered during the reward is kept";
    w.ads().GiveReward();
    w.ads().GiveReward();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

// A scene component that asks for a reward, like the hub's free coins.
class CoinsBox : public fw::Component {
public:
    int coins = 0;
    void AddCoins() { coins += 50; }
};

TEST(AdsCodeDravik, ARewardForAReceiverThatIsGoneIsDroppedNotRun) {
    struct Case {
        const char* what;
        bool leaveScene;
    };
    for (Case c : {Case{"receiver still there", false}, Case{"scene left while the ad played", true}}) {
        SCOPED_TRACE(c.what);
        int paidOut = 0;
        AdsOptions options;
        options.build = [] { fw::CreateObject("Shop")->AddComponent<CoinsBox>(); };
        AdsWorld w(options);
        ASSERT_TRUE(w.StepUntilAllLoaded());
        CoinsBox* box = fw::FindObjectOfType<CoinsBox>();
        ASSERT_NE(box, nullptr);
        w.ads().RewardedFunction(*box, &CoinsBox::AddCoins);
        // A careless callback that would touch the box after it is freed, made safe by naming the receiver.
        w.ads().RewardedFunction(*box, [box, &paidOut] {
            box->AddCoins();
            paidOut = box->coins;
        });
        fw::Time::SetTimeScale(0);
        w.ads().ShowRewardedAd();
        if (c.leaveScene) {
            w.world.engine().LoadScene(2);
            w.world.Step();
            ASSERT_EQ(fw::FindObjectOfType<CoinsBox>(), nullptr);
            EXPECT_NE(w.Overlay(), nullptr) << "the ad plays on across the scene load";
        }
        w.world.StepRealSeconds(1.1f);
        w.world.Step(2);
        EXPECT_EQ(fw::Time::TimeScale(), 0) << "the caller's pause holds either way";
        EXPECT_EQ(paidOut, c.leaveScene ? 0 : 50);
        EXPECT_EQ(fw::Log::Contains("Rewarded ad reward dropped: the object it was for no longer exists.",
                                    LogLevel::Warning),
                  c.leaveScene);
        EXPECT_FALSE(w.ads().rewardCallback);
    }
}

TEST(AdsCodeDravik, TestModeLoadsTheNetworksTestIdentifiers) {
    AdsOptions options;
    options.testMode = true;
    AdsWorld w(options);
    ASSERT_TRUE(w.StepUntilAllLoaded());
    fw::ads::AdNetwork& n = w.network();
    for (const auto& r : n.Requests()) {
        SCOPED_TRACE(fw::ads::AdFormatName(r.format));
        EXPECT_EQ(r.adUnitId, n.TestAdUnitId(r.format));
    }
    EXPECT_TRUE(w.ads().rewardedAd.GetResponseInfo().testAd);
    EXPECT_TRUE(w.ads().interstitial.GetResponseInfo().testAd);
    EXPECT_NE(w.ads().rewardAdId, n.TestAdUnitId(AdFormat::Rewarded)) << "the configured identifiers are kept";
}

TEST(AdsCodeDravik, PrimaryFirstVariantsShowWhatIsHeldOrLoadAgain) {
    struct Case {
        const char* what;
        bool rewarded;
        bool held;
        bool secondaryReady;
        bool shows;
        size_t newRequests;
    };
    const Case cases[] = {
        {"rewarded held", true, true, false, true, 0},
        {"rewarded missing", true, false, false, false, 1},
        {"rewarded missing, second network ready", true, false, true, false, 0},
        {"interstitial held: shown and the next one loaded", false, true, true, true, 1},
        {"interstitial missing, second network's video ready", false, false, true, false, 0},
        {"interstitial missing", false, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::ads::AdNetworkSettings network = QuickNetwork();
        network.fillRate = c.held ? 1.0f : 0.0f;
        AdsWorld w(WithNetwork(network));
        // Every slot has answered (the rewarded one asks last).
        ASSERT_TRUE(w.StepUntil([] {
            return LogCountStartingWith("Rewarded ad loaded", LogLevel::Info) +
                       LogCountStartingWith("Rewarded ad failed to load", LogLevel::Error) ==
                   1;
        }));
        const size_t before = w.network().Requests().size();
        w.ads().isSecondaryRewardedReady = c.secondaryReady;
        w.ads().isSecondaryVideoReady = c.secondaryReady;
        if (c.rewarded)
            w.ads().ShowRewardedPrimaryFirst();
        else
            w.ads().ShowInterstitialPrimaryFirst();
        EXPECT_EQ(w.network().FullScreenShowing(), c.shows);
        EXPECT_EQ(w.network().Requests().size() - before, c.newRequests);
        if (c.newRequests == 1) {
            EXPECT_EQ(w.network().Requests().back().format, c.rewarded ? AdFormat::Rewarded : AdFormat::Interstitial);
        }
    }
}

TEST(AdsCodeDravik, ASecondCopyAfterASceneLoadLeavesOneServiceAndOneSetOfBanners) {
    AdsWorld w;
    ASSERT_TRUE(w.StepUntilAllLoaded());
    Ads_Code_Dravik* first = Ads_Code_Dravik::instance.Get();
    w.ads().ShowSmallBanner();
    for (int load = 0; load < 2; ++load) {
        w.world.engine().LoadScene(1);
        w.world.Step(30);
        EXPECT_EQ(Ads_Code_Dravik::instance.Get(), first);
        EXPECT_EQ(fw::FindObjectsOfType<Ads_Code_Dravik>().size(), 1u);
        EXPECT_EQ(w.network().LiveBannerCount(), 2u);
        int bannerObjects = 0;
        for (fw::Object* o : w.world.engine().AllObjects(true))
            if (o->name == "AdBanner") ++bannerObjects;
        EXPECT_EQ(bannerObjects, 2);
        EXPECT_TRUE(first->smallBannerView.IsOnScreen()) << "the banner shown before the load stays up";
    }
    EXPECT_EQ(w.network().Requests().size(), 6u) << "the copy made no requests";
}

}  // namespace
}  // namespace ferrowind
