/*
 * Sends a decoy through the ordinary vehicle spawner and closes the related area until ResetDecoy
 * opens it.
 */
#include "game/vehicles/decoy_spawn_handler.h"

#include "game/interaction/interactable_data.h"
#include "game/missions/quests_manager.h"
#include "game/vehicles/car_spawn_handler.h"
#include "platform/core/log.h"

namespace ferrowind {

void DecoySpawnHandler::SpawnDecoy() {
    fw::Log::Info("SPAWNING CAR FROM DECOY");
    QuestsManager* quests = QuestsManager::instance.Get();
    // Without an active task list any kind of vehicle will do.
    SpawnSettings settings =
        quests && quests->ActiveTaskList() ? quests->ActiveTaskList()->unlockedForVehicles : SpawnSettings::All;
    if (CarSpawnHandler* spawner = CarSpawnHandler::instance.Get())
        spawner->SpawnCar(settings, true);
    else
        fw::Log::Error("DecoySpawnHandler: there is no vehicle spawner in the scene");
    // If the spawn failed, the spawner's reset opens the area again, but only a frame later and so
    // after this line.
    if (InteractableData* area = relatedAreaInteractable.Get()) area->canBeInteractedWith = false;
}

void DecoySpawnHandler::ResetDecoy() {
    if (InteractableData* area = relatedAreaInteractable.Get()) area->canBeInteractedWith = true;
}

}  // namespace ferrowind
