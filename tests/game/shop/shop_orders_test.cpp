// The supply orders: the stored list and its form, promotion oldest first, the wall-clock countdown (also with
// the game closed, and with the clock set back), skip prices and skips for energy or an ad, a damaged stored
// value, a list that survives a scene load and a kill at any moment.
#include "game/shop/shop_order_manager.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "game/core/game_manager.h"
#include "game/demo/puncture_demo.h"
#include "game/missions/skip_button_data.h"
#include "game/progress/player_progress_manager.h"
#include "game/progress/save_file.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/delivery_ui.h"
#include "game/core/stored_keys.h"
#include "game/shop/shop_system.h"
#include "game/services/ads_code_dravik.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/ui/ui.h"
#include "game/services/ads_world.h"

using namespace ferrowind;
using fw::Prefs;
using State = ShopOrder::OrderState;

namespace {

// The workshop of a player past the opening with `energy` to spend, loaded and through its first frame.
ShopOrderManager& OrdersWorkshop(fw::TestWorld& world, int energy = 100) {
    PrepareFinishedOpening(0);
    if (energy != 100) {
        SaveFile file(fw::DataFolder::Path() / SaveFile::kFileName);
        file.Write(PlayerSaveData{3500, 1, 0, 150, energy});
    }
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    EXPECT_TRUE(ShopOrderManager::instance);
    return *ShopOrderManager::instance;
}

const ShopOrder& Order(ShopOrderManager& m, size_t i) { return m.activeOrders.at(i); }

std::string EntryText(ShopOrderManager& m, const ShopOrder& o, const char* part) {
    fw::Object* entry = m.orderUIMap.count(o.orderId) ? m.orderUIMap[o.orderId].Get() : nullptr;
    if (!entry) return "<no entry>";
    if (std::string(part) == "state") return entry->GetComponent<DeliveryUIStateVisualizer>()->stateText->text;
    return entry->GetComponent<SkipButtonData>()->GetSkipCost();
}

}  // namespace

TEST(ShopOrders, TheFirstOrderDeliversAtOnceTheNextWaitsAndIsPromotedWhenTheFirstIsDone) {
    fw::TestWorld world;
    ShopOrderManager& m = OrdersWorkshop(world);
    m.AddOrder(InteractableType::Patch, 180);
    fw::Clock::Advance(1);
    m.AddOrder(InteractableType::SoapMachine, 240);
    world.Step();
    ASSERT_EQ(m.activeOrders.size(), 2u);
    const ShopOrder& first = Order(m, 0);
    EXPECT_EQ(first.orderId.size(), 36u);
    EXPECT_EQ(first.orderId[14], '4');  // version 4
    EXPECT_EQ(first.state, State::InProgress);
    EXPECT_EQ(EntryText(m, first, "state"), "DELIVERING");
    EXPECT_EQ(EntryText(m, first, "cost"), "36");  // 180 s: max(10, 180 / 5)
    EXPECT_EQ(Order(m, 1).state, State::Waiting);
    EXPECT_EQ(EntryText(m, Order(m, 1), "state"), "WAITING");
    EXPECT_EQ(EntryText(m, Order(m, 1), "cost"), "0");
    EXPECT_TRUE(m.CheckOrder(InteractableType::SoapMachine));

    fw::Clock::Advance(100);
    std::string soap = Order(m, 1).orderId;
    m.CompleteOrder(Order(m, 0).orderId, true);
    world.Step();
    EXPECT_TRUE(Order(m, 0).delivered);
    EXPECT_EQ(Order(m, 0).state, State::Delivered);
    EXPECT_FALSE(m.CheckOrder(InteractableType::Patch));
    EXPECT_EQ(m.GetPendingOrders().size(), 1u);
    // Promoted now, with its whole delivery time ahead of it.
    EXPECT_EQ(Order(m, 1).state, State::InProgress);
    EXPECT_EQ(m.GetRemainingTime(soap), 240);
    EXPECT_EQ(EntryText(m, Order(m, 1), "state"), "DELIVERING");
    EXPECT_EQ(EntryText(m, Order(m, 1), "cost"), "48");
    EXPECT_EQ(m.orderUIMap.size(), 1u);
    // The completed order stays in the list for this run, but not in the stored one: its parcel is its record.
    EXPECT_EQ(Prefs::Current().GetString(keys::ShopOrders.name).find("\"state\":2"), std::string::npos);

    // Skipping a waiting order while another counts down leaves two counting down.
    m.AddOrder(InteractableType::Patch, 180);
    m.AddOrder(InteractableType::SiphoningKit, 300);
    EXPECT_EQ(m.GetSkipCost(Order(m, 2)), 0);
    m.TrySkipOrder(Order(m, 2).orderId, false);
    EXPECT_EQ(Order(m, 1).state, State::InProgress);
    EXPECT_EQ(Order(m, 3).state, State::InProgress);
}

