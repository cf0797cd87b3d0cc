// The wash in the built workshop on a real customer vehicle: its spots appear when the conversation ends,
// foam under the soap spray and come off under the water spray in that order only, the mission moving on
// once at the last foaming spot and once at the last rinsed one; the sprayers spray exactly while held,
// using their supply a unit a second, and refuse with an empty supply; no vehicle without dirt is brought.
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_manager.h"
#include "game/garage/area_unlock_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/job.h"
#include "game/jobs/wash/bay_drive.h"
#include "game/jobs/wash/soap_effect_interaction_check.h"
#include "game/jobs/wash/soap_machine_interaction.h"
#include "game/jobs/wash/soap_visibility_handler.h"
#include "game/missions/quests_manager.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/consumables_data_handler.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_movement.h"
#include "game/vehicles/car_spawn_handler.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_effect.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "support/customer_arrival.h"
#include "platform/ui/label.h"

using namespace ferrowind;
using Phase = SoapVisibilityHandler::WashPhase;

namespace {

// Arrive fills this in. The pointers are borrowed from the scene in the TestWorld handed to it, so
// a visit must not be used once that world is gone. The helpers read live values, so a number
// needed for a later comparison has to be copied first, as the tests do with Task().
struct WashVisit {
    GameManager* hub = nullptr;
    QuestsManager* quests = nullptr;
    CarDataHolder* car = nullptr;
    SoapVisibilityHandler* dirt = nullptr;
    InteractionHandler* hands = nullptr;
    int Task() const { return quests->_currentTaskIndex; }
    // Neither lookup is checked for null: a tool kind that the hub does not know, or one without
    // the component, crashes here rather than failing an expectation.
    InteractableData* Tool(InteractableType kind) const { return hub->GetToolObject(kind)->GetComponent<InteractableData>(); }
    SoapMachineInteraction* Sprayer(InteractableType kind) const { return Tool(kind)->GetComponent<SoapMachineInteraction>(); }
    // The index follows the order of smokeEffects, 0 to 5 on a car and 0 to 3 on a bike, with no
    // bounds check. The spot stays in the list after rinsing, so an inactive one can still be
    // asked for its flags.
    SoapEffectInteractionCheck* Spot(size_t i) const { return dirt->smokeEffects[i]->GetComponent<SoapEffectInteractionCheck>(); }
    int Stock(InteractableType kind) const { return ConsumablesDataHandler::instance->CheckAmount(kind); }
    // Takes the tool as the player's E does while looking at it.
    void Take(InteractableType kind) {
        InteractableData* tool = Tool(kind);
        // Forced on so that taking the tool does not depend on what the mission last did to the
        // flag. For that reason Take cannot show whether a tool is offered at the right moment.
        tool->canBeInteractedWith = true;
        hands->Interact(tool);
    }
    // The heading keeps its last text until something overwrites it, so a test expecting the same
    // words twice has to clear it in between.
    std::string Dialog() const { return hub->confirmationHeadingText ? hub->confirmationHeadingText->text : ""; }
};

// A wash customer drives into the bought bay, the conversation ends and the vehicle is readied.
WashVisit Arrive(fw::TestWorld& world, SpawnSettings vehicles, int soap, int water) {
    // Stored before ArriveFor runs, so that the visit starts from these counts: with 5 stored, the
    // supply test sees 4 right after the sprayer is picked up.
    fw::Prefs::Current().SetInt("Product_SoapMachine", soap);
    fw::Prefs::Current().SetInt("Product_WateringMachine", water);
    // The last argument buys the wash bay. It has to happen as part of the arrival, because a wash
    // customer cannot be served while the bay is shut.
    ferrowind::testing::CustomerArrival a = ferrowind::testing::ArriveFor(
        world, TaskType::CarWash, vehicles, [] { AreaUnlockHandler::instance->UnlockArea(AreaType::VehicleWashArea); });
    WashVisit v;
    v.hub = a.hub;
    v.quests = a.quests;
    v.hands = a.hands;
    v.car = a.car;
    fw::Object* car = &v.car->object();
    v.dirt = car->GetComponent<SoapVisibilityHandler>();
    for (auto& spot : v.dirt->smokeEffects) EXPECT_FALSE(spot->activeSelf()) << "no dirt before the wash is agreed";
    // These calls stand in for clicking through the conversation: the customer counts as spoken
    // to, the vehicle is placed for the job, and only then is it readied for its kind of mission,
    // which brings out the dirt.
    v.quests->CheckPickup(v.car->GetSpawnedCharacter()->GetComponent<InteractableData>());
    v.car->ChangeCarLocationFix();
    v.car->CheckMissionType();
    world.Step();
    // The car drives itself from the front of the garage into the bay.
    auto* drive = v.car->GetComponent<BayDrive>();
    // ASSERT_ macros return from a void function only, and this one returns the visit. The failure
    // is therefore recorded with EXPECT_ and the pointer is guarded by hand.
    EXPECT_NE(drive, nullptr);
    if (drive) {
        // Waits at most 1800 frames. Being parked is not proof of arrival, since the drive can
        // also end without reaching the bay, so droveIn is checked separately.
        EXPECT_TRUE(world.StepUntil(60 * 30, [&] { return drive->parked; }));
        EXPECT_TRUE(drive->droveIn) << "parked after " << drive->Elapsed() << " s without getting there";
    }
    return v;
}

}  // namespace

