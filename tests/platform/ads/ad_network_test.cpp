// The desktop ad network: loads that answer on its own thread after a real-time delay, fill and errors from
// its settings, full-screen ads as real overlays with their show rules and events, rewarded videos that pay
// only when watched to the end, banners, app-state notifications, and seeded runs that repeat exactly.
#include "platform/ads/ad_network.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ad_test_support.h"
#include "platform/ads/app_open_ad.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui.h"
#include "platform/core/engine.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/ui/label.h"
#include "platform/ui/image.h"

namespace fw {
namespace {

using adstest::Calls;
using adstest::Loaded;
using adstest::QuickSettings;

// Takes the ad network through whole frames of a TestWorld and checks what reaches the game:
// answers, events, overlays and counters. The usual path is to put settings in, load an ad, step
// until it answers, then show it and click its buttons through the UI. Settings go in before the
// load because the fill and delays asserted later come from them. Callbacks run off the test's
// thread, so their results pass through locked helpers or the main thread's queue. The network is
// looked up on each use, as loops build a new world for each case.
ads::AdNetwork& Network() { return ads::AdNetwork::Require(); }

// Uses EXPECT because gtest's fatal assertions need a function returning void. After a failure the
// caller gets whatever ad the slot holds, possibly an empty one.
template <class Ad>
Ad LoadOrFail(TestWorld& world, const std::string& unit) {
    Loaded<Ad> loaded;
    Ad::Load(unit, {}, loaded.Callback());
    EXPECT_TRUE(adstest::WaitFor(world, loaded)) << "no answer for " << unit;
    // The message is only evaluated when the check fails, which is when an error is present to be
    // dereferenced.
    EXPECT_FALSE(loaded.error) << loaded.error->message;
    // Read without the lock: the callback stores the ad in the same locked section that sets done,
    // so once the wait has seen done the ad is complete.
    return loaded.ad;
}

TEST(AdNetwork, LoadsAnswerOnTheNetworkThreadAfterTheirDelayInRealTime) {
    // At time scale 0 game time stands still, so a delay counted in scaled time would never run
    // out. Both scales must give the same frame count.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(timeScale));
        TestWorld world;
        Network().SetSettings(QuickSettings());  // 0.25 s loads: 15 frames of 1/60 s
        world.Step();
        Time::SetTimeScale(timeScale);

        std::mutex m;
        std::thread::id answeredOn;
        Loaded<ads::InterstitialAd> loaded;
        auto record = loaded.Callback();
        ads::InterstitialAd::Load("ferrowind/some-unit", {}, [&](ads::InterstitialAd ad, std::optional<ads::AdError> e) {
            {
                std::lock_guard lock(m);
                answeredOn = std::this_thread::get_id();
            }
            // Called after the thread id is stored, so by the time IsDone turns true the id has
            // been written.
            record(ad, e);
        });
        int frames = 0;
        // The cap stops a load that never answers from hanging the test; the count then reaches
        // 120 and fails the upper bound below.
        while (!loaded.IsDone() && frames < 120) {
            world.Step();
            ++frames;
        }
        // 0.25 s at 60 frames a second is 15 frames, with one more allowed for the answer landing
        // just past a frame's edge.
        EXPECT_GE(frames, 15);
        EXPECT_LE(frames, 16);
        std::lock_guard lock(m);
        EXPECT_NE(answeredOn, std::this_thread::get_id()) << "answers come on the network's own thread";
        EXPECT_TRUE(loaded.ad);
    }
}

TEST(AdNetwork, FillAndErrorsFollowTheSettings) {
    struct Case {
        const char* what;
        float fillRate;
        // When set, the identifier is taken from the network's settings and the unit field is
        // ignored.
        bool useTestId;
        std::string unit;
        int errorCode;  // 0: an ad
    };
    // The test identifier is paired with a fill rate of 0 on purpose: an ad in that case shows
    // that test units bypass the fill rate, while the same rate gives a real identifier no ad.
    const Case cases[] = {
        {"real identifier that fills", 1, false, "ferrowind/interstitial", 0},
        {"real identifier with no fill", 0, false, "ferrowind/interstitial", ads::kNoFill},
        {"test identifier always fills", 0, true, "", 0},
        {"blank identifier", 1, false, "   ", ads::kInvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        ads::AdNetworkSettings s = QuickSettings();
        s.fillRate = c.fillRate;
        Network().SetSettings(s);
        const std::string unit = c.useTestId ? Network().TestAdUnitId(ads::AdFormat::Interstitial) : c.unit;
        ASSERT_FALSE(unit.empty());
        Loaded<ads::InterstitialAd> loaded;
        ads::InterstitialAd::Load(unit, {}, loaded.Callback());
        ASSERT_TRUE(adstest::WaitFor(world, loaded));
        if (c.errorCode == 0) {
            ASSERT_TRUE(loaded.ad);
            EXPECT_FALSE(loaded.error);
            EXPECT_TRUE(loaded.ad.CanShowAd());
            EXPECT_EQ(loaded.ad.GetResponseInfo().testAd, c.useTestId);
        } else {
            EXPECT_FALSE(loaded.ad);
            ASSERT_TRUE(loaded.error);
            EXPECT_EQ(loaded.error->code, c.errorCode);
            EXPECT_FALSE(loaded.error->message.empty());
        }
        // Refused loads are recorded too: the blank case also counts one request, and its three
        // spaces are kept as given, not trimmed.
        ASSERT_EQ(Network().RequestCount(ads::AdFormat::Interstitial), 1u);
        EXPECT_EQ(Network().Requests()[0].adUnitId, unit);
    }
}

TEST(AdNetwork, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        float closeAfter;  // real seconds after the video opened
        int rewards;
    };
    // The video lasts 1 s of real time; the game is paused (time scale 0) throughout, as it is during ads.
    const Case cases[] = {{"closed early", 0.5f, 0}, {"watched to the end", 1.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        Network().SetSettings(QuickSettings());
        // Loaded before the time scale drops to 0, so only the showing of the ad is tested under
        // pause here.
        auto ad = LoadOrFail<ads::RewardedAd>(world, "ferrowind/rewarded");
        ASSERT_TRUE(ad);
        Calls calls;
        ad.SetEvents(adstest::RecordingEvents(calls));
        Time::SetTimeScale(0);
        ad.Show([&](ads::Reward r) { calls.Add("reward:" + std::to_string(int(r.amount)) + " " + r.type); });
        // Showing uses the ad up at once: no frame has been stepped between Show and this check.
        EXPECT_FALSE(ad.CanShowAd());
        EXPECT_TRUE(Network().FullScreenShowing());
        ASSERT_NE(adstest::ShowingOverlay(), nullptr) << "the ad is a real overlay on the ad canvas";

        // Against the 1 s video, 0.5 s leaves it unfinished and pays nothing, while 1.5 s passes
        // its end and pays once. The close button works in both cases because the quick settings
        // have no close delay.
        world.StepRealSeconds(c.closeAfter);
        ASSERT_TRUE(Ui::ClickButton(ads::FullScreenOverlay::kCloseButton)) << Ui::LastFailure();
        world.Step(2);
        EXPECT_FALSE(Network().FullScreenShowing());
        EXPECT_EQ(adstest::ShowingOverlay(), nullptr);

        // Built with the same whole-number cast as the reward callback above, so the two texts can
        // be compared exactly.
        const std::string reward = "reward:" + std::to_string(int(ad.GetRewardItem().amount)) + " " +
                                   ad.GetRewardItem().type;
        EXPECT_EQ(calls.Count(reward), c.rewards);
        EXPECT_EQ(Network().RewardsGranted(), uint64_t(c.rewards));
        std::vector<std::string> names = calls.Names();
        // Closed early gives four entries: opened, impression, paid, closed. Watched to the end
        // puts the reward fourth and closed fifth. The size is asserted first because the slice
        // below needs three entries to exist.
        ASSERT_GE(names.size(), 4u);
        // "paid" records the ad's own value event, which comes in both cases and is separate from
        // the player's reward.
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
                  (std::vector<std::string>{"opened", "impression", "paid"}));
        EXPECT_EQ(names.back(), "closed") << "the reward, when earned, comes before the close";
        EXPECT_TRUE(calls.RanOnlyOff(std::this_thread::get_id()));
    }
}

TEST(AdNetwork, AFullScreenAdShowsOnceAndOneAtATime) {
    TestWorld world;
    Network().SetSettings(QuickSettings());
    // Both ads are loaded before either is shown, and they differ in format, so the refusal below
    // proves that the one-at-a-time rule spans formats.
    auto first = LoadOrFail<ads::InterstitialAd>(world, "ferrowind/interstitial");
    auto second = LoadOrFail<ads::AppOpenAd>(world, "ferrowind/app-open");
    Calls firstCalls, secondCalls;
    first.SetEvents(adstest::RecordingEvents(firstCalls));
    second.SetEvents(adstest::RecordingEvents(secondCalls));

    first.Show();
    second.Show();  // the screen is taken: refused, but the ad stays usable
    world.Step(2);
    EXPECT_EQ(secondCalls.Names(), (std::vector<std::string>{"failed:" + std::to_string(ads::kAnotherAdShowing)}));
    EXPECT_TRUE(second.CanShowAd());
    // The click on the content leaves the ad open, which is why the close button can still be
    // pressed right after it.
    ASSERT_TRUE(Ui::ClickButton(ads::FullScreenOverlay::kContentButton));
    ASSERT_TRUE(Ui::ClickButton(ads::FullScreenOverlay::kCloseButton));
    world.Step(2);
    EXPECT_EQ(firstCalls.Names(), (std::vector<std::string>{"opened", "impression", "paid", "clicked", "closed"}));

    // This refusal must not take the screen: the second ad, shown straight after it, is expected
    // to open.
    first.Show();  // shown once already
    second.Show();
    world.Step(2);
    EXPECT_EQ(firstCalls.Count("failed:" + std::to_string(ads::kAlreadyShown)), 1);
    EXPECT_EQ(Network().ShowingFormat(), ads::AdFormat::AppOpen);
    EXPECT_EQ(secondCalls.Count("opened"), 1);
}

// Every label under an object, its whole text.
std::vector<std::string> LabelsUnder(Object& root) {
    std::vector<std::string> out;
    for (Label* l : root.GetComponentsInChildren<Label>(true)) out.push_back(l->text);
    return out;
}

TEST(AdNetwork, AdsShowTheGamesOwnPromotionsAndNoIdentifiers) {
    TestWorld world;
    const ads::AdNetworkSettings settings = QuickSettings();
    ASSERT_GE(settings.fullScreenPromotions.size(), 2u);
    ASSERT_GE(settings.bannerPromotions.size(), 2u);
    for (const auto* list : {&settings.fullScreenPromotions, &settings.bannerPromotions})
        for (const ads::HousePromotion& p : *list) {
            SCOPED_TRACE(p.picture);
            // Promotions name their pictures relative to the assets folder, so a misspelt or
            // unshipped one is caught here.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(FW_ASSETS_DIR) / p.picture));
            EXPECT_FALSE(p.headline.empty());
        }
    Network().SetSettings(settings);

    const std::string unit = "ferrowind/interstitial";
    auto ad = LoadOrFail<ads::InterstitialAd>(world, unit);
    // Kept before the ad is shown, because it is the key by which the promotion is picked.
    const std::string responseId = ad.GetResponseInfo().responseId;
    ad.Show();
    world.Step(2);
    auto* overlay = Ui::FindWidget<ads::FullScreenOverlay>("AdFullScreen");
    ASSERT_NE(overlay, nullptr);
    Object* picture = Engine::Current().FindObject("AdPicture");
    ASSERT_NE(picture, nullptr);
    // Repeats the network's choice with the same list and response id. This works only while Pick
    // depends on nothing but its two arguments; a random pick would break the comparison.
    const ads::HousePromotion* shown = ads::AdNetworkSettings::Pick(settings.fullScreenPromotions, responseId);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(picture->GetComponent<Image>()->sprite, shown->picture);
    bool headline = false;
    for (const std::string& text : LabelsUnder(overlay->object())) {
        EXPECT_EQ(text.find(unit), std::string::npos) << text;
        // Searching for an empty string succeeds at position 0, so without this guard an empty
        // response id would fail every label.
        if (!responseId.empty()) {
            EXPECT_EQ(text.find(responseId), std::string::npos) << text;
        }
        // Remembers whether some label was the whole headline; the other labels on the overlay may
        // say anything but an identifier.
        headline = headline || text == shown->headline;
    }
    EXPECT_TRUE(headline);
    ASSERT_TRUE(Ui::ClickButton(ads::FullScreenOverlay::kCloseButton));

    ads::BannerView banner("ferrowind/banner", ads::AdSize::Banner(), ads::AdPosition::Bottom);
    banner.LoadAd({});
    ASSERT_TRUE(world.StepUntil(120, [&] { return banner.IsOnScreen(); }));
    Object* strip = Engine::Current().FindObject("AdBanner");
    ASSERT_NE(strip, nullptr);
    for (const std::string& text : LabelsUnder(*strip)) EXPECT_EQ(text.find("ferrowind/"), std::string::npos) << text;
    const std::string bannerPicture = strip->transform.Find("AdBannerPicture")->object().GetComponent<Image>()->sprite;
    // Which banner promotion was picked is not worked out again here, only that its picture comes
    // from the promotions folder.
    EXPECT_NE(bannerPicture.find("pictures/ads/"), std::string::npos);
}

TEST(AdNetwork, ADestroyedAdOnScreenStaysUntilClosedAndFallsSilent) {
    TestWorld world;
    ads::AdNetworkSettings s = QuickSettings();
    // Replaces the quick settings' zero delay, so that there is a time in which the close button
    // must refuse the click.
    s.closeDelaySeconds = 0.5f;
    Network().SetSettings(s);
    auto ad = LoadOrFail<ads::InterstitialAd>(world, "ferrowind/interstitial");
    Calls calls;
    ad.SetEvents(adstest::RecordingEvents(calls));
    ad.Show();
    // Gives the ad a frame on screen before Destroy silences it; the single "opened" counted at
    // the end comes from before that.
    world.Step();
    ad.Destroy();  // the service releases a shown interstitial at once to load the next one
    EXPECT_FALSE(Ui::ClickButton(ads::FullScreenOverlay::kCloseButton)) << "the close control waits for its delay";
    world.StepRealSeconds(0.5f);
    // The overlay outlives the ad object that opened it, so the player still has to close it.
    EXPECT_NE(adstest::ShowingOverlay(), nullptr);
    ASSERT_TRUE(Ui::ClickButton(ads::FullScreenOverlay::kCloseButton)) << Ui::LastFailure();
    world.Step(2);
    EXPECT_EQ(adstest::ShowingOverlay(), nullptr);
    EXPECT_EQ(calls.Count("closed"), 0) << "a destroyed ad delivers no more events";
    EXPECT_EQ(calls.Count("opened"), 1);
}

TEST(AdNetwork, ABannerIsOnScreenOnlyOnceLoadedAndWhileNotHidden) {
    TestWorld world;
    Network().SetSettings(QuickSettings());
    Calls calls;
    ads::BannerView banner("ferrowind/banner", ads::AdSize::Banner(), ads::AdPosition::BottomLeft);
    ads::BannerEvents events;
    events.onBannerAdLoaded = [&] { calls.Add("loaded"); };
    events.onAdImpressionRecorded = [&] { calls.Add("impression"); };
    events.onAdClicked = [&] { calls.Add("clicked"); };
    banner.SetEvents(events);
    // A banner counts as live from its construction, before anything is loaded.
    EXPECT_EQ(Network().LiveBannerCount(), 1u);
    world.Step(5);
    EXPECT_FALSE(banner.IsOnScreen()) << "nothing to show before a load";

    banner.LoadAd({});
    ASSERT_TRUE(world.StepUntil(120, [&] { return calls.Count("loaded") == 1; }));
    world.Step();
    EXPECT_TRUE(banner.IsOnScreen()) << "a new banner view shows itself once it has an ad";
    RectTransform* widget = Ui::FindWidget<RectTransform>("AdBanner");
    ASSERT_NE(widget, nullptr);
    Rect r = widget->ScreenRect();
    // The rectangle's origin is the bottom-left of the screen, so both coordinates are 0 there,
    // give or take half a pixel.
    EXPECT_NEAR(r.x, 0, 0.5f);
    EXPECT_NEAR(r.y, 0, 0.5f) << "bottom-left";
    ASSERT_TRUE(Ui::ClickButton("AdBanner"));

    // Hide and Show take effect within the call, as no frame is stepped before either check.
    banner.Hide();
    EXPECT_FALSE(banner.IsOnScreen());
    banner.Show();
    EXPECT_TRUE(banner.IsOnScreen());
    world.Step(2);
    EXPECT_EQ(calls.Count("impression"), 1) << "hiding and showing the same ad is one impression";
    EXPECT_EQ(calls.Count("clicked"), 1);

    banner.Destroy();
    world.Step();
    EXPECT_EQ(Network().LiveBannerCount(), 0u);
    EXPECT_EQ(Ui::FindWidget<RectTransform>("AdBanner", true), nullptr);
    banner.Show();  // harmless on a destroyed banner
    EXPECT_FALSE(banner.IsOnScreen());
}

TEST(AdNetwork, AppStateNotificationsFollowTheApplicationsPauseAndResume) {
    TestWorld world;
    Network().SetSettings(QuickSettings());
    Calls calls;
    Network().AddAppStateListener([&](ads::AppState s) { calls.Add(ads::AppStateName(s)); });
    world.Step();
    // A resume that follows no pause is not a return to the game; repeats are not changes; focus is not
    // the application's state at all.
    for (bool paused : {false, true, true, false, false}) {
        world.engine().SetApplicationPaused(paused);
        // Focus is switched along with the pause, so a listener fed by focus as well would add
        // entries to the list.
        world.engine().SetApplicationFocus(!paused);
        world.Step();
    }
    world.Step();
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"Background", "Foreground"}));
    EXPECT_TRUE(calls.RanOnlyOff(std::this_thread::get_id()));
}

