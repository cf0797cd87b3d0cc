#pragma once
// A customer of one job's kind comes to the built workshop: the workshop is loaded, the kind unlocked for
// the given vehicles, its mission started with the garage open, and the vehicle has driven up.
#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/interaction/interaction_handler.h"
#include "game/missions/quests_manager.h"
#include "game/garage/shop_status_handler.h"
#include "game/scenes/workshop_scene.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_movement.h"
#include "game/vehicles/car_spawn_handler.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

namespace ferrowind::testing {

struct CustomerArrival {
    GameManager* hub = nullptr;
    QuestsManager* quests = nullptr;
    InteractionHandler* hands = nullptr;
    CarDataHolder* car = nullptr;
};

// `beforeStart` runs once the workshop stands and before the mission starts (a bay to buy, say).
template <class BeforeStart>
CustomerArrival ArriveFor(fw::TestWorld& world, TaskType kind, SpawnSettings vehicles, BeforeStart beforeStart) {
    fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    CustomerArrival a;
    a.hub = GameManager::instance.Get();
    a.quests = QuestsManager::instance.Get();
    a.hands = a.hub->playerObject->GetComponent<InteractionHandler>();
    beforeStart();
    TasksListData* entry = a.quests->FindTaskList(kind);
    EXPECT_NE(entry, nullptr);
    if (!entry) return a;
    entry->unlockedForVehicles = vehicles;
    entry->isTaskUnlocked = true;
    a.quests->StartMission(kind);
    ShopStatusHandler::instance->garageStatus = ShopStatusHandler::GarageStatus::Open;
    CarSpawnHandler* spawner = CarSpawnHandler::instance.Get();
    EXPECT_TRUE(world.StepUntil(10, [&] { return bool(spawner->spawnedCar); }));
    fw::Ref<fw::Object> car = spawner->spawnedCar;
    EXPECT_TRUE(world.StepUntil(60 * 40, [&] { return !car || car->GetComponent<CarMovement>()->hasReachedDestination; }));
    a.car = car ? car->GetComponent<CarDataHolder>() : nullptr;
    return a;
}

inline CustomerArrival ArriveFor(fw::TestWorld& world, TaskType kind, SpawnSettings vehicles) {
    return ArriveFor(world, kind, vehicles, [] {});
}

}  // namespace ferrowind::testing
