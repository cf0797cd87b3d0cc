// The delivery list slides in and out with its toggle, and never shows together with the compact
// next-delivery panel: it starts sliding out, a tap during a slide changes nothing, and a purchase slides it in
// again from out of sight.
#include "game/shop/deliveries_show_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/demo/puncture_demo.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/delivery_ui.h"
#include "game/shop/shop_system.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

using namespace ferrowind;


namespace {

// These tests buy supplies and press buttons in the real workshop scene, step the world through
// each slide, then check the delivery list and the next-delivery panel against each other. This
// struct is their shared handle: Buy and Tap drive the game, and ExpectAtRest checks the whole
// settled picture. It binds the live handler by reference when it is built, so the scene must be
// loaded first, which InTheWorkshop does. A DeliveryList must not outlive that scene or its world.
struct DeliveryList {
    fw::TestWorld& world;
    DeliveriesShowHandler& slide = *DeliveriesShowHandler::instance;

    fw::Vec2 At() const { return fw::RectTransform::Of(*slide.objectToAnimate).anchoredPosition; }
    fw::Vec2 PlaceOf(const fw::Ref<fw::Object>& marker) const {
        return fw::RectTransform::Of(*marker).anchoredPosition;
    }
    std::string Caption() const { return slide.statusText->text; }
    const fw::CanvasGroup& NextPanel() const { return *slide.activeDeliveryCanvasGroup; }
    // How far the arrow's turn about z is from `degrees`, the short way round.
    float ArrowOffFrom(float degrees) const {
        const float z = slide.arrowImage->transform.localRotation.EulerAngles().z;
        // Adding 540 (a full turn plus a half) keeps the fmod operand positive, and taking 180 off
        // afterwards centres the result on zero. For z = 359.8 against 0 degrees: 899.8 leaves
        // 179.8, less 180 is -0.2, so the arrow is 0.2 off and not 359.8.
        return std::abs(std::fmod(z - degrees + 540.0f, 360.0f) - 180.0f);
    }
    void Tap() { ASSERT_TRUE(world.ClickButton("Delivery List Toggle")) << fw::Ui::LastFailure(); }
    void Buy(InteractableType kind) {
        // Returning on the first match makes one purchase per call; the failure below is reached
        // only when no entry sells the kind.
        for (const auto& e : ShopSystem::instance->shopEntries)
            if (e.shopEntryType == kind) return ShopSystem::instance->BuyAction(e);
        FAIL() << "nothing sells " << NameOf(kind);
    }
    // At rest, handler state, position, caption, arrow and panel must all agree. The caption names
    // what the next tap would do, so a shown list reads HIDE.
    void ExpectAtRest(DeliveryContentState state) {
        const bool showing = state == DeliveryContentState::Showing;
        EXPECT_EQ(slide.currentState, state);
        EXPECT_FALSE(slide.inAnimation);
        const fw::Vec2 place = PlaceOf(showing ? slide.showingTransform : slide.hiddenTransform);
        EXPECT_FLOAT_EQ(At().x, place.x);
        EXPECT_FLOAT_EQ(At().y, place.y);
        EXPECT_EQ(Caption(), showing ? "HIDE" : "SHOW");
        EXPECT_LT(ArrowOffFrom(showing ? 180.0f : 0.0f), 0.5f);
        EXPECT_FLOAT_EQ(NextPanel().alpha, showing ? 0.0f : 1.0f);
        // Being transparent is not enough: the faded panel must also let taps through.
        EXPECT_EQ(NextPanel().blocksRaycasts, !showing);
    }
};

// In the workshop past the opening, with patches and soap to order.
DeliveryList InTheWorkshop(fw::TestWorld& world) {
    // Stored values go in before the scene loads, so that its objects start from them.
    PrepareFinishedOpening(0);
    fw::Prefs::Current().SetInt(keys::ProductStock(InteractableType::SoapMachine), 0);
    keys::Set(keys::ShownWelcomeScreen, 1);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    EXPECT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
    // The wait is capped at 600 steps. EXPECT is used because gtest's ASSERT cannot return from a
    // function that yields a value.
    EXPECT_TRUE(world.StepUntil(60 * 10, [] {
        return GameManager::instance && GameManager::instance->gameplayPanel->activeInHierarchy();
    }));
    return DeliveryList{world};
}

}  // namespace