// First the prototypes are inspected as they are, then one is stripped of its dirt to see that the
// spawner passes it over for a wash.
TEST(WashJob, EveryVehicleHasDirtAndOneWithoutCanNeverBeAWashCustomer) {
    fw::TestWorld world;
    WashVisit v = Arrive(world, SpawnSettings::All, 5, 5);
    CarSpawnHandler* spawner = CarSpawnHandler::instance.Get();
    Job* wash = JobFor(TaskType::CarWash);
    ASSERT_NE(wash, nullptr);
    for (const fw::Template* t : spawner->carTemplates) {
        const auto* dirt = t->PrototypeComponent<SoapVisibilityHandler>();
        ASSERT_NE(dirt, nullptr) << t->name();
        EXPECT_EQ(dirt->smokeEffects.size(), t->PrototypeComponent<CarDataHolder>()->isBike ? 4u : 6u) << t->name();
    }
    // The vehicle stands in the bay with its dirt showing.
    fw::Vec3 d = v.car->transform().Position() - v.hub->GetFixingLocation()->transform.Position();
    // A small tolerance is left because the car got here by driving and was not set down on the
    // exact point.
    EXPECT_LT(d.Length(), 0.1f);
    for (auto& spot : v.dirt->smokeEffects) EXPECT_TRUE(spot->activeInHierarchy());

    // A template without dirt is left out for the wash, and is all the wash has: nothing is brought.
    const fw::Template* plain = spawner->carTemplates.front();
    // The spawner hands out its templates as const, so the cast is what lets the test edit the
    // prototype itself. Later spawns would share the change, hence the copies of the spots and of
    // the template list, which are put back at the end.
    auto* dirt = const_cast<SoapVisibilityHandler*>(plain->PrototypeComponent<SoapVisibilityHandler>());
    auto spots = dirt->smokeEffects;
    dirt->smokeEffects.clear();
    auto all = spawner->carTemplates;
    // Asked many times, because a single answer that happens to be another vehicle would prove
    // little if the choice varies from call to call.
    for (int i = 0; i < 40; ++i) EXPECT_NE(spawner->GetTemplateForSpawn(SpawnSettings::All, wash), plain);
    // Another kind of job still finds a vehicle while one template has no dirt. This does not tell
    // which template was chosen.
    EXPECT_EQ(spawner->GetTemplateForSpawn(SpawnSettings::All, JobFor(TaskType::PunctureFix)) != nullptr, true);
    // With the stripped template as the only candidate, the answer must be null and not a fallback
    // to a vehicle the job cannot use.
    spawner->carTemplates = {plain};
    EXPECT_EQ(spawner->GetTemplateForSpawn(SpawnSettings::All, wash), nullptr);
    // Reached even when a check above fails, since those after the edit are EXPECT_ and do not
    // leave the test early.
    spawner->carTemplates = all;
    dirt->smokeEffects = spots;
}

