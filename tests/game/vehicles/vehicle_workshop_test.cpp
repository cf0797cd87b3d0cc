// A customer in the built workshop: with the garage open a car comes down the road on the navigation mesh,
// stops in front of the garage, its driver gets out and is pointed out, and it then parks for its job.
#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/garage/shop_status_handler.h"
#include "game/missions/quests_manager.h"
#include "game/scenes/workshop_scene.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_movement.h"
#include "game/vehicles/car_spawn_handler.h"
#include "platform/nav/navigation.h"
#include "platform/render/offscreen_indicator.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;
using fw::Vec3;

// Follows one customer visit through the real workshop scene, each stage building on the state the
// last one left: mission started, garage opened, car spawned, drive finished, driver out, car
// parked. The singletons looked up after the scene loads hold that shared state: the spawner has
// the car, the quests manager the step index that goes from 0 to 1 on arrival, and the hub the
// pointer and the parking places. The stages cannot be reordered, because each reads what the one
// before it set.
TEST(VehicleWorkshop, ACustomerCarDrivesInStopsAtTheGarageAndParksForItsJob) {
    fw::TestWorld world;
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    GameManager* hub = GameManager::instance.Get();
    QuestsManager* quests = QuestsManager::instance.Get();
    CarSpawnHandler* spawner = CarSpawnHandler::instance.Get();
    ASSERT_TRUE(hub && quests && spawner && ShopStatusHandler::instance);
    ASSERT_GE(spawner->carTemplates.size(), 5u);

    TasksListData* puncture = quests->FindTaskList(TaskType::PunctureFix);
    ASSERT_NE(puncture, nullptr);
    puncture->unlockedForVehicles = SpawnSettings::OnlyCars;
    quests->StartMission(TaskType::PunctureFix);
    world.Step(10);
    EXPECT_FALSE(spawner->spawnedCar) << "no customer comes while the garage is closed";
    ShopStatusHandler::instance->garageStatus = ShopStatusHandler::GarageStatus::Open;
    ASSERT_TRUE(world.StepUntil(10, [&] { return bool(spawner->spawnedCar); }));

    // Held as a Ref, not a raw pointer, because the drive loop below tests each frame whether the
    // car still exists.
    fw::Ref<fw::Object> car = spawner->spawnedCar;
    auto* data = car->GetComponent<CarDataHolder>();
    auto* movement = car->GetComponent<CarMovement>();
    EXPECT_FALSE(data->isBike);
    EXPECT_EQ(hub->carObject.Get(), car.Get());
    EXPECT_EQ(quests->_currentTaskIndex, 0);
    fw::Object* stop = spawner->carFixLocation.Get();
    ASSERT_NE(stop, nullptr);
    float start = Vec3::Distance(car->transform.Position(), stop->transform.Position());
    EXPECT_GT(start, 30.0f) << "it comes from down the road";

    // Counted inside the wait's condition, so the car is sampled once per check for the whole
    // drive and not only where it ends.
    int offMesh = 0;
    ASSERT_TRUE(world.StepUntil(60 * 40, [&] {
        // A vanished car ends the wait as a success so that the next assertion can report it, and
        // movement is not read once its object is gone.
        if (!car) return true;
        if (!fw::Navigation::SamplePosition(car->transform.Position(), 0.3f)) ++offMesh;
        return movement->hasReachedDestination;
    }));
    ASSERT_TRUE(car) << "the visit ended on the way";
    EXPECT_EQ(offMesh, 0) << "it left the navigation mesh";
    float stopping = car->GetComponent<fw::NavMeshAgent>()->stoppingDistance;
    // The agent halts short of its target by its stopping distance, so the allowed gap is that
    // distance plus the arrival margin.
    EXPECT_LE(Vec3::Distance(car->transform.Position(), stop->transform.Position()),
              stopping + CarMovement::kArrivalMargin);
    EXPECT_EQ(quests->_currentTaskIndex, 1) << "the arrival moves the mission on once";

    // The driver is out, and the task to talk to him points him out.
    fw::Object* driver = data->GetSpawnedCharacter();
    ASSERT_NE(driver, nullptr);
    EXPECT_NE(driver->GetComponent<fw::OffscreenIndicator>(), nullptr);
    ASSERT_TRUE(hub->navigationObject && hub->navigationObject->activeInHierarchy());
    EXPECT_LT(Vec3::Distance(hub->navigationObject->transform.Position(), driver->transform.Position()),
              3.0f);

    // Parking takes effect within this call: the new parent and both positions are checked before
    // another frame runs.
    data->ChangeCarLocationFix();
    fw::Object* spot = hub->GetFixingLocation();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(car->transform.Parent(), &spot->transform);
    EXPECT_LT(Vec3::Distance(car->transform.Position(), spot->transform.Position()), 1e-4f);
    EXPECT_LT(Vec3::Distance(driver->transform.Position(), hub->personWaitLocation->transform.Position()),
              1e-4f);
    world.Step(30);
    EXPECT_LT(Vec3::Distance(car->transform.Position(), spot->transform.Position()), 1e-4f)
        << "parked cars stay put";
}
