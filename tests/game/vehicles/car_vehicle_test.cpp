// Customer vehicles on a small lot: the arrival test and its one advance, decoys, the departure with its
// timers, and visits that cannot go on ending cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/core/animations_database.h"
#include "game/core/hood_opening_animation.h"
#include "game/jobs/puncture/tyre_data_holder.h"
#include "game/garage/shop_status_handler.h"
#include "game/vehicles/decoy_spawn_handler.h"
#include "game/vehicles/tyre_rotation.h"
#include "game/vehicles/tyre_rotation_local.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "support/fixture_job.h"
#include "vehicle_lot.h"

using namespace vehicletest;

namespace {

// The task that begins with the arrival: notes whether the customer was already out to be found.
class CustomerProbe : public QuestsBase {
public:
    // Both flags start false and are set only in OnMissionInit, so a task that never begins is
    // told apart from one that begins too early.
    bool started = false;
    bool customerWasThere = false;
    // The customer is looked up at the very moment the task starts, because by the time the test
    // reads the flags he may have appeared anyway. A missing car or missing data holder counts as
    // no customer instead of crashing.
    void OnMissionInit() override {
        started = true;
        fw::Object* car = GameManager::instance->carObject.Get();
        CarDataHolder* data = car ? car->GetComponent<CarDataHolder>() : nullptr;
        customerWasThere = data && data->GetSpawnedCharacter();
    }
};

// Counts lines, not occurrences: a line holding the text twice still adds one. That is what lets a
// test tell one arrival from two, which a plain "was it logged" check cannot.
int LinesContaining(const std::string& text) {
    int n = 0;
    for (const auto& line : fw::Log::Captured()) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace

// The vehicle is put by hand just outside and then just inside the arrival distance. Two stopping
// distances are tried so that a fixed threshold, one ignoring the agent's own setting, would fail
// at least one pass.
TEST(CarVehicleArrival, ArrivesWithinStoppingDistancePlusMarginAndAdvancesOnce) {
    for (float stopping : {0.5f, 2.0f}) {
        SCOPED_TRACE(stopping);
        Lot lot;
        auto* probe = fw::CreateObject("Meet The Customer")->AddComponent<CustomerProbe>();
        // Slot 1 is the task after the drive-in: the lot starts at index 0, so the single advance
        // on arrival must start the probe.
        lot.quests->tasksList.front().tasksList[1] = probe;
        lot.spawner->SpawnCar(SpawnSettings::OnlyCars, false);
        ASSERT_NE(lot.Car(), nullptr);
        fw::NavMeshAgent* agent = lot.Agent();
        agent->stoppingDistance = stopping;
        // The test holds the vehicle where it wants it.
        agent->updatePosition = false;
        // The path has to be worked out first, so that the two positions below are judged against
        // a finished path and not a pending one.
        ASSERT_TRUE(lot.world.StepUntil(60, [&] { return !agent->pathPending(); }));

        Vec3 goal = lot.stop->transform.Position();
        // With a stopping distance of 0.5 the car stands 0.52 plus the margin from the stop, two
        // centimetres too far. The later placement at 0.48 plus the margin is two centimetres
        // inside.
        lot.Car()->transform.SetPosition(goal + Vec3{stopping + CarMovement::kArrivalMargin + 0.02f, 0, 0});
        // Five steps, not one, so that an arrival noticed slightly late would still be caught
        // here.
        lot.world.Step(5);
        EXPECT_FALSE(lot.Movement()->hasReachedDestination);
        EXPECT_EQ(lot.quests->_currentTaskIndex, 0);
        EXPECT_EQ(lot.Data()->GetSpawnedCharacter(), nullptr);

        lot.Car()->transform.SetPosition(goal + Vec3{stopping + CarMovement::kArrivalMargin - 0.02f, 0, 0});
        // One step must do everything: mark the arrival, switch the movement off, let the driver
        // out and start the next task. The probe's flags show the order within that step.
        lot.world.Step();
        EXPECT_TRUE(lot.Movement()->hasReachedDestination);
        EXPECT_FALSE(lot.Movement()->enabled());
        EXPECT_EQ(lot.quests->_currentTaskIndex, 1);
        EXPECT_TRUE(probe->started);
        EXPECT_TRUE(probe->customerWasThere) << "the talk task began before the driver got out";
        fw::Object* driver = lot.Data()->GetSpawnedCharacter();
        ASSERT_NE(driver, nullptr);
        EXPECT_LT(
            Vec3::Distance(driver->transform.Position(), lot.Data()->carLeaveTransform->transform.Position()),
            0.01f);
        EXPECT_TRUE(driver->GetComponent<InteractableData>()->canBeInteractedWith);
        // The seated figure and the standing driver are the same person, so the seated one has to
        // be hidden while the other is out.
        EXPECT_FALSE(lot.Data()->_spawnedDummyCharacter->activeSelf());
        EXPECT_FALSE(lot.Data()->carAnimator->GetBool("IsMoving"));

        // The car still stands within the arrival distance all this time, so a check that kept
        // running would push the index to 2 and log a second line.
        lot.world.Step(60);
        EXPECT_EQ(lot.quests->_currentTaskIndex, 1) << "a second arrival advanced the mission again";
        EXPECT_EQ(LinesContaining("Arrived at destination!"), 1);
    }
}

TEST(CarVehicleSpawn, DecoyAndCustomerVehiclesCarryTheirKind) {
    for (bool decoy : {false, true}) {
        SCOPED_TRACE(decoy);
        Lot lot;
        // The two kinds come in by different doors, the decoy handler and the spawner, yet both
        // must end up as the spawner's car and the hub's car.
        if (decoy)
            DecoySpawnHandler::instance->SpawnDecoy();
        else
            lot.spawner->SpawnCar(SpawnSettings::All, false);
        ASSERT_NE(lot.Car(), nullptr);
        EXPECT_EQ(lot.hub->carObject.Get(), lot.Car());
        InteractableType expected = decoy ? InteractableType::DecoyVehicle : InteractableType::Vehicle;
        EXPECT_EQ(lot.spawner->GetCarInteractableType(), expected);
        EXPECT_EQ(lot.Car()->GetComponent<InteractableData>()->interactableType, expected);
        // The logged text runs its two parts together without a space, as in "IsDecoy:
        // TrueINTERACTABLE TYPE: " followed by the kind's name, so the expected string is joined
        // the same way.
        EXPECT_TRUE(fw::Log::Contains(std::string("IsDecoy: ") + (decoy ? "True" : "False") +
                                      "INTERACTABLE TYPE: " + std::string(NameOf(expected))));
        // The part of the garage a decoy visit blocks.
        EXPECT_EQ(lot.decoySign->canBeInteractedWith, !decoy);
    }
}

// A mission started while a decoy customer is still there waits until his vehicle is gone, so two vehicles
// never share the site; then its own customer comes.
TEST(CarVehicleSpawn, AMissionStartedWhileADecoyIsOnTheSiteWaitsUntilItHasLeft) {
    Lot lot(TaskType::PunctureFix);
    lot.world.engine().BeginBuild();
    auto* shop = fw::CreateObject("Shop Status")->AddComponent<ShopStatusHandler>();
    lot.world.engine().EndBuild();
    lot.world.Step();
    // Set after the build and a first step, so that nothing done while starting up can replace the
    // open status.
    shop->garageStatus = ShopStatusHandler::GarageStatus::Open;
    // The lot comes with a mission already running. It is cleared here so that the decoy arrives
    // between missions and StartMission below is a real start.
    lot.quests->missionRunning = false;
    DecoySpawnHandler::instance->SpawnDecoy();
    fw::Object* decoy = lot.Car();
    ASSERT_NE(decoy, nullptr);
    ASSERT_TRUE(lot.world.StepUntil(60 * 20, [&] { return lot.Movement()->hasReachedDestination; }));

    lot.quests->StartMission(TaskType::PunctureFix);
    lot.world.StepSeconds(3);
    EXPECT_EQ(lot.Car(), decoy);  // still talking: nobody else comes
    lot.Data()->ChangeCarLocationLeave();
    // A reference that turns false once the object is destroyed. The raw pointer could not show
    // that the decoy has gone and must not be followed afterwards.
    fw::Ref<fw::Object> leaving(decoy);
    // The condition is evaluated step by step, so the expectation inside guards the whole wait and
    // not just its end. While the decoy exists it must still be the spawner's car; once it is
    // gone, having no car for a while is fine. The wait ends when a different car is there.
    ASSERT_TRUE(lot.world.StepUntil(60 * 10, [&] {
        EXPECT_TRUE(!leaving || lot.Car() == leaving.Get()) << "a customer came while the decoy was still there";
        return lot.Car() && lot.Car() != leaving.Get();
    }));
    EXPECT_FALSE(leaving);
    EXPECT_EQ(lot.spawner->GetCarInteractableType(), InteractableType::Vehicle);
}

// Follows one visit from the drive in, through parking for the job, to the removal of the car and
// the choice of the next mission. Each stage relies on the state the one before it left behind.
TEST(CarVehicleLeave, ParksForTheJobThenLeavesAndTheNextMissionFollows) {
    Lot lot(TaskType::PunctureFix);
    lot.spawner->SpawnCar(SpawnSettings::OnlyCars, false);
    fw::Ref<fw::Object> car = lot.Car();
    CarDataHolder* data = lot.Data();
    ASSERT_TRUE(lot.world.StepUntil(60 * 20, [&] { return lot.Movement()->hasReachedDestination; }));
    // Arrival is flagged while the car may still be rolling within the margin, so it gets time to
    // stop before its speed and position are measured.
    lot.world.StepSeconds(2);
    EXPECT_LT(lot.Agent()->velocity().Length(), 0.05f) << "it has come to rest";
    EXPECT_LT(Vec3::Distance(car->transform.Position(), lot.stop->transform.Position()),
              lot.Agent()->stoppingDistance + CarMovement::kArrivalMargin);

    // First the move to the job's spot, then the preparation for the mission's kind. The checks
    // below look at the outcome of both calls together.
    data->ChangeCarLocationFix();
    data->CheckMissionType();
    fw::Object* spot = lot.hub->GetFixingLocation();
    EXPECT_EQ(car->transform.Parent(), &spot->transform);
    // The tolerance is a tenth of a millimetre because the car is placed on the spot, not driven
    // there.
    EXPECT_LT(Vec3::Distance(car->transform.Position(), spot->transform.Position()), 1e-4f);
    EXPECT_FALSE(lot.Agent()->enabled());
    EXPECT_TRUE(car->GetComponent<fw::AudioSource>()->mute);
    // Held as a reference so that the check after leaving can see the driver destroyed.
    fw::Ref<fw::Object> driver = data->GetSpawnedCharacter();
    EXPECT_LT(Vec3::Distance(driver->transform.Position(), lot.hub->personWaitLocation->transform.Position()),
              1e-4f);
    TyreDataHolder* punctured = data->_choosenTyreHolder.Get();
    ASSERT_NE(punctured, nullptr);
    EXPECT_EQ(punctured->wheelStatus, WheelStatus::Punctured);
    // Only the punctured wheel's turning is checked, as that is the wheel being worked on. Leaving
    // must switch it on again, or the car would drive off with one wheel standing still.
    EXPECT_FALSE(punctured->GetComponent<TyreRotationLocal>()->enabled());

    // The mission was paid and is over; the customer drives off.
    lot.quests->missionRunning = false;
    // A customer's visit leaves the sign usable, so the later check would pass even if leaving did
    // nothing to it. Blocking it first makes that check mean something.
    DecoySpawnHandler::instance->relatedAreaInteractable->canBeInteractedWith = false;
    data->ChangeCarLocationLeave();
    EXPECT_EQ(car->transform.Parent(), nullptr);
    EXPECT_FALSE(driver) << "the standing driver goes at once";
    EXPECT_TRUE(data->_spawnedDummyCharacter->activeSelf());
    EXPECT_TRUE(lot.Agent()->enabled());
    EXPECT_FALSE(car->GetComponent<fw::AudioSource>()->mute);
    EXPECT_TRUE(punctured->GetComponent<TyreRotationLocal>()->enabled());
    EXPECT_TRUE(lot.decoySign->canBeInteractedWith);
    EXPECT_TRUE(lot.StartRandomMissionPending());

    Vec3 from = car->transform.Position();
    // Both timers start at the leave call. The steps add up to 4.9 and 5.1 seconds around the
    // removal at five, then 9.9 and 10.1 around the next mission at ten.
    lot.world.StepSeconds(4.9f);
    ASSERT_TRUE(car);
    EXPECT_GT(Vec3::Distance(car->transform.Position(), from), 10.0f) << "it drives away";
    lot.world.StepSeconds(0.2f);
    EXPECT_FALSE(car) << "removed five seconds after leaving";
    lot.world.StepSeconds(4.8f);
    EXPECT_TRUE(lot.StartRandomMissionPending());
    lot.world.StepSeconds(0.2f);
    // The next choice ran (a player who never finished the opening gets the opening mission).
    EXPECT_FALSE(lot.StartRandomMissionPending());
    // The lot began on an entry of tasksList, so finding the opening quest active shows that a new
    // choice was made.
    EXPECT_EQ(lot.quests->ActiveTaskList(), &lot.quests->openingQuest)
        << "no mission was chosen ten seconds on";
}

// Where a vehicle parks for its job: cars on their job's spot with the lift raised, bikes on the bike spot
// with the lift left alone; leaving always lowers it, and the hood an oil job opens shuts again.
TEST(CarVehicleParking, CarsGoUpOnTheLiftBikesToTheirSpotAndLeavingLowersIt) {
    // The oil change readies a vehicle by opening its hood first.
    ferrowind::testing::FixtureJob oil(TaskType::ChangeEngineOil);
    // Bikes carry no hood component, so the lookup may come back null and the job then has nothing
    // to open.
    oil.prepare = [](CarDataHolder& car) {
        if (auto* hood = car.GetComponent<HoodOpeningAnimation>()) hood->OpenHood();
    };
    // Each trigger leads to a state of its own, so the state's name tells which trigger came last,
    // and "Idle" means none has fired. The transitions start from any state because a bike's lift
    // goes to "Lowered" without ever having been up. The controller is declared outside the loop
    // so that it outlives both lots whose animators point to it.
    fw::AnimatorController lift("Test Lift");
    lift.AddTrigger("LiftUp");
    lift.AddTrigger("LiftDown");
    lift.AddState("Idle", fw::AnimationClip("idle", 1.0f));
    lift.AddState("Up", fw::AnimationClip("up", 1.0f));
    lift.AddState("Lowered", fw::AnimationClip("lowered", 1.0f));
    lift.AddAnyStateTransition("Up").WhenTrigger("LiftUp");
    lift.AddAnyStateTransition("Lowered").WhenTrigger("LiftDown");
    for (bool bike : {false, true}) {
        SCOPED_TRACE(bike ? "bike" : "car");
        Lot lot(TaskType::ChangeEngineOil);
        lot.world.engine().BeginBuild();
        auto* liftAnimator = fw::CreateObject("Lift")->AddComponent<fw::Animator>();
        liftAnimator->controller = &lift;
        auto* animations = fw::CreateObject("Animations")->AddComponent<AnimationsDatabase>();
        // The animator and trigger names are filled in before EndBuild, so the database is
        // complete when the build closes.
        animations->liftAnimator = liftAnimator;
        animations->liftUpTrigger = "LiftUp";
        animations->liftDownTrigger = "LiftDown";
        lot.world.engine().EndBuild();
        lot.spawner->SpawnCar(bike ? SpawnSettings::OnlyBikes : SpawnSettings::OnlyCars, false);
        CarDataHolder* data = lot.Data();
        ASSERT_EQ(data->isBike, bike);
        // A real drive from the spawn point, with the wheels turning on the way and back at rest once parked.
        fw::Object* wheel = &data->carTyreHolders.front()->object();
        // Taken before the drive, as the pose the wheel must return to.
        fw::Quat rest = wheel->transform.localRotation;
        float spun = 0;
        ASSERT_TRUE(lot.world.StepUntil(60 * 20, [&] {
            // The largest angle seen is kept, because the angle from rest falls back towards zero
            // with each full turn and a single sample could miss the spinning.
            spun = std::max(spun, fw::Quat::Angle(wheel->transform.localRotation, rest));
            return lot.Movement()->hasReachedDestination;
        }));
        EXPECT_GT(spun, 30.0f);
        lot.world.StepSeconds(2);
        EXPECT_LT(fw::Quat::Angle(wheel->transform.localRotation, rest), 1.0f);
        // Bikes turn their wheels through one component on the vehicle, while cars have one per
        // wheel, so this flag exists for bikes alone.
        if (bike) {
            EXPECT_TRUE(lot.Car()->GetComponent<TyreRotation>()->resetCompleted);
        }

        data->ChangeCarLocationFix();
        data->CheckMissionType();
        // Gives the animator a step to act on a trigger before its state is read.
        lot.world.Step();
        fw::Object* spot = bike ? lot.hub->bikePunctureFixLocation.Get() : lot.hub->GetFixingLocation();
        EXPECT_EQ(lot.Car()->transform.Parent(), &spot->transform);
        EXPECT_TRUE(liftAnimator->IsInState(bike ? "Idle" : "Up"));
        auto* hood = lot.Car()->GetComponent<HoodOpeningAnimation>();
        // Exactly the cars have a hood. Without this check a car lacking one would quietly skip
        // the hood checks below.
        EXPECT_EQ(hood != nullptr, !bike);
        if (hood) {
            EXPECT_TRUE(hood->IsOpen());
        }

        data->ChangeCarLocationLeave();
        lot.world.Step();
        EXPECT_TRUE(liftAnimator->IsInState("Lowered"));
        if (hood) {
            EXPECT_FALSE(hood->IsOpen());
        }
    }
    // Each vehicle was readied by the job of its mission's kind, once.
    EXPECT_EQ(oil.prepared, 2);
}

// A visit that cannot go on ends like a decoy's: no vehicle left behind, the mission reset, the next start
// five seconds later.
TEST(CarVehicleFailure, AVisitThatCannotGoOnEndsAndTheNextMissionStartsInFiveSeconds) {
    // One way for a visit to fail. The first hook changes the lot before the spawn, the second
    // changes the car once it is there, and either may be null.
    struct Case {
        const char* what;
        SpawnSettings settings;
        const char* logged;  // the reason given
        std::function<void(Lot&)> before, after;
    };
    const Case cases[] = {
        {"no bike to send", SpawnSettings::OnlyBikes, "Failed to spawn vehicle for OnlyBikes",
         [](Lot& lot) {
             // With every bike template removed, a request for bikes only finds nothing to pick,
             // so this case fails before any vehicle exists.
             std::erase_if(lot.spawner->carTemplates, [](const fw::Template* t) {
                 return t->PrototypeComponent<CarDataHolder>()->isBike;
             });
         },
         nullptr},
        {"the stop lies beyond the mesh", SpawnSettings::OnlyCars,
         "failed to set its destination to Island Stop",
         [](Lot& lot) { lot.spawner->carFixLocation = lot.island; }, nullptr},
        {"the path stops short of the stop", SpawnSettings::OnlyCars, "its path stops short",
         [](Lot& lot) {
             // Just off the lot's edge: the mesh point nearest the stop is too far from it to count as there.
             lot.stop->transform.localPosition = {0, 0, 15.2f};
             auto near = fw::Navigation::SamplePosition(lot.stop->transform.Position(), 2);
             // An ASSERT inside a lambda leaves only the lambda: the failure is recorded, but the
             // test goes on to the spawn.
             ASSERT_TRUE(near.has_value());
             float gap = Vec3::Distance(*near, lot.stop->transform.Position());
             // The ground ends at z 15 and the stop lies at 15.2, so the path can only end near
             // it. The gap must exceed the arrival margin, since the stopping distance is set to 0
             // after the spawn and the car would otherwise count as arrived. The upper bound keeps
             // the stop close to the mesh, unlike the island.
             ASSERT_GT(gap, CarMovement::kArrivalMargin + 0.1f);
             ASSERT_LT(gap, 0.95f);
         },
         [](Lot& lot) { lot.Agent()->stoppingDistance = 0; }},
        {"held where it stands", SpawnSettings::OnlyCars, "it is stuck", nullptr,
         [](Lot& lot) { lot.Agent()->isStopped = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lot lot;
        if (c.before) c.before(lot);
        lot.spawner->SpawnCar(c.settings, false);
        // When the spawn itself failed there is no car, and Agent() would give the hook a null
        // pointer.
        if (c.after && lot.Car()) c.after(lot);
        // The running flag going false is the common sign that a visit has ended, however it
        // failed.
        ASSERT_TRUE(lot.world.StepUntil(60 * 15, [&] { return !lot.quests->missionRunning; }));
        EXPECT_EQ(lot.Car(), nullptr);
        EXPECT_FALSE(lot.hub->carObject);
        // Searches the world itself, so a vehicle that was merely dropped from the spawner and the
        // hub would still be found.
        EXPECT_TRUE(lot.world.engine().FindObjectsOfType<CarDataHolder>(true).empty());
        EXPECT_TRUE(Logged(c.logged, fw::LogLevel::Error));
        EXPECT_TRUE(Logged("Customer visit ended", fw::LogLevel::Error));
        EXPECT_TRUE(lot.StartRandomMissionPending());
        // Still waiting at 4.8 seconds and done by 5.1, which puts the start at five. After a
        // normal departure it takes ten.
        lot.world.StepSeconds(4.8f);
        EXPECT_TRUE(lot.StartRandomMissionPending());
        lot.world.StepSeconds(0.3f);
        EXPECT_FALSE(lot.StartRandomMissionPending());
        EXPECT_EQ(lot.quests->ActiveTaskList(), &lot.quests->openingQuest)
            << "no mission was chosen five seconds on";
    }
}