// The spots are touched by direct calls instead of by the spray, so the test decides exactly which
// spot is hit, with what and how often. Aiming is tested on its own below.
TEST(WashJob, SixSpotsFoamThenRinseAdvancingOnceAtTheLastOfEachInOrderOnly) {
    fw::TestWorld world;
    WashVisit v = Arrive(world, SpawnSettings::OnlyCars, 5, 5);
    ASSERT_EQ(v.dirt->smokeEffects.size(), 6u);
    v.Take(InteractableType::SoapMachine);
    const int soaping = v.Task();
    EXPECT_EQ(soaping, 3) << "taking the sprayer finishes its fetch task";

    // Water before soap does nothing.
    v.Spot(0)->Touched(SoapEffectInteractionCheck::kWaterTag);
    EXPECT_FALSE(v.Spot(0)->isSoaped);
    EXPECT_FALSE(v.Spot(0)->isCleaned);
    // Stops one short of six, so that the change of phase can be pinned to the last spot alone.
    for (size_t i = 0; i < 5; ++i) {
        v.Spot(i)->Touched(SoapEffectInteractionCheck::kSoapTag);
        v.Spot(i)->Touched(SoapEffectInteractionCheck::kSoapTag);  // again: changes nothing
        EXPECT_TRUE(v.Spot(i)->isSoaped);
        EXPECT_TRUE(v.Spot(i)->_soapEffect->playing) << "it foams";
    }
    // Ten soap touches have been made by now. A size of 5 shows that a repeated touch does not
    // enter a spot twice, which would otherwise end the soaping with dirt left.
    EXPECT_EQ(v.dirt->activatedSmokeEffects.size(), 5u);
    EXPECT_EQ(v.Task(), soaping) << "five of six is not yet soaped";
    // A foaming spot touched by the nozzle while soaping is left as it is.
    v.Spot(2)->Touched(SoapEffectInteractionCheck::kWaterTag);
    EXPECT_FALSE(v.Spot(2)->isCleaned);
    EXPECT_TRUE(v.Spot(2)->object().activeSelf());
    EXPECT_EQ(v.dirt->activatedSmokeEffects.size(), 5u);

    v.Spot(5)->Touched(SoapEffectInteractionCheck::kSoapTag);
    // Phase and task are read straight after the touch, before any frame runs, so they must change
    // within the touch itself. The sprayer gets two frames to leave the hand.
    EXPECT_EQ(v.dirt->currentPhase, Phase::Rinsing);
    EXPECT_EQ(v.Task(), soaping + 1) << "the sixth advances, once";
    world.Step(2);
    EXPECT_TRUE(v.hands->holdingInteractable.Get() == nullptr) << "the soaping task ends with the sprayer put back";
    EXPECT_FALSE(v.Sprayer(InteractableType::SoapMachine)->IsSpraying());

    v.Take(InteractableType::WateringMachine);
    const int rinsing = v.Task();
    // One step came from the sixth foaming spot and one from taking the nozzle: with soaping at 3,
    // the task went to 4 and is now 5.
    EXPECT_EQ(rinsing, soaping + 2);
    // Soap during the rinse counts for nothing.
    v.Spot(0)->Touched(SoapEffectInteractionCheck::kSoapTag);
    EXPECT_EQ(v.dirt->activatedSmokeEffects.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        v.Spot(i)->Touched(SoapEffectInteractionCheck::kWaterTag);
        EXPECT_TRUE(v.Spot(i)->isCleaned);
        EXPECT_FALSE(v.Spot(i)->object().activeSelf()) << "a rinsed spot is gone";
        // The first five spots leave the task at 5 and the sixth moves it to 6. The list of
        // foaming spots shrinks alongside and is empty at the end.
        EXPECT_EQ(v.Task(), i < 5 ? rinsing : rinsing + 1);
    }
    EXPECT_TRUE(v.dirt->activatedSmokeEffects.empty());
}