// The frame in which each of a series of loads answered, and how.
std::vector<std::string> LoadTimeline(uint32_t seed) {
    TestWorld::Options options;
    // Each call runs in its own world, so the seed and the settings are all that can differ
    // between two timelines.
    options.seed = seed;
    TestWorld world(options);
    ads::AdNetworkSettings s = QuickSettings();
    s.fillRate = 0.5f;
    // The spread is 3 to 36 frames at 60 a second, wide enough for the twelve loads to answer out
    // of order.
    s.loadDelayMinSeconds = 0.05f;
    s.loadDelayMaxSeconds = 0.6f;
    Network().SetSettings(s);
    std::vector<std::string> timeline;
    // Taken here on the main thread and copied into each callback, which runs on the network's
    // thread and needs a way back.
    MainThreadQueue::Sender toMain = MainThreadQueue::Current()->GetSender();
    for (int i = 0; i < 12; ++i)
        ads::InterstitialAd::Load("ferrowind/interstitial", {}, [&, toMain, i](ads::InterstitialAd ad, auto error) {
            // Appending on the main thread keeps the timeline free of locks and reads the frame
            // count where frames advance. The index and the outcome are copied because this runs
            // after the callback has returned.
            toMain.Post([&, i, filled = bool(ad), error] {
                // An entry reads frame, load index, outcome: load 3 filled in frame 20 gives
                // "20:3:ad". A failed load has its error message in place of "ad".
                timeline.push_back(std::to_string(Time::FrameCount()) + ":" + std::to_string(i) + ":" +
                                   (filled ? "ad" : error->message));
            });
        });
    world.StepUntil(600, [&] { return timeline.size() == 12; });
    return timeline;
}

