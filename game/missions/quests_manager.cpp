#include "game/missions/quests_manager.h"

namespace ferrowind {

void QuestsManager::Awake() { instance = this; }

TasksListData* QuestsManager::FindTaskList(TaskType type) {
    for (auto& t : tasksList)
        if (t.taskType == type) return &t;
    return nullptr;
}

void QuestsManager::UnlockTask(TaskType taskTypeToUnlock, bool forAllVehicles) {
    TasksListData* entry = FindTaskList(taskTypeToUnlock);
    if (!entry) return;
    bool wasUnlocked = entry->isTaskUnlocked;
    entry->isTaskUnlocked = true;
    if (forAllVehicles) entry->unlockedForVehicles = SpawnSettings::All;
    // A newly opened kind is played next, unless a mission is already under way.
    if (!wasUnlocked && !missionRunning) forcedNextMission = taskTypeToUnlock;
}

// The mission flow itself arrives with the missions; until then the workshop has no customers.
void QuestsManager::StartRandomMission() {}
void QuestsManager::MoveToNextTask(bool) {}

}  // namespace ferrowind
