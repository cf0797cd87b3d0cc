// The shop panel as the renderer draws it in the workshop: the card over the game with one row per supply and
// its buy button, usable or not. FW_SHOP_SCREENSHOT=path also keeps the frame as a picture to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/core/game_manager.h"
#include "game/demo/puncture_demo.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_order_manager.h"
#include "game/shop/shop_system.h"
#include "support/gl_test_screen.h"

using namespace ferrowind;

TEST(ShopPanelRender, TheShopShowsARowPerSupplyWithItsBuyButton) {
    constexpr int kWidth = 1280, kHeight = 720;
    fw::TestWorld world(fw::TestWorld::Options{.screenSize = {kWidth, kHeight}});
    fw::gltest::GpuScreen screen(world, kWidth, kHeight);
    if (!screen.unavailable.empty()) GTEST_SKIP() << screen.unavailable;
    if (screen.window.DrawableSize().x != kWidth) GTEST_SKIP() << "the window is not the asked size";
    PrepareFinishedOpening(3);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    GameManager& hub = *GameManager::instance;
    if (hub.welcomePanel->activeSelf()) hub.HideWelcomeScreen();
    hub.PlayButton();
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return hub.gameplayPanel->activeInHierarchy(); }));
    ShopOrderManager::instance->AddOrder(InteractableType::SoapMachine, 240);
    hub.ShowShopPanel();
    world.Step(3);

    fw::gltest::Picture frame = screen.Draw();
    if (const char* keep = std::getenv("FW_SHOP_SCREENSHOT")) screen.renderer->SaveScreenshot(keep);
    // The card's light face in the middle, the dimmed game at the edge.
    EXPECT_GT(frame.At(640, 150).Brightness(), 200);
    EXPECT_LT(frame.At(150, 360).Brightness(), frame.At(640, 150).Brightness());
    // A buy button down the card's right side of every row: yellow where it can be pressed (patches), paler
    // where the supply's area or job is still locked (the wash bay, the oil change).
    const fw::gltest::Rgb yellow{255, 190, 50};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        float y = 720 - (230 + row * 92.0f);
        fw::gltest::Rgb middle = frame.At(950, y);
        EXPECT_GT(middle.Brightness(), 150);
        EXPECT_EQ(middle.Distance(yellow) < 40, row == 0) << middle.r << "," << middle.g << "," << middle.b;
    }

    // Closed again: the delivery list and the next-delivery panel over the game.
    hub.shopPanel->SetActive(false);
    world.Step(3);
    screen.Draw();
    if (const char* keep = std::getenv("FW_SHOP_SCREENSHOT"))
        screen.renderer->SaveScreenshot(std::string(keep) + ".deliveries.png");
}