TEST(ShopOrders, SkipPricesAndWhatASkipTakes) {
    // Seconds left when skipped -> energy it costs.
    const std::pair<int, int> prices[] = {{54, 10}, {55, 11}, {0, 10}, {180, 36}};
    for (auto [left, cost] : prices) {
        SCOPED_TRACE(left);
        fw::TestWorld world;
        ShopOrderManager& m = OrdersWorkshop(world);
        m.AddOrder(InteractableType::Patch, 180);
        fw::Clock::Advance(180 - left);
        EXPECT_EQ(m.GetRemainingTime(Order(m, 0).orderId), left);
        EXPECT_EQ(m.GetSkipCost(Order(m, 0)), cost);
        EXPECT_EQ(m.IsOrderReady(Order(m, 0).orderId), left == 0);
    }

    // Energy exactly the price: skipped, none left; one short: nothing at all; an ad: free.
    const struct { int energy; bool rewarded; bool skipped; int energyAfter; } skips[] = {
        {36, false, true, 0}, {35, false, false, 35}, {0, true, true, 0}};
    for (const auto& s : skips) {
        SCOPED_TRACE(std::to_string(s.energy) + (s.rewarded ? " rewarded" : ""));
        fw::TestWorld world;
        ShopOrderManager& m = OrdersWorkshop(world, s.energy);
        m.AddOrder(InteractableType::Patch, 180);
        m.TrySkipOrder(Order(m, 0).orderId, s.rewarded);
        EXPECT_EQ(Order(m, 0).delivered, s.skipped);
        EXPECT_EQ(PlayerProgressManager::instance->energyAvailable, s.energyAfter);
        EXPECT_EQ(m.orderUIMap.size(), s.skipped ? 0u : 1u);
    }
}

TEST(ShopOrders, TheCountdownRunsOnTheWallClockAndNeverOutgrowsItsDeliveryTime) {
    fw::TestWorld world;
    ShopOrderManager& m = OrdersWorkshop(world);
    m.AddOrder(InteractableType::Patch, 180);
    m.AddOrder(InteractableType::SoapMachine, 240);
    const std::string patch = Order(m, 0).orderId;
    fw::Clock::Advance(-3600);  // the clock set back an hour
    EXPECT_EQ(m.GetRemainingTime(patch), 180);
    fw::Clock::Advance(3600 + 60);
    EXPECT_EQ(m.GetRemainingTime(patch), 120);

    // Closed for longer than the delivery: due at the next start, and the rider is sent at once; the waiting
    // order starts counting only when promoted.
    world.Restart();
    fw::Clock::Advance(600);
    ShopOrderManager& again = OrdersWorkshop(world);
    ASSERT_EQ(again.activeOrders.size(), 2u);
    EXPECT_TRUE(again.IsOrderReady(patch));
    EXPECT_TRUE(ShopSystem::instance->RiderExistsForOrder(patch));
    EXPECT_TRUE(fw::Log::Contains("[ShopSystem] A rider is on the way with order " + patch + " (Patch)"));
    EXPECT_EQ(again.GetRemainingTime(Order(again, 1).orderId), 240);
    world.Step(5);
    EXPECT_EQ(ShopSystem::instance->ridersSent.size(), 1u);

    // A delivery time of 0 is due in the same purchase.
    again.CompleteOrder(patch, true);
    again.CompleteOrder(Order(again, 1).orderId, true);
    ShopEntry instant{"", InteractableType::Patch, "Patches", 10, 0};
    ShopSystem::instance->BuyAction(instant);
    EXPECT_TRUE(ShopSystem::instance->RiderExistsForOrder(again.activeOrders.back().orderId));
}

