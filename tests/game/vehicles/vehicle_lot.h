/*
 * Sets up a whole small scene in one constructor, so that a test begins with a mission running and
 * no vehicle yet. The ground and named spots come first, then the hub and the mission, then the
 * vehicles, and last the navigation mesh and one step of the world. A test then spawns a vehicle
 * and follows it through accessors that ask the spawner afresh on each call.
 */
#pragma once
// A small flat lot for vehicle tests: walkable ground with the workshop's named spots on it (a garage
// stop, two spawn points, a sign a decoy blocks), an island out of reach, the hub with the customers'
// looks and its parking spots, a mission running on a task list, and the vehicles built from content.
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/quests_base.h"
#include "game/missions/quests_manager.h"
#include "game/scenes/workshop_data.h"
#include "game/scenes/workshop_parts.h"
#include "game/scenes/workshop_vehicles.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_movement.h"
#include "game/vehicles/car_spawn_handler.h"
#include "game/vehicles/vehicle_records.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation.h"
#include "platform/testing/test_world.h"

namespace vehicletest {

using namespace ferrowind;
using fw::Object;
using fw::Vec3;

inline Object* Spot(const std::string& name, Vec3 at) {
    Object* o = fw::CreateObject(name);
    // The object is given no parent, so this local position is also its place in the world.
    o->transform.localPosition = at;
    return o;
}

inline Object* Ground(const std::string& name, Vec3 centre, float sizeX, float sizeZ) {
    Object* o = fw::CreateObject(name);
    o->transform.localPosition = centre;
    o->transform.localScale = {sizeX, 1, sizeZ};
    // The surface is one unit square and the object's scale stretches it: a ground of 100 by 30 at
    // the origin reaches from -50 to 50 in x and from -15 to 15 in z.
    o->AddComponent<fw::NavMeshSurface>()->size = {1, 0, 1};
    return o;
}

// Whether a captured log line of that level contains the text.
inline bool Logged(const std::string& text, fw::LogLevel level) {
    for (const auto& line : fw::Log::Captured())
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

// The world is the first member, so it exists before the constructor creates objects and is
// destroyed after the other members. The raw pointers own nothing.
struct Lot {
    fw::TestWorld world;
    GameManager* hub = nullptr;
    QuestsManager* quests = nullptr;
    CarSpawnHandler* spawner = nullptr;
    InteractableData* decoySign = nullptr;
    Object* stop = nullptr;
    Object* island = nullptr;

    // kind: the job the running mission is; tasks: how many it has.
    explicit Lot(TaskType kind = TaskType::CarWash, int tasks = 4) {
        Ground("Lot", {0, 0, 0}, 100, 30);
        // Covers x from 75 to 85 while the lot ends at 50, so no path can cross the gap.
        Ground("Island", {80, 0, 0}, 10, 10);
        stop = Spot("Drive In Location", {0, 0, 0});
        Spot("Spawn Location West", {-40, 0, -4});
        Spot("Spawn Location East", {40, 0, 4});
        island = Spot("Island Stop", {80, 0, 0});
        Object* sign = Spot("Wash Bay Sign", {0, 1, 12});
        decoySign = sign->AddComponent<InteractableData>();
        decoySign->interactableType = InteractableType::AreaUnlock;

        hub = fw::CreateObject("GameManager")->AddComponent<GameManager>();
        RegisterCustomerLooks(*hub, CustomerLooksFile::Content());
        hub->personWaitLocation = Spot("Person Wait Location", {-6, 0, 8});
        hub->carLeaveToTransform = Spot("Car Leave Location", {46, 0, 10});
        hub->bikePunctureFixLocation = Spot("Bike Fix Location", {-8, 0, 10});
        // All four job spots share one position but are separate objects, so only a vehicle's
        // parent shows which one it was given.
        for (TaskType t :
             {TaskType::PunctureFix, TaskType::CarWash, TaskType::StickerRemove, TaskType::ChangeEngineOil})
            hub->carFixLocations.push_back({t, Spot("Fix Location " + std::string(NameOf(t)), {4, 0, 10})});
        for (const char* cam : {"Player Camera", "Animation Camera"}) {
            auto* c = Spot(cam, {0, 2, -10})->AddComponent<fw::Camera>();
            (std::string(cam) == "Player Camera" ? hub->playerCamera : hub->animationCamera) = c;
        }
        hub->animationCamera->SetEnabled(false);

        quests = fw::CreateObject("Missions")->AddComponent<QuestsManager>();
        TasksListData entry;
        entry.taskType = kind;
        // The slots are left empty; a test fills in those it needs.
        entry.tasksList.resize(size_t(tasks));
        // The entry is copied in, so later changes must go through quests->tasksList.
        quests->tasksList.push_back(entry);
        quests->SetActiveTaskList(quests->tasksList.front().taskType);
        // The mission's state is written directly instead of calling StartMission, which would
        // bring a customer of its own.
        quests->_currentTaskIndex = 0;
        quests->_currentTaskType = kind;
        quests->missionRunning = true;

        BuildWorkshopVehicles(VehiclesFile::Content());
        spawner = CarSpawnHandler::instance.Get();
        // Comes after both grounds exist, since the mesh is made from them. It is an EXPECT
        // because a constructor cannot use ASSERT, which returns from the function.
        EXPECT_TRUE(fw::Navigation::Rebuild());
        world.Step();
    }

    // Null before a spawn and again after the vehicle is removed; the three accessors below pass
    // that null on.
    Object* Car() const { return spawner->spawnedCar.Get(); }
    CarDataHolder* Data() const { return Car() ? Car()->GetComponent<CarDataHolder>() : nullptr; }
    CarMovement* Movement() const { return Car() ? Car()->GetComponent<CarMovement>() : nullptr; }
    fw::NavMeshAgent* Agent() const { return Car() ? Car()->GetComponent<fw::NavMeshAgent>() : nullptr; }

    bool StartRandomMissionPending() const { return quests->IsInvoking(&QuestsManager::StartRandomMission); }
};

}  // namespace vehicletest
