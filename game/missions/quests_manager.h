#pragma once
// Chooses, starts, advances and pays the customer missions of the workshop.
#include <optional>
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/core/component.h"

namespace ferrowind {

class QuestsBase;

// One kind of job the mission manager offers.
struct TasksListData {
    TaskType taskType = TaskType::PunctureFix;
    std::vector<fw::Ref<QuestsBase>> tasksList;
    bool isTaskUnlocked = false;
    SpawnSettings unlockedForVehicles = SpawnSettings::OnlyBikes;
    int experienceRewardedCar = 0;
    int coinsRewardedCar = 0;
    int experienceRewardedBike = 0;
    int coinsRewardedBike = 0;
    // Declared by the content; nothing reads them.
    int expRewardPerStep = 0;
    int skipCostInEnergy = 0;
};

class QuestsManager : public fw::Component {
public:
    static inline fw::Ref<QuestsManager> instance;

    std::vector<TasksListData> tasksList;
    bool missionRunning = false;
    std::optional<TaskType> forcedNextMission;
    TasksListData* activeTaskList = nullptr;

    void StartRandomMission();
    void MoveToNextTask(bool skipPuncture);
    void UnlockTask(TaskType taskTypeToUnlock, bool forAllVehicles);
    TasksListData* FindTaskList(TaskType type);

protected:
    void Awake() override;
};

}  // namespace ferrowind