TEST(ShopOrders, TheStoredListKeepsItsFormAndReadsAStartTimeGivenAsNullOrLeftOut) {
    fw::TestWorld world;
    ShopOrderManager& m = OrdersWorkshop(world);
    m.AddOrder(InteractableType::Patch, 180);
    m.AddOrder(InteractableType::SoapMachine, 240);
    const std::string text = Prefs::Current().GetString(keys::ShopOrders.name);
    const std::string expected = "{\"orders\":[{\"orderId\":\"" + Order(m, 0).orderId +
                                 "\",\"entryType\":5,\"orderUnixTime\":1767225600,\"deliverySeconds\":180,"
                                 "\"delivered\":false,\"state\":1,\"progressionStartTime\":1767225600},"
                                 "{\"orderId\":\"" + Order(m, 1).orderId +
                                 "\",\"entryType\":10,\"orderUnixTime\":1767225600,\"deliverySeconds\":240,"
                                 "\"delivered\":false,\"state\":0,\"progressionStartTime\":null}]}";
    EXPECT_EQ(text, expected);

    Prefs::Current().SetString(keys::ShopOrders.name,
                               "{\"orders\":[{\"orderId\":\"a\",\"entryType\":5,\"orderUnixTime\":7,"
                               "\"deliverySeconds\":180,\"delivered\":false,\"state\":1}]}");
    m.LoadOrders();
    ASSERT_EQ(m.activeOrders.size(), 1u);
    EXPECT_FALSE(Order(m, 0).progressionStartTime.has_value());
    EXPECT_EQ(m.GetRemainingTime("a"), 180);
    m.ResumeOrderProgressionAfterLoad();
    EXPECT_EQ(Order(m, 0).progressionStartTime, fw::Clock::NowUnix());
    // A wrapper without its member reads as an empty list.
    Prefs::Current().SetString(keys::ShopOrders.name, "{}");
    m.LoadOrders();
    EXPECT_TRUE(m.activeOrders.empty());
}

// Delivered orders leave the stored list in the same write that stores their parcel, so a player's list does
// not grow with the days; a list written before that loads without them.
TEST(ShopOrders, ADeliveredOrderLeavesTheStoredListAsItsParcelIsStored) {
    fw::TestWorld world;
    ShopOrderManager& m = OrdersWorkshop(world);
    m.AddOrder(InteractableType::Patch, 180);
    m.AddOrder(InteractableType::SoapMachine, 240);
    const std::string patch = Order(m, 0).orderId, soap = Order(m, 1).orderId;
    m.CompleteOrder(patch, true);
    const std::string stored = Prefs::Current().GetString(keys::ShopOrders.name);
    EXPECT_EQ(stored.find(patch), std::string::npos);
    EXPECT_NE(stored.find(soap), std::string::npos);
    EXPECT_NE(Prefs::Current().GetString(keys::PendingParcels.name).find("\"contentType\":5"), std::string::npos)
        << Prefs::Current().GetString(keys::PendingParcels.name);
    EXPECT_EQ(m.Find(soap)->state, State::InProgress);

    Prefs::Current().SetString(keys::ShopOrders.name,
                               "{\"orders\":[{\"orderId\":\"old\",\"entryType\":5,\"orderUnixTime\":7,"
                               "\"deliverySeconds\":180,\"delivered\":true,\"state\":2},"
                               "{\"orderId\":\"b\",\"entryType\":5,\"orderUnixTime\":8,"
                               "\"deliverySeconds\":180,\"delivered\":false,\"state\":0}]}");
    m.LoadOrders();
    ASSERT_EQ(m.activeOrders.size(), 1u);
    EXPECT_EQ(Order(m, 0).orderId, "b");
}

