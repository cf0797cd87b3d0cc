// The oil change in the built workshop on a real customer vehicle: the kit on the vehicle (refused without
// stock and a second time), the two halves with their shared bar reset between them, each half advancing
// the mission once and in order, the drain overshooting at most once and the fill never past full, and the
// engine trigger that fills only for the tagged tube end.
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_manager.h"
#include "game/core/hood_opening_animation.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/oil/siphoning_handler.h"
#include "game/jobs/oil/siphoning_trigger_check.h"
#include "game/missions/quests_manager.h"
#include "game/shop/consumables_data_handler.h"
#include "game/scenes/workshop_scene.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_movement.h"
#include "game/vehicles/car_spawn_handler.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "support/customer_arrival.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

using namespace ferrowind;

namespace {

struct OilVisit {
    GameManager* hub = nullptr;
    QuestsManager* quests = nullptr;
    CarDataHolder* car = nullptr;
    SiphoningHandler* oil = nullptr;
    InteractableData* kit = nullptr;
    InteractableData* vehicle = nullptr;
    InteractionHandler* hands = nullptr;
    int Kits() const { return ConsumablesDataHandler::instance->CheckAmount(InteractableType::SiphoningKit); }
    int Task() const { return quests->_currentTaskIndex; }
    // Uses the carried kit on the vehicle, as the player's E does while looking at it.
    void UseKit() {
        hands->holdingInteractable = kit;
        hands->Interact(vehicle);
    }
    std::string Dialog() const { return hub->confirmationHeadingText ? hub->confirmationHeadingText->text : ""; }
    bool DialogShown() const { return hub->confirmationPanel && hub->confirmationPanel->activeInHierarchy(); }
};

// A customer of the given kind drives in, the conversation ends and the vehicle is set up for its oil.
OilVisit Arrive(fw::TestWorld& world, SpawnSettings vehicles, int kits) {
    fw::Prefs::Current().SetInt("Product_SiphoningKit", kits);
    ferrowind::testing::CustomerArrival a = ferrowind::testing::ArriveFor(world, TaskType::ChangeEngineOil, vehicles);
    OilVisit v;
    v.hub = a.hub;
    v.quests = a.quests;
    v.hands = a.hands;
    v.car = a.car;
    fw::Object* car = &v.car->object();
    v.oil = car->GetComponent<SiphoningHandler>();
    v.vehicle = car->GetComponent<InteractableData>();
    v.kit = v.hub->GetToolObject(InteractableType::SiphoningKit)->GetComponent<InteractableData>();
    // The talk and the kit taken from its station, then the end of the conversation sets the job up.
    v.quests->CheckPickup(v.car->GetSpawnedCharacter()->GetComponent<InteractableData>());
    v.quests->CheckPickup(v.kit);
    v.car->ChangeCarLocationFix();
    v.car->CheckMissionType();
    world.Step();
    return v;
}

}  // namespace

TEST(OilJob, BikesAndCarsAreRiggedAndSetUpUnderTheHood) {
    for (SpawnSettings kind : {SpawnSettings::OnlyBikes, SpawnSettings::OnlyCars}) {
        SCOPED_TRACE(kind == SpawnSettings::OnlyBikes ? "bike" : "car");
        fw::TestWorld world;
        OilVisit v = Arrive(world, kind, 1);
        ASSERT_NE(v.oil, nullptr) << "every vehicle the mission brings has an engine rig";
        EXPECT_EQ(v.car->isBike, kind == SpawnSettings::OnlyBikes);
        ASSERT_TRUE(v.oil->siphoningCamera && v.oil->gasCamera && v.oil->siphoningTubeObject && v.oil->gasBottleObject &&
                    v.oil->cylinderObject && v.oil->gasAnimator && v.oil->engineTriggerObject);
        EXPECT_TRUE(v.oil->engineTriggerObject->activeSelf());
        for (auto& o : v.oil->objectsForSiphoning) EXPECT_TRUE(o->activeSelf());
        for (auto& o : v.oil->objectsForGas) EXPECT_FALSE(o->activeSelf());
        if (auto* hood = v.car->GetComponent<HoodOpeningAnimation>()) EXPECT_TRUE(hood->IsOpen());
        else EXPECT_TRUE(v.car->isBike) << "cars open their hood";
        EXPECT_EQ(v.Task(), 3) << "at the apply task";
    }
}

TEST(OilJob, NoKitNoStartAndTheShopIsOffered) {
    fw::TestWorld world;
    OilVisit v = Arrive(world, SpawnSettings::OnlyBikes, 0);
    v.UseKit();
    EXPECT_TRUE(v.DialogShown());
    EXPECT_EQ(v.Dialog(), "NOT ENOUGHT RESOURCES");
    EXPECT_EQ(v.Kits(), 0);
    EXPECT_EQ(v.oil->stage(), SiphoningHandler::Stage::NotStarted);
    EXPECT_EQ(v.Task(), 3);
    EXPECT_FALSE(v.hub->siphoningPanel->activeSelf());
}

