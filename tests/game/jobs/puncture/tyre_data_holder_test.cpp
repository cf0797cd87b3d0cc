// The patch goes onto a found leak once: never before the leak shows, never a second time.
#include "game/jobs/puncture/tyre_data_holder.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"
#include "puncture_rig.h"

using namespace ferrowind;
using namespace ferrowind::testing;

TEST(TyrePatch, GoesOnAFoundLeakOnceAndASecondPatchIsRefused) {
    fw::TestWorld world;
    PunctureRig rig = BuildPunctureRig(world, 3, /*patchStock=*/3);
    rig.basin->PlaceTyre(rig.wheelData);
    rig.hands->holdingInteractable = rig.patchTool;

    // Before the leak is found the patch does nothing and costs nothing.
    rig.hands->Interact(rig.wheelData);
    rig.wheel->ApplyPatch();
    EXPECT_FALSE(rig.dummy->donePatching);
    EXPECT_EQ(rig.stock->CheckAmount(InteractableType::Patch), 3);

    rig.basin->OnRotationCycleCompleted();
    ASSERT_EQ(rig.wheel->punctureStatus, PunctureStatus::Visible);
    EXPECT_FALSE(rig.wheel->CheckDonePatching());

    rig.hands->Interact(rig.wheelData);
    EXPECT_EQ(rig.stock->CheckAmount(InteractableType::Patch), 2);
    EXPECT_EQ(fw::Prefs::Current().GetInt("Product_Patch", -1), 2);
    EXPECT_TRUE(rig.wheel->CheckDonePatching());
    EXPECT_TRUE(rig.flyingPatch->activeSelf());
    EXPECT_TRUE(rig.puncture->GetComponent<fw::Collider>()->isTrigger);
    EXPECT_FALSE(rig.basin->patchAnimator->enabled());
    // The customer's vehicle takes the wheel back now.
    EXPECT_TRUE(rig.car->canBeInteractedWith);
    EXPECT_EQ(rig.puncture->transform.Parent(), &rig.wheel->transform());

    // The flown patch lands on the leak and is put away; the bubbles are gone for good.
    ASSERT_TRUE(world.StepUntil(60, [&] { return !rig.flyingPatch->activeSelf(); }));
    EXPECT_LT(fw::Vec3::Distance(rig.flyingPatch->transform.Position(), rig.puncture->transform.Position()), 1e-3f);
    EXPECT_EQ(rig.puncture->GetComponentInChildren<fw::ParticleEffect>(true), nullptr);

    rig.hands->Interact(rig.wheelData);
    rig.wheel->ApplyPatch();
    world.Step();
    EXPECT_EQ(rig.stock->CheckAmount(InteractableType::Patch), 2);
    EXPECT_FALSE(rig.flyingPatch->activeSelf());
}

// With the patch stock used up, a patch on a found leak offers the shop instead; confirming opens it.
TEST(TyrePatch, WithoutPatchesInStockTheShopIsOffered) {
    fw::TestWorld world;
    PunctureRig rig = BuildPunctureRig(world, 3, /*patchStock=*/0);
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Dialogs");
    GameManager& hub = *rig.hub;
    hub.confirmationPanel = fw::UiFactory::CreateObject(canvas->object(), "Confirmation");
    hub.confirmationHeadingText = fw::UiFactory::CreateLabel(*hub.confirmationPanel, "Heading", "");
    hub.confirmationDescrText = fw::UiFactory::CreateLabel(*hub.confirmationPanel, "Descr", "");
    hub.confirmButton = fw::UiFactory::CreateButton(*hub.confirmationPanel, "Confirm", "OK");
    hub.cancelButton = fw::UiFactory::CreateButton(*hub.confirmationPanel, "Cancel", "NO");
    hub.shopPanel = fw::UiFactory::CreateObject(canvas->object(), "Shop");
    hub.shopPanel->SetActive(false);
    world.Step();
    rig.basin->PlaceTyre(rig.wheelData);
    rig.basin->OnRotationCycleCompleted();
    rig.hands->holdingInteractable = rig.patchTool;
    rig.hands->Interact(rig.wheelData);
    EXPECT_FALSE(rig.wheel->CheckDonePatching());
    EXPECT_EQ(hub.confirmationHeadingText->text, "Not Enough Resources");
    EXPECT_EQ(hub.confirmationDescrText->text, "You need to buy more Patch. Open Shop?");
    hub.confirmButton->onClick.Invoke();
    EXPECT_TRUE(hub.shopPanel->activeSelf());
    EXPECT_EQ(rig.hands->holdingInteractable.Get(), rig.patchTool);  // still in hand
}