TEST(DeliveryList, StartsOutOfSightAndTheToggleSlidesItInAndOutWithTapsDuringASlideIgnored) {
    fw::TestWorld world;
    DeliveryList list = InTheWorkshop(world);
    list.ExpectAtRest(DeliveryContentState::Hidden);
    list.Buy(InteractableType::Patch);
    world.StepSeconds(DeliveriesShowHandler::kSlideSeconds + 0.1f);
    list.ExpectAtRest(DeliveryContentState::Showing);

    // Half way out a tap changes nothing: the slide ends where it was going.
    list.Tap();
    EXPECT_TRUE(list.slide.inAnimation);
    // Caption and panel switch as soon as the slide begins, while the list itself is still moving.
    EXPECT_EQ(list.Caption(), "SHOW");
    EXPECT_FLOAT_EQ(list.NextPanel().alpha, 1.0f);
    world.StepSeconds(DeliveriesShowHandler::kSlideSeconds / 2);
    const float halfWay = list.At().x;
    // The hidden place lies at the larger x, so half way out is strictly between the two.
    EXPECT_GT(halfWay, list.PlaceOf(list.slide.showingTransform).x);
    EXPECT_LT(halfWay, list.PlaceOf(list.slide.hiddenTransform).x);
    list.Tap();
    // The state already names the slide's goal; a tap that counted would have turned it back to
    // Showing.
    EXPECT_EQ(list.slide.currentState, DeliveryContentState::Hidden);
    world.StepSeconds(DeliveriesShowHandler::kSlideSeconds / 2 + 0.1f);
    list.ExpectAtRest(DeliveryContentState::Hidden);

    // The compact panel, back in view, brings the list in too.
    ASSERT_TRUE(world.ClickButton("Next Delivery Button"));
    world.StepSeconds(DeliveriesShowHandler::kSlideSeconds + 0.1f);
    list.ExpectAtRest(DeliveryContentState::Showing);
}

TEST(DeliveryList, APurchaseWhileShownSlidesItInAgainFromOutOfSight) {
    fw::TestWorld world;
    DeliveryList list = InTheWorkshop(world);
    list.Buy(InteractableType::Patch);
    world.StepSeconds(DeliveriesShowHandler::kSlideSeconds + 0.1f);
    list.ExpectAtRest(DeliveryContentState::Showing);

    list.Buy(InteractableType::SoapMachine);
    EXPECT_TRUE(list.slide.inAnimation);
    // Checked before any further step, so the list has jumped back to its hidden place and barely
    // moved.
    EXPECT_NEAR(list.At().x, list.PlaceOf(list.slide.hiddenTransform).x, 1.0f);
    world.StepSeconds(DeliveriesShowHandler::kSlideSeconds + 0.1f);
    list.ExpectAtRest(DeliveryContentState::Showing);
}

TEST(DeliveryList, TheToggleTakesAwayTheNextDeliveryHint) {
    fw::TestWorld world;
    DeliveryList list = InTheWorkshop(world);
    list.Buy(InteractableType::Patch);
    world.StepSeconds(DeliveriesShowHandler::kSlideSeconds + 0.1f);
    auto* next = list.slide.activeDeliveryCanvasGroup->object().GetComponent<ActiveDeliveryTimerShow>();
    ASSERT_NE(next, nullptr);
    // The hint must be up first, or its absence after the tap would prove nothing.
    ASSERT_TRUE(next->touchTutorial->activeSelf());
    list.Tap();
    EXPECT_FALSE(next->touchTutorial->activeSelf());
}