TEST(OilJob, TheTwoHalvesAdvanceOnceEachInOrderAndASecondKitIsRefused) {
    fw::TestWorld world;
    OilVisit v = Arrive(world, SpawnSettings::OnlyCars, 2);
    fw::Image& bar = *v.hub->toolFillImage;
    bar.fillAmount = 1;  // whatever an earlier visit left
    v.UseKit();
    EXPECT_EQ(v.Kits(), 1);
    EXPECT_EQ(v.Task(), 4) << "the kit on the vehicle is the apply task";
    EXPECT_FALSE(v.hands->holdingInteractable) << "the used kit leaves the hand for its desk";
    EXPECT_TRUE(v.hub->siphoningPanel->activeInHierarchy());
    EXPECT_FALSE(v.hub->gameplayPanel->activeSelf());
    EXPECT_TRUE(v.oil->siphoningCamera->activeSelf());
    EXPECT_EQ(bar.fillAmount, 0) << "the bar starts empty";
    EXPECT_TRUE(v.hub->changeToSiphoningButton->interactable);
    EXPECT_FALSE(v.hub->changeToGasCanButton->interactable);

    // A fill report before the old oil is out changes nothing.
    v.oil->DoneAddingGas();
    EXPECT_EQ(v.Task(), 4);
    EXPECT_EQ(v.oil->stage(), SiphoningHandler::Stage::Draining);

    // Draining: 200 steps of a held button; the jar fills as the bar does.
    float jar = v.oil->cylinderObject->transform.localScale.y;
    int steps = 0;
    while (v.oil->stage() == SiphoningHandler::Stage::Draining && steps < 400) {
        v.hub->IncreaseSiphoningBar();
        ++steps;
    }
    EXPECT_GE(steps, 199);
    EXPECT_LE(steps, 201);
    EXPECT_GT(v.oil->cylinderObject->transform.localScale.y, jar);
    EXPECT_EQ(v.Task(), 5) << "the old oil out advances once";
    EXPECT_EQ(bar.fillAmount, 0) << "the shared bar is reset for the filling";
    EXPECT_FALSE(v.hub->changeToSiphoningButton->interactable);
    EXPECT_TRUE(v.hub->changeToGasCanButton->interactable);
    EXPECT_TRUE(v.oil->gasCamera->activeSelf());
    EXPECT_FALSE(v.oil->siphoningCamera->activeSelf());
    // The trigger reporting the old oil out again does nothing more.
    v.oil->DoneRemovingGas();
    EXPECT_EQ(v.Task(), 5);

    // Filling: 1000 steps, never past full; the first step tips the bottle.
    v.hub->OnGasButtonRelease();
    steps = 0;
    float highest = 0;
    while (v.oil->stage() == SiphoningHandler::Stage::Filling && steps < 2000) {
        v.hub->IncreaseGasingBar();
        highest = std::max(highest, bar.fillAmount);
        if (steps == 0) {
            world.Step(40);
            EXPECT_EQ(v.oil->gasAnimator->CurrentStateName(), "Pouring");
        }
        ++steps;
    }
    EXPECT_GE(steps, 999);
    EXPECT_LE(steps, 1001);
    EXPECT_LE(highest, 1.0f);
    EXPECT_TRUE(v.oil->doneSiphoning);
    EXPECT_EQ(v.Task(), 6) << "the new oil in advances once more: the closing talk is next";
    EXPECT_FALSE(v.hub->siphoningPanel->activeSelf());
    EXPECT_TRUE(v.hub->gameplayPanel->activeSelf());
    EXPECT_FALSE(v.oil->gasBottleObject->activeSelf());
    EXPECT_FALSE(v.oil->siphoningTubeObject->activeSelf());
    // Extra steps after completion are harmless.
    v.hub->IncreaseGasingBar();
    v.hub->IncreaseSiphoningBar();
    EXPECT_EQ(v.Task(), 6);

    v.UseKit();
    EXPECT_EQ(v.Dialog(), "ALREADY COMPLETED");
    EXPECT_EQ(v.Kits(), 1) << "a served vehicle takes no kit";
    EXPECT_EQ(v.Task(), 6);
}

TEST(OilJob, TheEngineTriggerFillsOnlyForTheTaggedTubeEnd) {
    for (const char* tag : {"Untagged", SiphoningTriggerCheck::kTag}) {
        SCOPED_TRACE(tag);
        fw::TestWorld world;
        OilVisit v = Arrive(world, SpawnSettings::OnlyBikes, 1);
        v.UseKit();
        fw::Object* probe = world.engine().CreateObject("Tube End");
        probe->tag = tag;
        probe->transform.SetPosition(v.oil->engineTriggerObject->transform.Position());
        probe->AddComponent<fw::BoxCollider>()->size = {0.05f, 0.05f, 0.05f};
        auto* body = probe->AddComponent<fw::Rigidbody>();
        body->isKinematic = true;
        world.StepSeconds(6);
        const bool tagged = std::string(tag) == SiphoningTriggerCheck::kTag;
        EXPECT_EQ(v.oil->stage(), tagged ? SiphoningHandler::Stage::Filling : SiphoningHandler::Stage::Draining);
        EXPECT_EQ(v.Task(), tagged ? 5 : 4);
        if (!tagged) {
            EXPECT_EQ(v.hub->toolFillImage->fillAmount, 0);
        }
    }
}
