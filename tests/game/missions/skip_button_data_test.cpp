// The delivery list's entry, instantiated from the workshop's template: its real-time countdown, its fill,
// "Incoming!" with both skip buttons switched off, and its buttons rebound on every assignment.
#include "game/missions/skip_button_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/scenes/workshop_dialogues.h"
#include "game/scenes/workshop_scene.h"
#include "game/services/ads_world.h"
#include "game/shop/shop_order_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui.h"

using namespace ferrowind;

// Follows SkipButtonData from a bare formatter call up to the ad button's refusal. The tests that
// need the real entry register and load the workshop scene, step once so that
// GameManager::instance is there, enter the workshop, and only then instantiate the delivery
// template under the order manager's deliveriesParent. AssignSkipButtonData hands the entry a
// callback returning the seconds left, so a test moves time with StepRealSeconds and reads the
// outcome through GetTime, the fill image and the two buttons.
TEST(SkipButton, FormatsWholeMinutesAndSeconds) {
    // Minutes are padded to two digits but never carried into hours: 6000 / 60 = 100 gives
    // "100:00". 125 = 2 * 60 + 5 shows the padding of both parts.
    const std::pair<int, const char*> cases[] = {{0, "00:00"}, {5, "00:05"},   {90, "01:30"},
                                                 {125, "02:05"}, {3599, "59:59"}, {6000, "100:00"}};
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(SkipButtonData::FormatTime(seconds), text);
    }
}

TEST(SkipButton, ADeliveryEntryCountsDownOnTheWallClockToIncoming) {
    fw::TestWorld world;
    fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->EnterWorkshop();
    const fw::Template* entryTemplate = world.engine().FindTemplate(kDeliveryEntryTemplate);
    ASSERT_NE(entryTemplate, nullptr);
    ASSERT_TRUE(ShopOrderManager::instance && ShopOrderManager::instance->deliveriesParent);
    fw::Object* entry = world.engine().Instantiate(*entryTemplate, ShopOrderManager::instance->deliveriesParent.Get());
    auto* data = entry->GetComponent<SkipButtonData>();
    ASSERT_NE(data, nullptr);

    // The due moment is absolute and the callback subtracts the clock anew at each call, so the
    // countdown can't drift with frames. The clamp keeps it at 0 once the moment has passed.
    int64_t due = fw::Clock::NowUnix() + 90;
    auto remaining = [due] { return int(std::max<int64_t>(0, due - fw::Clock::NowUnix())); };
    int skips = 0, earlier = 0;
    // Two assignments to one entry, as when it is reused: the cost has to read 18 instead of 7,
    // and a click may run only the second listener.
    data->AssignSkipButtonData("Patch", remaining, 7, [&] { ++earlier; }, nullptr);
    data->AssignSkipButtonData("Patch", remaining, 18, [&] { ++skips; }, nullptr);
    EXPECT_EQ(data->deliveryNameText->text, "Patch");
    EXPECT_EQ(data->GetSkipCost(), "18");
    EXPECT_EQ(data->GetTime(), "01:30");
    // The time left at the assignment counts as the full bar, so the fill is 90 / 90 = 1 before a
    // single frame has run.
    EXPECT_EQ(data->timerFillImage->fillAmount, 1);
    world.Step();
    ASSERT_TRUE(world.ClickButton("Skip Delivery Button")) << fw::Ui::LastFailure();
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(earlier, 0);  // the first binding's listener was replaced

    // Half way, paused: the countdown runs on real time.
    fw::Time::SetTimeScale(0);
    // The extra 0.2 s carries the clock safely past the 45th whole second, leaving 90 - 45 = 45.
    // The fill's tolerance of 0.02 is worth 1.8 s of the 90.
    world.StepRealSeconds(45.2f);
    EXPECT_EQ(data->GetTime(), "00:45");
    EXPECT_NEAR(data->timerFillImage->fillAmount, 0.5f, 0.02f);
    fw::Time::SetTimeScale(1);

    // 45.2 + 46 = 91.2 s have now passed, more than the 90 ordered, so the callback returns 0 and
    // the entry switches to its final text.
    world.StepRealSeconds(46);
    EXPECT_EQ(data->GetTime(), "Incoming!");
    EXPECT_EQ(data->timerFillImage->fillAmount, 0);
    EXPECT_FALSE(data->skipButton->interactable);
    EXPECT_FALSE(data->skipButtonAd->interactable);
    EXPECT_FALSE(world.ClickButton("Skip Delivery Button"));
    EXPECT_EQ(skips, 1);
}

