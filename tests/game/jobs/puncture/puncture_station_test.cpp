// The workshop's basin, turn control and patch shelf, played the way a person plays them: walk up to the
// basin, look at the wheel lying in it and press the turn control on the panel that comes up.
#include "game/jobs/puncture/puncture_job.h"

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/jobs/puncture/tyre_data_holder.h"
#include "game/jobs/puncture/tyre_patch_show_handler.h"
#include "game/jobs/puncture/water_basin_interaction.h"
#include "game/scenes/workshop_scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"

using namespace ferrowind;

TEST(PunctureWorkshop, WheelInTheBasinTurnsFromThePanelAndTheShelfStartsEmpty) {
    fw::TestWorld world;
    fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    GameManager* hub = GameManager::instance.Get();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return !hub->loadingPanel->activeInHierarchy(); }));

    // A fresh garage has no patches, so the shelf shows none of its spares.
    TyrePatchShowHandler* shelf = TyrePatchShowHandler::instance.Get();
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->tyrePatches.size(), 10u);
    for (auto& spare : shelf->tyrePatches) EXPECT_FALSE(spare->activeSelf());

    fw::Object* basinObject = hub->GetToolObject(InteractableType::WaterBasin);
    ASSERT_NE(basinObject, nullptr);
    auto* basin = basinObject->GetComponent<WaterBasinInteraction>();
    ASSERT_NE(basin, nullptr);
    ASSERT_TRUE(basin->tyrePlacementLocation);

    fw::Object* wheel = world.engine().CreateObject("Customer Wheel");
    wheel->layer = kInteractableLayer;
    wheel->transform.localScale = {0.7f, 0.25f, 0.7f};
    wheel->AddComponent<fw::MeshRenderer>()->primitive = fw::PrimitiveType::Cylinder;
    wheel->AddComponent<fw::BoxCollider>();
    auto* wheelData = wheel->AddComponent<InteractableData>();
    wheelData->interactableType = InteractableType::Wheel;
    wheelData->holdingPosition = HoldingPosition::Middle;
    auto* tyre = wheel->AddComponent<TyreDataHolder>();
    tyre->placementRotationPuncture = {0, 0, 90};
    world.Step();
    basin->PlaceTyre(wheelData);

    // Stand in front of the basin and look at the wheel.
    fw::Vec3 at = basin->tyrePlacementLocation->transform.Position();
    hub->playerObject->transform.SetPosition({at.x, 0.1f, at.z - 2});
    world.Step();
    ASSERT_TRUE(world.AimAt(*wheel));
    ASSERT_TRUE(world.StepUntil(30, [&] { return hub->tyreRotationPanel->activeInHierarchy(); }));

    ASSERT_TRUE(world.ClickButton("Rotate Tyre Button")) << fw::Ui::LastFailure();
    EXPECT_TRUE(basin->isRotating);
    ASSERT_TRUE(world.StepUntil(30, [&] { return !basin->isRotating; }));
    EXPECT_NEAR(fw::Quat::Angle(basin->tyrePlacementLocation->transform.localRotation, fw::Quat::Identity()), 15, 0.05f);

    // Holding the control keeps it turning, one turn after another, until it is let go.
    fw::Button* rotate = fw::Ui::FindWidget<fw::Button>("Rotate Tyre Button");
    ASSERT_NE(rotate, nullptr);
    const fw::Vec2 centre = fw::RectTransform::Of(rotate->object()).ScreenRect().Center();
    const fw::Quat before = basin->tyrePlacementLocation->transform.localRotation;
    ASSERT_TRUE(fw::Ui::PressAt(centre));
    world.StepRealSeconds(1.5f);
    ASSERT_TRUE(fw::Ui::ReleaseAt(centre));
    ASSERT_TRUE(world.StepUntil(60, [&] { return !basin->isRotating; }));
    const float turned = fw::Quat::Angle(basin->tyrePlacementLocation->transform.localRotation, before);
    EXPECT_GT(turned, 2 * 15 - 0.5f) << "a hold turns more than a tap";
    // Let go, it stays where it is.
    const fw::Quat rest = basin->tyrePlacementLocation->transform.localRotation;
    world.StepRealSeconds(1);
    EXPECT_NEAR(fw::Quat::Angle(basin->tyrePlacementLocation->transform.localRotation, rest), 0, 0.05f);
}
