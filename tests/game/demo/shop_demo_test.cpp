// The shop's bot script played end to end in the workshop: from a finished opening with no patches, the
// shop is opened, patches are ordered and the delivery is skipped for energy, through the ray, keys and
// buttons only; the stored orders and the numbers show it.
#include "game/demo/shop_demo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/workshop_scene.h"
#include "game/core/stored_keys.h"
#include "game/shop/shop_order.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

TEST(ShopDemo, PatchesAreOrderedAndTheirDeliverySkippedForEnergy) {
    fw::TestWorld world;
    PrepareShopDemo();
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    fw::Bot bot;
    std::vector<std::string> told;
    BuildShopDemo(bot, [&](const std::string& line) { told.push_back(line); });
    fw::Bot::Result result = bot.Run(world.engine(), world.frameDelta(), 60 * 60);
    ASSERT_TRUE(result.success) << result.failedStep << ": " << result.reason;
    ASSERT_FALSE(told.empty());
    // 150 coins for the patches; a 180 s delivery skipped a second or so in costs 35 or 36 energy.
    const std::string& summary = told.back();
    EXPECT_EQ(summary.rfind("summary: coins 3500->3350 energy 100->6", 0), 0u) << summary;
    EXPECT_NE(summary.find(" orders 1 delivered 1"), std::string::npos) << summary;
    // The parcel was carried to the shelf and unpacked: the patch stock is at capacity.
    EXPECT_NE(summary.find(" patches 10/10"), std::string::npos) << summary;

    // Delivered and unpacked: nothing is left to come.
    auto stored = fw::FromJson<ShopOrderListWrapper>(fw::Prefs::Current().GetString(keys::ShopOrders.name));
    ASSERT_TRUE(stored.ok()) << stored.error();
    EXPECT_TRUE(stored.value().orders.empty());
}

TEST(ShopDemo, ADueOrderIsBroughtByTheRiderAndUnpackedAtTheShelf) {
    fw::TestWorld world;
    PrepareDeliveryDemo();
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    fw::Bot bot;
    std::vector<std::string> told;
    BuildDeliveryDemo(bot, [&](const std::string& line) { told.push_back(line); });
    fw::Bot::Result result = bot.Run(world.engine(), world.frameDelta(), 60 * 60 * 2);
    ASSERT_TRUE(result.success) << result.failedStep << ": " << result.reason;
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "summary: orders 1 delivered 1 patches 10/10");
}