TEST(SkipButton, ADisabledEntryStopsCountingAndDoesNotResume) {
    fw::TestWorld world;
    // Only the timer label is wired here, so assigning and ticking must work without the name, the
    // fill image or the buttons.
    auto* data = world.engine().CreateObject("Entry")->AddComponent<SkipButtonData>();
    auto* timer = world.engine().CreateObject("Timer", &data->object())->AddComponent<fw::Label>();
    data->timerText = timer;
    world.Step();
    int64_t due = fw::Clock::NowUnix() + 30;
    data->AssignSkipButtonData("Soap", [due] { return int(due - fw::Clock::NowUnix()); }, 10, nullptr, nullptr);
    world.StepRealSeconds(5.2f);
    EXPECT_EQ(data->GetTime(), "00:25");
    data->SetEnabled(false);
    // By the end 15.2 s have passed and the callback would give about 15, yet the text stays at
    // 25: disabling ends the countdown for good, and enabling alone does not start it again.
    world.StepRealSeconds(5);
    data->SetEnabled(true);
    world.StepRealSeconds(5);
    EXPECT_EQ(data->GetTime(), "00:25");
}

TEST(SkipButton, AfterDeclinedAdsTheAdSkipSaysAdsAreOff) {
    fw::TestWorld world;
    fw::ads::AdNetwork::Require().SetSettings(adstest::QuickNetwork(/*consentRequired=*/true));
    fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
    // Asked in an earlier run, and declined.
    fw::Prefs::Current().SetInt("AdConsentStatus", int(fw::ads::ConsentStatus::Obtained));
    fw::Prefs::Current().SetInt("AdConsentChoice", 2);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.engine().CreateObject("Ads")->AddComponent<Ads_Code_Dravik>();  // the boot scene's service
    world.Step();
    GameManager::instance->EnterWorkshop();
    // The service needs some frames to take in the stored refusal. Clicking earlier would test a
    // network still starting up instead of a declined one.
    ASSERT_TRUE(world.StepUntil(120, [] {
        Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get();
        return ads && ads->RewardedAdsDeclined();
    }));
    const fw::Template* entryTemplate = world.engine().FindTemplate(kDeliveryEntryTemplate);
    ASSERT_NE(entryTemplate, nullptr);
    fw::Object* entry = world.engine().Instantiate(*entryTemplate, ShopOrderManager::instance->deliveriesParent.Get());
    auto* data = entry->GetComponent<SkipButtonData>();
    int skipped = 0;
    // A constant 60 never reaches "Incoming!", which would switch the ad button off before the
    // click.
    data->AssignSkipButtonData("Patch", [] { return 60; }, 5, nullptr, [&] { ++skipped; });
    world.Step();
    // Earlier lines are dropped so that the check for "not ready" sees only what this click logs.
    fw::Log::ClearCaptured();
    ASSERT_TRUE(world.ClickButton("Skip Delivery Ad Button")) << fw::Ui::LastFailure();
    GameManager& hub = *GameManager::instance.Get();
    // A refusal must be told apart from an ad that has not loaded: the player gets the panel, no
    // "not ready" line is logged, and the delivery is not skipped.
    EXPECT_TRUE(hub.confirmationPanel->activeSelf());
    EXPECT_EQ(hub.confirmationHeadingText->text, GameManager::kAdsOffHeading);
    EXPECT_FALSE(fw::Log::Contains("Rewarded ad is not ready yet."));
    EXPECT_EQ(skipped, 0);

    // The settings panel's privacy choice brings the consent form back.
    hub.confirmationPanel->SetActive(false);
    hub.OpenSettings();
    world.Step();
    ASSERT_TRUE(world.ClickButton("Privacy Button")) << fw::Ui::LastFailure();
    EXPECT_TRUE(world.StepUntil(120, [] { return fw::ads::AdNetwork::Require().ConsentFormShowing(); }));
}
