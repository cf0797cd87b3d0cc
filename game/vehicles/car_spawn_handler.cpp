/*
 * Creates customer and decoy vehicles and clears up visits that fail. SpawnCar draws a spawn point
 * and a suitable template, places the vehicle, sends it to the garage and then marks it as
 * customer or decoy. Failures found here and those reported by CarMovement both go through
 * EndFailedVisit, which removes whatever exists and resets the mission a frame later. spawnedCar
 * and the hub's carObject name the current vehicle, and both are cleared when that vehicle's visit
 * fails.
 */
#include "game/vehicles/car_spawn_handler.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/jobs/job.h"
#include "game/missions/quests_manager.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_movement.h"
#include "game/vehicles/decoy_spawn_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace ferrowind {

using fw::Log;

namespace {

std::string Name(SpawnSettings s) {
    return std::string(NameOf(s));
}

}  // namespace

void CarSpawnHandler::SpawnCar(SpawnSettings spawnSettings, bool isDecoy) {
    if (carTemplates.empty()) {
        Log::Error("CarSpawnHandler: no vehicle templates are assigned");
        EndFailedVisit(nullptr, "there are no vehicle templates");
        return;
    }
    // The spawn point is drawn first; the template's draw is independent of it.
    const CarLocation* location =
        carSpawnLocations.empty()
            ? nullptr
            : &carSpawnLocations[size_t(fw::Random::Range(0, int(carSpawnLocations.size())))];
    // In debug mode this overrides the caller's settings, for customers and decoys alike.
    if (inDebug) spawnSettings = debugSpawnSettings;
    // A customer is brought only in a vehicle his job can be done on; a decoy's job is never done.
    QuestsManager* quests = QuestsManager::instance.Get();
    // With no job, as for a decoy, the vehicle setting alone decides which templates fit.
    const Job* job = !isDecoy && quests ? JobFor(quests->GetTaskType()) : nullptr;
    const fw::Template* chosen = GetTemplateForSpawn(spawnSettings, job);
    if (!chosen) {
        Log::Error("Failed to spawn vehicle for " + Name(spawnSettings));
        EndFailedVisit(nullptr, "no vehicle suits " + Name(spawnSettings));
        return;
    }
    fw::Object* point = location ? location->carSpawnLocation.Get() : nullptr;
    if (!point) {
        Log::Error("CarSpawnHandler: there is no spawn point to place a vehicle at");
        EndFailedVisit(nullptr, "there is no spawn point");
        return;
    }

    fw::Object* car = engine().Instantiate(*chosen, point->transform.Position(), point->transform.Rotation());
    spawnedCar = car;
    // location cannot be null here, since point was read from it.
    if (fw::ParticleEffect* smoke = location->smokeEffect.Get()) smoke->Emit(24);
    auto* movement = car->GetComponent<CarMovement>();
    if (!movement) {
        EndFailedVisit(car, "the vehicle '" + car->name + "' cannot drive");
        return;
    }
    // This can fail at once and call EndFailedVisit on this same vehicle before it returns, which
    // is why the vehicle is checked right after.
    movement->MoveToLocation(carFixLocation.Get());
    // A vehicle that cannot get to the garage has already ended its visit.
    if (car->IsDestroyed()) return;

    // Set only after that check, so the hub is not pointed back at a vehicle whose visit has
    // already ended.
    if (GameManager* hub = GameManager::instance.Get()) hub->carObject = car;
    InteractableType type = isDecoy ? InteractableType::DecoyVehicle : InteractableType::Vehicle;
    // GetCarInteractableType later reads this mark to tell a decoy from a customer.
    if (auto* data = car->GetComponentInChildren<InteractableData>()) data->interactableType = type;
    Log::Info(std::string("IsDecoy: ") + (isDecoy ? "True" : "False") +
              "INTERACTABLE TYPE: " + std::string(NameOf(type)));
}

const fw::Template* CarSpawnHandler::GetTemplateForSpawn(SpawnSettings settings, const Job* job) {
    std::vector<const fw::Template*> suitable;
    for (const fw::Template* t : carTemplates) {
        // The template's prototype is examined, so unsuitable vehicles are ruled out without
        // creating one. A template without a CarDataHolder is skipped even under All.
        const CarDataHolder* data = t ? t->PrototypeComponent<CarDataHolder>() : nullptr;
        if (!data) continue;
        bool fits = (settings == SpawnSettings::All) ||
                    (settings == SpawnSettings::OnlyBikes && data->isBike) ||
                    (settings == SpawnSettings::OnlyCars && !data->isBike);
        // The job can only narrow the choice: a bike template under OnlyBikes still drops out if
        // the job cannot serve it.
        if (fits && job && !job->CanServe(t->Prototype())) fits = false;
        if (fits) suitable.push_back(t);
    }
    if (suitable.empty()) {
        Log::Error("CarSpawnHandler: no vehicle template matches the spawn settings " + Name(settings));
        return nullptr;
    }
    return suitable[size_t(fw::Random::Range(0, int(suitable.size())))];
}

InteractableType CarSpawnHandler::GetCarInteractableType() const {
    fw::Object* car = spawnedCar.Get();
    InteractableData* data = car ? car->GetComponentInChildren<InteractableData>(true) : nullptr;
    return data ? data->interactableType : InteractableType::Vehicle;
}

// Accepts a null vehicle for visits that failed before one was created; the mission is reset all
// the same.
void CarSpawnHandler::EndFailedVisit(fw::Object* vehicle, const std::string& reason) {
    Log::Error("Customer visit ended: " + reason);
    if (vehicle && !vehicle->IsDestroyed()) {
        // The driver is an object of his own once he is out, so he has to be removed separately.
        if (auto* data = vehicle->GetComponent<CarDataHolder>())
            if (fw::Object* driver = data->GetSpawnedCharacter()) engine().Destroy(driver);
        GameManager* hub = GameManager::instance.Get();
        // Both references are compared first, so ending an old visit does not clear a newer
        // vehicle.
        if (hub && hub->carObject.Get() == vehicle) hub->carObject = {};
        if (spawnedCar.Get() == vehicle) spawnedCar = {};
        engine().Destroy(vehicle);
    }
    // Runs on the spawner, so destroying the vehicle does not cut the reset short.
    StartRoutine(ResetMissionRoutine());
}

fw::Routine CarSpawnHandler::ResetMissionRoutine() {
    co_await fw::WaitFrame{};
    if (DecoySpawnHandler* decoy = DecoySpawnHandler::instance.Get()) decoy->ResetDecoy();
    QuestsManager* quests = QuestsManager::instance.Get();
    // With no mission running there is nothing to reset, and only the decoy's area is opened
    // again.
    if (quests && quests->missionRunning) quests->ResetMissionPlaying();
}

}  // namespace ferrowind
