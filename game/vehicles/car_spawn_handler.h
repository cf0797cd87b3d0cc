#pragma once
// Brings customer vehicles to the workshop: picks a template that suits the mission's vehicle setting and
// a spawn point on the road, sends the new vehicle to the garage, and ends the visit cleanly when a
// vehicle cannot be spawned or cannot get there.
#include <string>
#include <vector>

#include "game/core/vocabulary.h"
#include "game/vehicles/car_location.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class Job;

class CarSpawnHandler : public fw::Component {
public:
    static inline fw::Ref<CarSpawnHandler> instance;  // set when created; empty once destroyed
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    std::vector<CarLocation> carSpawnLocations;
    // Each carries CarDataHolder, CarMovement, a navigation agent and an InteractableData.
    std::vector<const fw::Template*> carTemplates;
    // In front of the garage: where new vehicles drive to and leaving ones start from.
    fw::Ref<fw::Object> carFixLocation;
    bool inDebug = false;
    SpawnSettings debugSpawnSettings = SpawnSettings::All;
    fw::Ref<fw::Object> spawnedCar;

    void SpawnCar(SpawnSettings spawnSettings, bool isDecoy);
    // A random template that suits the settings, or nullptr (with an error logged).
    // A template of the settings' kind that `job` can be done on (any, without a job).
    const fw::Template* GetTemplateForSpawn(SpawnSettings settings, const Job* job = nullptr);
    // DecoyVehicle for a decoy, Vehicle otherwise (also with no vehicle).
    InteractableType GetCarInteractableType() const;

    // Ends a visit that cannot go on: the vehicle (if any) and its driver are removed and, a frame later,
    // the mission is reset so the next one starts five seconds on.
    void EndFailedVisit(fw::Object* vehicle, const std::string& reason);

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }

private:
    // A frame later, so a mission that is still setting itself up finishes doing so first.
    fw::Routine ResetMissionRoutine();
};

}  // namespace ferrowind
