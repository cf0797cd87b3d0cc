#pragma once
// Chooses, starts, advances and pays the customer missions of the workshop: the opening mission until it
// has been played, then a random unlocked kind the garage can do (or a decoy customer when none can be
// done), one task at a time, paid for the customer's vehicle kind at the end.
#include <optional>
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class QuestsBase;
class InteractableData;

// One kind of job the mission manager offers.
// A job kind as the mission manager plays it: the tasks built from its content record (MissionRecord), and
// the state play changes, which starts from that record each time the scene is built and never writes back
// into it: whether the kind is open, which vehicles come for it, and what it pays now (doubled by a watched
// ad for the rest of the scene).
struct TasksListData {
    TaskType taskType = TaskType::PunctureFix;
    std::vector<fw::Ref<QuestsBase>> tasksList;
    bool isTaskUnlocked = false;
    SpawnSettings unlockedForVehicles = SpawnSettings::OnlyBikes;
    int experienceRewardedCar = 0;
    int coinsRewardedCar = 0;
    int experienceRewardedBike = 0;
    int coinsRewardedBike = 0;
};

inline TasksListData OpeningEntry() {
    TasksListData entry;
    entry.taskType = TaskType::OpeningMission;
    return entry;
}

class QuestsManager : public fw::Component {
public:
    static inline fw::Ref<QuestsManager> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    std::vector<TasksListData> tasksList;
    TasksListData openingQuest = OpeningEntry();
    bool inDebugMode = false;
    TaskType taskTypeToStart = TaskType::PunctureFix;
    fw::Ref<QuestsBase> _activeQuest;
    int _currentTaskIndex = 0;
    TaskType _currentTaskType = TaskType::PunctureFix;
    std::optional<TaskType> forcedNextMission;
    bool missionRewardAllowed = true;
    bool missionRunning = false;

    void StartRandomMission();
    void StartMission(TaskType taskToStart);
    void StartMissionInternal(TaskType taskToStart);
    bool CanStartMission(TaskType taskType) const;
    void MoveToNextTask(bool giveReward);
    void SkipStep(int stepsToSkip);
    // Finishes the remaining tasks one per frame; the mission completes, and pays, once.
    fw::Routine SkipMissionRoutine(bool giveReward, int index);
    void UnlockTask(TaskType taskTypeToUnlock, bool forAllVehicles);
    void ResetMissionPlaying();
    void CheckPickup(InteractableData* interactable);
    void CheckApplication(InteractableData* holdingInteractable, InteractableData* lookingInteractable);
    InteractableType GetCurrentInteractableType() const;
    TaskType GetTaskType() const;
    int GetSkipCost() const;
    // (coins, experience) the running mission pays for the current customer's vehicle.
    fw::Vec2 GetActiveRewards() const;
    // Doubles what a kind pays from now on (every value, saturating at the int range).
    void DoubleTheReward(TaskType kind);
    bool RewardsAllowed() const { return missionRewardAllowed; }
    SpawnSettings GetCurrentTaskSpawnSettings() const;
    bool CheckTaskTutorial() const;
    void SetTaskTutorial();

    TasksListData* FindTaskList(TaskType type);
    const TasksListData* FindTaskList(TaskType type) const;
    // The entry of the mission being played (the opening's own, or the tasksList entry of its kind), looked
    // up by kind each time, so a change to tasksList never leaves it pointing at a freed entry; nullptr when
    // no mission list is being played.
    TasksListData* ActiveTaskList();
    const TasksListData* ActiveTaskList() const;
    void SetActiveTaskList(std::optional<TaskType> kind) { activeTaskKind_ = kind; }

protected:
    void Awake() override;

private:
    fw::Routine AdvanceRoutine();
    void SpawnDecoyVisit();
    bool completedLastAdvance = false;
    std::optional<TaskType> activeTaskKind_;
};

}  // namespace ferrowind