TEST(ShopOrders, AnUnreadableStoredListIsKeptAsideAndTheListStartsEmpty) {
    const char* damaged[] = {"{\"orders\":[{\"orderId\":", "{\"orders\":[{\"orderId\":\"a\",\"state\":7}]}",
                             "{\"orders\":\"patches\"}"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        fw::TestWorld world;
        Prefs::Current().SetString(keys::ShopOrders.name, text);
        Prefs::Current().SetString(keys::ShopOrdersUnreadable.name, "an older damaged list");
        ShopOrderManager& m = OrdersWorkshop(world);
        EXPECT_TRUE(m.activeOrders.empty());
        EXPECT_EQ(Prefs::Current().GetString(keys::ShopOrders.name), "{\"orders\":[]}");
        // Neither copy is written over.
        EXPECT_EQ(Prefs::Current().GetString(keys::ShopOrdersUnreadable.name), "an older damaged list");
        EXPECT_EQ(Prefs::Current().GetString(std::string(keys::ShopOrdersUnreadable.name) + "_2"), text);
        bool logged = false;
        for (const auto& line : fw::Log::Captured())
            logged = logged || (line.level == fw::LogLevel::Error &&
                                line.text.find("The stored orders cannot be read") != std::string::npos);
        EXPECT_TRUE(logged);
        m.AddOrder(InteractableType::Patch, 180);
        EXPECT_EQ(m.activeOrders.size(), 1u);
    }
}

// The manager outlives the scene: a reloaded workshop's copy hands over its list, which shows every pending
// order again; an ad's reward that arrives in another scene still skips the stored order, touching nothing gone.
TEST(ShopOrders, TheListSurvivesASceneLoadAndAnAdRewardArrivingElsewhereStillSkips) {
    fw::TestWorld world;
    fw::ads::AdNetwork::Require().SetSettings(adstest::QuickNetwork());
    world.engine().CreateObject("Ads")->AddComponent<Ads_Code_Dravik>();
    ShopOrderManager& m = OrdersWorkshop(world);
    ASSERT_TRUE(Ads_Code_Dravik::instance);
    m.AddOrder(InteractableType::Patch, 180);
    m.AddOrder(InteractableType::SoapMachine, 240);
    world.engine().LoadScene(kWorkshopBuildIndex);
    world.Step(2);
    ASSERT_EQ(ShopOrderManager::instance.Get(), &m);
    EXPECT_EQ(world.engine().FindObjectsOfType<ShopOrderManager>(true).size(), 1u);
    ASSERT_TRUE(m.deliveriesParent);
    EXPECT_EQ(m.deliveriesParent->transform.ChildCount(), 2);
    EXPECT_EQ(m.orderUIMap.size(), 2u);

    // The ad is asked for from the entry; before its reward comes, the player is in another scene.
    const std::string patch = Order(m, 0).orderId;
    fw::Object* entry = m.orderUIMap[patch].Get();
    ASSERT_NE(entry, nullptr);
    Ads_Code_Dravik& ads = *Ads_Code_Dravik::instance;
    ads.rewardCallback = nullptr;
    entry->GetComponent<SkipButtonData>()->skipButtonAd->onClick.Invoke();
    ASSERT_TRUE(ads.rewardCallback);
    world.engine().RegisterScene(5, "Elsewhere", [](fw::Scene&) { fw::CreateObject("Pitch"); });
    world.engine().LoadScene(5);
    world.Step(2);
    EXPECT_FALSE(GameManager::instance);
    ads.GiveReward();
    EXPECT_TRUE(Order(m, 0).delivered);
    EXPECT_EQ(Order(m, 1).state, State::InProgress);
    // Stored as delivered: gone from the stored list, its parcel stored.
    EXPECT_EQ(Prefs::Current().GetString(keys::ShopOrders.name).find(patch), std::string::npos);
    EXPECT_NE(Prefs::Current().GetString(keys::PendingParcels.name).find("\"contentType\":5"), std::string::npos);
    EXPECT_EQ(m.orderUIMap.count(patch), 0u);
}