TEST(AdNetwork, ASeededRunRepeatsFrameForFrame) {
    std::vector<std::string> first = LoadTimeline(7);
    // Checked first, so that two empty or cut-short timelines cannot pass as a repeat.
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(LoadTimeline(7), first);
    EXPECT_NE(LoadTimeline(8), first) << "the seed decides fills and delays";
}

TEST(AdNetworkSettings, ComeFromContentWithStoredOverrides) {
    TestWorld world;
    // The content file names the test identifiers.
    ads::AdNetworkSettings fromContent = ads::AdNetworkSettings::Load();
    EXPECT_FALSE(fromContent.testAdUnits.rewarded.empty());
    EXPECT_NE(fromContent.testAdUnits.rewarded, fromContent.testAdUnits.interstitial);

    // Overrides are stored under "AdNetwork." followed by the setting's name, and win over the
    // content file at the next Load.
    Prefs::Current().SetInt("AdNetwork.fillRate", 0);  // a whole number where a fraction is meant
    Prefs::Current().SetFloat("AdNetwork.rewardedVideoSeconds", 3.5f);
    Prefs::Current().SetInt("AdNetwork.consentRequired", 0);
    Prefs::Current().SetFloat("AdNetwork.showFailRate", 7);  // out of range: kept within 0..1
    ads::AdNetworkSettings s = ads::AdNetworkSettings::Load();
    EXPECT_EQ(s.fillRate, 0);
    EXPECT_EQ(s.rewardedVideoSeconds, 3.5f);
    EXPECT_FALSE(s.consentRequired);
    EXPECT_EQ(s.showFailRate, 1);

    // A bad file is reported and the built-in behaviour used, with no test identifiers.
    std::filesystem::path bad = world.dataFolder() / "ad_network.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load opens the file.
    std::ofstream(bad) << "{ \"fillRate\": \"lots\" }";
    ads::AdNetworkSettings fallback = ads::AdNetworkSettings::Load(bad);
    EXPECT_TRUE(adstest::LogHas("fillRate: expected a number", LogLevel::Error));
    // One bad value discards the whole file: the test identifiers are not carried over from the
    // regular content file either.
    EXPECT_TRUE(fallback.testAdUnits.banner.empty());
    EXPECT_EQ(fallback.fillRate, 0) << "stored overrides still apply";
}

}  // namespace
}  // namespace fw