TEST(WashJob, TheHeldSprayTouchesTheSpotItIsAimedAt) {
    fw::TestWorld world;
    WashVisit v = Arrive(world, SpawnSettings::OnlyCars, 5, 5);
    v.Take(InteractableType::SoapMachine);
    SoapMachineInteraction* sprayer = v.Sprayer(InteractableType::SoapMachine);
    // Asserted because the wait further down would only run out its frames if nothing came from
    // the sprayer.
    ASSERT_TRUE(sprayer->IsSpraying());
    EXPECT_TRUE(sprayer->soapEffect->GetComponent<fw::ParticleEffect>()->playing);
    // The player stands beside the car and looks at the front left spot.
    SoapEffectInteractionCheck* spot = v.Spot(0);
    fw::Vec3 at = spot->transform().Position();
    fw::Vec3 car = v.car->transform().Position();
    // A level unit vector from the car's middle through the spot, pointing away from the car. With
    // the car at (0, 0, 0) and the spot at (3, 0.5, 4) it is (0.6, 0, 0.8), which puts the player
    // at (3.9, 0.1, 5.2), one and a half units outside the spot.
    fw::Vec3 out = fw::Vec3{at.x - car.x, 0, at.z - car.z}.Normalized();
    fw::Object* player = v.hub->playerObject.Get();
    player->transform.SetPosition(fw::Vec3{at.x, 0.1f, at.z} + out * 1.5f);
    fw::Camera* view = v.hub->playerCamera.Get();
    // The look direction below is measured from the view's own position, so the view first gets a
    // frame to follow the moved player.
    world.Step();
    view->transform().SetRotation(fw::Quat::LookRotation(at - view->transform().Position()));
    // Nothing calls Touched here: the flag can only turn true through the spray itself.
    EXPECT_TRUE(world.StepUntil(60, [&] { return spot->isSoaped; })) << "the spray in the hand reaches the spot";
    EXPECT_FALSE(v.Spot(5)->isSoaped) << "the tail is out of reach from the front flank";
}