// After a declined consent the ad skip tells the player that ads are off and asks for no ad; the skip for
// energy still works. The next-delivery panel shows its hint once, ever.
TEST(ShopOrders, AfterADeclinedConsentTheAdSkipSaysAdsAreOff) {
    fw::TestWorld world;
    fw::ads::AdNetwork::Require().SetSettings(adstest::QuickNetwork(/*consentRequired=*/true));
    world.engine().CreateObject("Ads")->AddComponent<Ads_Code_Dravik>();
    ShopOrderManager& m = OrdersWorkshop(world);
    ASSERT_TRUE(world.StepUntil(600, [] { return fw::ads::AdNetwork::Require().ConsentFormShowing(); }));
    ASSERT_TRUE(fw::Ui::ClickButton(fw::ads::ConsentFormOverlay::kDeclineButton));
    world.Step(30);

    fw::Object* hint = world.engine().FindObject("Delivery Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(Prefs::Current().GetInt(keys::ShownTutorialDelivery.name), 1);

    m.AddOrder(InteractableType::Patch, 180);
    SkipButtonData* entry = m.orderUIMap.begin()->second->GetComponent<SkipButtonData>();
    Ads_Code_Dravik::instance->rewardCallback = nullptr;
    entry->skipButtonAd->onClick.Invoke();
    GameManager& hub = *GameManager::instance;
    EXPECT_TRUE(hub.confirmationPanel->activeSelf());
    EXPECT_EQ(hub.confirmationHeadingText->text, "ADS ARE OFF");
    EXPECT_FALSE(Ads_Code_Dravik::instance->rewardCallback);
    entry->skipButton->onClick.Invoke();
    EXPECT_TRUE(Order(m, 0).delivered);

    // A later start keeps the hint away.
    world.Restart();
    OrdersWorkshop(world);
    hint = nullptr;
    for (fw::Object* o : world.engine().AllObjects(true))
        if (o->name == "Delivery Hint") hint = o;
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->activeSelf());
}

namespace {

// The child of the kill test: a manager that places orders and completes every other one, forever.
[[noreturn]] void PlaceOrdersForever(const std::filesystem::path& folder) {
    fw::Log::SetConsole(false);
    fw::Log::StopCapture();
    fw::DataFolder::Set(folder);
    Prefs::SetCurrent(std::make_unique<Prefs>(folder)).Load();
    fw::Engine engine;
    fw::Clock::Set(1767225600);
    auto* m = engine.CreateObject("Orders")->AddComponent<ShopOrderManager>();
    engine.Frame(1.0f / 60);
    for (int n = 0;; ++n) {
        m->AddOrder(InteractableType::Patch, 180);
        if (n % 2 == 1) m->CompleteOrder(m->activeOrders.back().orderId, true);
        fw::Clock::Advance(1);
    }
}

}  // namespace

TEST(ShopOrdersCrashSafety, OrdersSurviveAKillAtAnyMoment) {
    // No engine in this process while the children run one of their own.
    const std::filesystem::path folder = fw::MakeTempDataFolder();
    ASSERT_FALSE(folder.empty());
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 25);
    size_t last = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlaceOrdersForever(folder);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;

        // What the next start reads: a whole list, never shorter than the one before the kill.
        Prefs prefs(folder);
        ASSERT_TRUE(prefs.Load());
        if (!prefs.HasKey(keys::ShopOrders.name)) continue;
        auto parsed = fw::FromJson<ShopOrderListWrapper>(prefs.GetString(keys::ShopOrders.name));
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        const auto& orders = parsed.value().orders;
        ASSERT_GE(orders.size(), last);
        last = orders.size();
        for (const ShopOrder& o : orders) ASSERT_EQ(o.delivered, o.state == State::Delivered);
        EXPECT_FALSE(prefs.HasKey(keys::ShopOrdersUnreadable.name));
    }
    EXPECT_GT(last, 0u) << "the child never stored an order";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
