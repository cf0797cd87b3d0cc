// Swapped in-hand models and crouching.
#include <gtest/gtest.h>

#include "game/interaction/crouching_handler.h"
#include "game/interaction/dedicated_holding_manager.h"
#include "platform/player/first_person_controller.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

TEST(DedicatedHolding, SwapsModelsAndUsesTheFirstEntryOfAKind) {
    fw::TestWorld world;
    fw::Engine& e = world.engine();
    auto* manager = e.CreateObject("Holders")->AddComponent<DedicatedHoldingManager>();
    fw::Object* hand = e.CreateObject("SprayInHand");
    fw::Object* scene = e.CreateObject("SprayOnStand");
    fw::Object* otherHand = e.CreateObject("SecondInHand");
    // Both in-hand models start hidden, so one that is active later was switched on by the
    // manager.
    hand->SetActive(false);
    otherHand->SetActive(false);
    scene->transform.localPosition = {2, 1, 3};
    // The two entries share kind and stand model and differ only in the in-hand one, so that model
    // alone shows which entry was used.
    manager->dedicatedHolderDataList = {{InteractableType::SoapMachine, hand, scene},
                                        {InteractableType::SoapMachine, otherHand, scene}};
    EXPECT_TRUE(manager->CheckInList(InteractableType::SoapMachine));
    EXPECT_FALSE(manager->CheckInList(InteractableType::Wrench));
    // True means taken in hand: the in-hand model appears and the one on the stand is hidden.
    // False swaps them back.
    manager->CheckForDedicated(InteractableType::SoapMachine, true);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(scene->activeSelf());
    EXPECT_FALSE(otherHand->activeSelf());
    manager->CheckForDedicated(InteractableType::SoapMachine, false);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(scene->activeSelf());
    EXPECT_EQ(scene->transform.localPosition, (fw::Vec3{2, 1, 3}));  // the object itself never moves
    manager->CheckForDedicated(InteractableType::Wrench, true);      // not listed: nothing happens
    EXPECT_TRUE(scene->activeSelf());
}

TEST(Crouching, LowersTheViewSlowsTheWalkAndReturns) {
    fw::TestWorld world;
    fw::Object* player = world.engine().CreateObject("Player");
    auto* controller = player->AddComponent<fw::FirstPersonController>();
    auto* crouch = player->AddComponent<CrouchingHandler>();
    world.Step();
    crouch->cameraObject = controller->cameraObject;
    fw::Object* view = controller->cameraObject.Get();
    ASSERT_NE(view, nullptr);
    view->transform.localPosition.y = 0.7f;
    // This handler has already been through a frame, before the view was set to 0.7. A new one
    // gets its camera ahead of its first frame, so it takes 0.7 as the standing height.
    world.engine().Destroy(crouch);
    crouch = player->AddComponent<CrouchingHandler>();
    crouch->cameraObject = view;
    world.Step();  // the standing height is read before the first frame
    crouch->CrouchButton();
    EXPECT_TRUE(crouch->isCrouched);
    EXPECT_EQ(view->transform.localPosition.y, -1.0f);
    EXPECT_EQ(controller->walkingSpeed, 1.0f);
    // Three more presses stand up, crouch and stand again, with no frame between them. Had the
    // second crouch taken the lowered view as its standing height, the player would not return to
    // 0.7.
    crouch->CrouchButton();
    crouch->CrouchButton();
    crouch->CrouchButton();
    EXPECT_FALSE(crouch->isCrouched);
    EXPECT_FLOAT_EQ(view->transform.localPosition.y, 0.7f);
    EXPECT_EQ(controller->walkingSpeed, 3.0f);
}