TEST(WashJob, TheSprayerUsesItsSupplyFromPickUpToDropAndRefusesWhenEmpty) {
    fw::TestWorld world;
    WashVisit v = Arrive(world, SpawnSettings::OnlyCars, 5, 0);
    SoapMachineInteraction* soap = v.Sprayer(InteractableType::SoapMachine);
    v.Take(InteractableType::SoapMachine);
    EXPECT_TRUE(soap->IsSpraying());
    EXPECT_TRUE(soap->soapEffect->GetComponent<fw::Collider>()->enabled());
    // The first unit goes at the moment of pick-up, not a second later, so 5 becomes 4 before any
    // time has passed.
    EXPECT_EQ(v.Stock(InteractableType::SoapMachine), 4);
    // Units go after one and after two seconds, so 4 becomes 2. The extra half second keeps the
    // check away from the instant at which a unit is taken.
    ASSERT_TRUE(world.StepSeconds(2.5f, 600));
    EXPECT_EQ(v.Stock(InteractableType::SoapMachine), 2);
    v.hands->Drop();
    EXPECT_FALSE(soap->IsSpraying());
    EXPECT_FALSE(soap->soapEffect->GetComponent<fw::Collider>()->enabled());
    ASSERT_TRUE(world.StepSeconds(2, 600));
    EXPECT_EQ(v.Stock(InteractableType::SoapMachine), 2) << "nothing is used once it is put down";
    // The stored number must follow the one in play, or a reload would give back supply already
    // used.
    EXPECT_EQ(fw::Prefs::Current().GetInt("Product_SoapMachine"), 2);

    // Held until empty: the spray stops by itself at 0 and the shop is offered.
    v.Take(InteractableType::SoapMachine);
    // Picking it up leaves 1 and the first second leaves 0, so three seconds are more than enough
    // to run dry.
    ASSERT_TRUE(world.StepSeconds(3, 600));
    EXPECT_EQ(v.Stock(InteractableType::SoapMachine), 0);
    EXPECT_FALSE(soap->IsSpraying());
    EXPECT_EQ(v.Dialog(), "Not Enough Resources");
    EXPECT_EQ(fw::Prefs::Current().GetInt("Product_SoapMachine"), 0);
    v.hands->Drop();

    // No water at all: the nozzle does not spray, uses nothing, and offers the shop.
    v.hub->confirmationHeadingText->text.clear();
    SoapMachineInteraction* water = v.Sprayer(InteractableType::WateringMachine);
    v.Take(InteractableType::WateringMachine);
    EXPECT_FALSE(water->IsSpraying());
    EXPECT_FALSE(water->soapEffect->GetComponent<fw::Collider>()->enabled());
    // The heading was cleared beforehand, so these words come from the nozzle and are not left
    // over from the soap running out.
    EXPECT_EQ(v.Dialog(), "Not Enough Resources");
    ASSERT_TRUE(world.StepSeconds(2, 600));
    // Held for two seconds with nothing in it, the nozzle must not push the count below zero.
    EXPECT_EQ(v.Stock(InteractableType::WateringMachine), 0);
    EXPECT_EQ(fw::Prefs::Current().GetInt("Product_WateringMachine"), 0);
}

TEST(WashJob, EverySpotOfACarAndABikeCanBeSeenFromBesideIt) {
    for (SpawnSettings kind : {SpawnSettings::OnlyBikes, SpawnSettings::OnlyCars}) {
        SCOPED_TRACE(kind == SpawnSettings::OnlyBikes ? "bike" : "car");
        // A fresh world for each kind, so that the bike's visit leaves nothing behind for the
        // car's.
        fw::TestWorld world;
        WashVisit v = Arrive(world, kind, 5, 5);
        ASSERT_EQ(v.dirt->smokeEffects.size(), kind == SpawnSettings::OnlyBikes ? 4u : 6u);
        world.StepSeconds(1);
        const fw::Vec3 middle = v.car->transform().Position();
        for (size_t i = 0; i < v.dirt->smokeEffects.size(); ++i) {
            fw::Object& spot = *v.dirt->smokeEffects[i];
            SCOPED_TRACE(spot.name);
            fw::Vec3 at = spot.transform.Position();
            fw::Vec3 out = fw::Vec3{at.x - middle.x, 0, at.z - middle.z}.Normalized();
            // The eye is 1.5 out from the spot and 0.8 above it, about 1.7 away, well within the
            // ray's length of 4.
            fw::Vec3 eye = at + out * 1.5f + fw::Vec3{0, 0.8f, 0};
            auto hit = InteractionHandler::ViewRay(eye, (at - eye).Normalized(), 4, 1 << kInteractableLayer, nullptr);
            // Cast without the layer mask and used only in the failure message, to name whatever
            // stands in front of the spot when the view ray meets nothing.
            auto any = fw::Physics::Raycast(eye, (at - eye).Normalized(), 4);
            ASSERT_TRUE(hit.has_value()) << (any ? any->object->name : std::string("nothing")) << " at " << (any ? any->distance : -1.0f);
            // The collider belongs to a child of the spot, so the parent of what was hit is
            // compared. A hit alone is not enough, as another object on the same layer could be in
            // the way.
            EXPECT_EQ(hit->object->transform.Parent(), &spot.transform) << "the view meets the mud, not " << hit->object->name;
        }
    }
}
