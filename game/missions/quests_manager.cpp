/*
 * Runs one mission at a time, from the choice of its kind to the payout. A start takes
 * missionRunning, sets activeTaskKind_ and places the index just before the first task to play;
 * AdvanceRoutine then brings the customer and makes the first advance. From there CheckPickup and
 * CheckApplication let the active task judge the player's actions, and a match leads to
 * MoveToNextTask, which pays and closes the mission once the index passes the task list. A kind
 * that cannot be played becomes a decoy visit with the payout switched off.
 */
#include "game/missions/quests_manager.h"

#include <climits>
#include <string>

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/garage/area_unlock_handler.h"
#include "game/jobs/job.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/apply_quest_template.h"
#include "game/missions/fetch_quest_template.h"
#include "game/missions/objective_view_handler.h"
#include "game/missions/quests_base.h"
#include "game/progress/player_progress_manager.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_spawn_handler.h"
#include "game/vehicles/decoy_spawn_handler.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::Log;
using fw::Prefs;

namespace {

std::string Name(TaskType t) { return std::string(NameOf(t)); }

bool CustomerIsBike(fw::Object& car) {
    auto* data = car.GetComponent<CarDataHolder>();
    return data && data->isBike;
}
bool HasCustomerData(fw::Object& car) { return car.GetComponent<CarDataHolder>() != nullptr; }

void SpawnCustomer(SpawnSettings settings) {
    if (CarSpawnHandler* spawner = CarSpawnHandler::instance.Get()) spawner->SpawnCar(settings, false);
}
// A decoy customer's vehicle that has not gone yet, whether he is still talking or already driving off.
bool DecoyOnSite() {
    CarSpawnHandler* spawner = CarSpawnHandler::instance.Get();
    // The vehicle is tested before its type, so an empty site counts as free whatever type the
    // spawner would report.
    return spawner && spawner->spawnedCar && spawner->GetCarInteractableType() == InteractableType::DecoyVehicle;
}
void SpawnDecoyCustomer() {
    if (DecoySpawnHandler* decoys = DecoySpawnHandler::instance.Get()) decoys->SpawnDecoy();
}
void ShowObjective(QuestsBase* quest) {
    if (ObjectiveViewHandler* view = ObjectiveViewHandler::instance.Get()) view->UpdateQuest(quest);
}
void HideObjective() {
    if (ObjectiveViewHandler* view = ObjectiveViewHandler::instance.Get()) view->RevertToDefault();
}
void HideObjectivePanel() {
    if (ObjectiveViewHandler* view = ObjectiveViewHandler::instance.Get()) SetShown(view->objectiveRef, false);
}
// The opening sequence saves and applies the step of the same index.
void UpdateOpeningStep() {
    if (GameOpeningHandler* opening = GameOpeningHandler::instance.Get()) opening->UpdateStep();
}

}  // namespace

void QuestsManager::Awake() { fw::PublishInstance(instance, this, kDuplicateRule); }

// The first entry wins if a kind is listed twice. The opening has its own entry outside tasksList,
// so callers that may mean it test for it and use openingQuest.
TasksListData* QuestsManager::FindTaskList(TaskType type) {
    for (auto& t : tasksList)
        if (t.taskType == type) return &t;
    return nullptr;
}

const TasksListData* QuestsManager::FindTaskList(TaskType type) const {
    // The non-const overload only searches, so casting const away modifies nothing and keeps one
    // copy of the loop.
    return const_cast<QuestsManager*>(this)->FindTaskList(type);
}

TasksListData* QuestsManager::ActiveTaskList() {
    if (!activeTaskKind_) return nullptr;
    return *activeTaskKind_ == TaskType::OpeningMission ? &openingQuest : FindTaskList(*activeTaskKind_);
}

const TasksListData* QuestsManager::ActiveTaskList() const {
    return const_cast<QuestsManager*>(this)->ActiveTaskList();
}

bool QuestsManager::CanStartMission(TaskType taskType) const {
    // A customer's kind is playable only once the garage has its job; the opening is no customer's.
    if (taskType != TaskType::OpeningMission && !JobFor(taskType)) return false;
    if (taskType != TaskType::CarWash) return true;
    // The wash needs its bay.
    AreaUnlockHandler* areas = AreaUnlockHandler::instance.Get();
    // Without an area handler the bay counts as locked, so the wash is refused.
    return areas && areas->GetAreaUnlockStatus(AreaType::VehicleWashArea);
}

void QuestsManager::StartRandomMission() {
    if (missionRunning) return;
    DayNightCycleHandler* day = DayNightCycleHandler::instance.Get();
    // Without a day cycle there is no time limit and missions can start.
    if (day && !day->stillTimeRemaining) {
        Log::Info("DAY TIME ENDED! NO MORE MISSIONS");
        return;
    }
    TaskType kind = TaskType::OpeningMission;
    // Until the opening is recorded as played it is the only choice, and the unlocked kinds are
    // not looked at.
    if (keys::Get(keys::PlayedOpening) != 0) {
        GameOpeningHandler* opening = GameOpeningHandler::instance.Get();
        bool playedCricket = opening && opening->GetPlayedCricketPref();
        int dayNumber = day ? day->GetDayNumber() : keys::Get(keys::DayNumber);
        // From day 1 on, nothing starts while GetPlayedCricketPref is false or there is no opening
        // handler; on day 0 this does not hold a mission back. missionRunning is still false here,
        // so a later call can try again.
        if (!playedCricket && dayNumber > 0) return;

        std::vector<TasksListData*> unlocked;
        for (auto& t : tasksList)
            if (t.isTaskUnlocked) unlocked.push_back(&t);
        if (unlocked.empty()) {
            Log::Error("No unlocked missions available!");
            return;
        }
        std::vector<TasksListData*> playable;
        for (TasksListData* t : unlocked)
            if (CanStartMission(t->taskType)) playable.push_back(t);
        if (playable.empty()) {
            Log::Warning("No valid missions available. Spawning decoy.");
            // This path bypasses StartMission, so it takes the running flag itself; otherwise
            // another mission could start during the decoy's visit.
            missionRunning = true;
            SpawnDecoyVisit();
            return;
        }
        // Passing the size as the upper bound relies on Range excluding it: with three playable
        // kinds the index has to be 0, 1 or 2.
        kind = playable[static_cast<size_t>(fw::Random::Range(0, static_cast<int>(playable.size())))]->taskType;
    }
    StartMission(kind);
}

void QuestsManager::StartMission(TaskType taskToStart) {
    if (missionRunning) {
        Log::Warning("StartMission called while a mission is already running.");
        return;
    }
    missionRunning = true;
    // The opening neither uses nor clears a forced kind. It stays waiting for the next ordinary
    // start, where it replaces the kind that was asked for.
    if (taskToStart == TaskType::OpeningMission || !forcedNextMission) {
        StartMissionInternal(taskToStart);
        return;
    }
    TaskType forced = *forcedNextMission;
    // Cleared before the check, so a forced kind gets one attempt: if it cannot be played now,
    // this customer is a decoy and the next choice is free again.
    forcedNextMission.reset();
    if (CanStartMission(forced)) {
        Log::Info("Starting newly unlocked mission immediately: " + Name(forced));
        StartMissionInternal(forced);
        return;
    }
    Log::Warning("Forced mission " + Name(forced) + " not playable. Spawning decoy.");
    SpawnDecoyVisit();
}

void QuestsManager::StartMissionInternal(TaskType taskToStart) {
    missionRewardAllowed = true;
    TasksListData* entry = nullptr;
    // In debug mode taskTypeToStart replaces the requested kind, whether that was random or
    // forced.
    if (inDebugMode) {
        _currentTaskType = taskTypeToStart;
        entry = FindTaskList(taskTypeToStart);
    } else {
        _currentTaskType = taskToStart;
        entry = taskToStart == TaskType::OpeningMission ? &openingQuest : FindTaskList(taskToStart);
    }
    // Stored before the check below, so a listed kind that cannot be played remains the active one
    // while its decoy visits. A kind without an entry leaves no active list.
    activeTaskKind_ = entry ? std::optional<TaskType>(entry->taskType) : std::nullopt;
    if (entry && CanStartMission(_currentTaskType)) {
        // MoveToNextTask increments before it looks up a task, so the index starts one lower. A
        // stored opening step of 3 gives 2 and the first advance plays index 3; other kinds start
        // at -1 and play index 0.
        _currentTaskIndex = _currentTaskType == TaskType::OpeningMission
                                ? keys::Get(keys::ActiveOpeningStep) - 1
                                : -1;
        StartRoutine(AdvanceRoutine());
        return;
    }
    Log::Warning("Mission " + Name(_currentTaskType) + " cannot be started. Spawning decoy.");
    SpawnDecoyVisit();
}

// A customer whose job the garage cannot do: he comes, talks, and leaves without paying.
void QuestsManager::SpawnDecoyVisit() {
    // Blocks the payout in MoveToNextTask until StartMissionInternal allows it again. That method
    // sets the flag at its beginning and calls this one afterwards, so a refused start stays
    // unpaid.
    missionRewardAllowed = false;
    _currentTaskType = TaskType::CarWash;
    SpawnDecoyCustomer();
}

fw::Routine QuestsManager::AdvanceRoutine() {
    // The opening does not wait for an open garage and spawns no customer here; it only lets one
    // frame pass before its first task.
    if (_currentTaskType == TaskType::OpeningMission) {
        co_await fw::WaitFrame{};
    } else {
        // Two vehicles never share the site: a decoy still talking or driving off is gone first.
        co_await fw::WaitUntil([] {
            // A missing shop handler counts as closed, so the routine goes on waiting until there
            // is one that reports the garage open.
            ShopStatusHandler* shop = ShopStatusHandler::instance.Get();
            return shop && shop->garageStatus == ShopStatusHandler::GarageStatus::Open && !DecoyOnSite();
        });
        // Looked up after the wait instead of being kept across it, because tasksList may change
        // while the routine is suspended.
        if (TasksListData* entry = ActiveTaskList()) SpawnCustomer(entry->unlockedForVehicles);
    }
    Log::Info("SPAWNING CAR FROM STARTMISSION");
    MoveToNextTask(false);
}

// Finishes the active task, then either starts the next or closes the mission.
// completedLastAdvance tells the caller which happened: it is cleared first and becomes true only
// at the end of the closing steps.
void QuestsManager::MoveToNextTask(bool) {
    completedLastAdvance = false;
    // The finish hook has to run while _activeQuest still refers to the old task, before the field
    // is overwritten below.
    if (QuestsBase* running = _activeQuest.Get()) running->OnMissionFinish();
    GameManager* hub = GameManager::instance.Get();
    fw::Object* car = hub ? hub->carObject.Get() : nullptr;

    // A puncture customer who came in a vehicle never needs the task at index 2.
    if (_currentTaskIndex == 1 && car && _currentTaskType == TaskType::PunctureFix) _currentTaskIndex = 2;
    // For a puncture customer with a vehicle, index 1 was raised to 2 above and becomes 3 here;
    // without a vehicle it goes from 1 to 2 and that task is played.
    _currentTaskIndex += 1;
    TasksListData* entry = ActiveTaskList();
    // A missing entry counts as an empty list, so the advance falls through to the closing steps,
    // which pay nothing without an entry.
    int count = entry ? static_cast<int>(entry->tasksList.size()) : 0;
    Log::Info(std::to_string(_currentTaskIndex) + ", " + std::to_string(count));

    if (_currentTaskIndex < count) {
        QuestsBase* next = entry->tasksList[static_cast<size_t>(_currentTaskIndex)].Get();
        // Set before OnMissionInit, so code reached from there already finds the new task as the
        // active one.
        _activeQuest = next;
        ShowObjective(next);
        if (next) next->OnMissionInit();
        if (_currentTaskType == TaskType::OpeningMission) UpdateOpeningStep();
        return;
    }

    Log::Info("All Sub Missions Done");
    if (hub) SetShown(hub->navigationObject, false);
    // The played counter and the tutorial flag sit in this block with the payout. A mission that
    // ends unpaid, such as a decoy visit, therefore does not count as played, and its kind can
    // still show the tutorial camera.
    if (car && HasCustomerData(*car) && missionRewardAllowed && entry) {
        Log::Info("Giving Rewards");
        bool isBike = CustomerIsBike(*car);
        // Read from the entry at this moment, so a DoubleTheReward made during the mission is
        // included.
        int coins = isBike ? entry->coinsRewardedBike : entry->coinsRewardedCar;
        int experience = isBike ? entry->experienceRewardedBike : entry->experienceRewardedCar;
        if (PlayerProgressManager* progress = PlayerProgressManager::instance.Get()) {
            progress->UpdateCoins(coins);
            progress->AddExperience(experience);
        }
        if (AchievementTracker* tracker = AchievementTracker::Instance.Get()) {
            tracker->ReportEvent(AchievementEvent::MissionCompleted, 1, InteractableType::Vehicle,
                                 entry->taskType, false);
            tracker->ReportEvent(AchievementEvent::VehicleUsed, 1, InteractableType::Vehicle, TaskType::PunctureFix,
                                 isBike);
        }
        keys::Set(keys::PlayedMissions, keys::Get(keys::PlayedMissions) + 1);
        SetTaskTutorial();
    }
    // Kept outside the reward block, so the opening counts as played once its tasks are done, even
    // if no vehicle was there to be paid for. While the key is 0, StartRandomMission picks the
    // opening again.
    if (_currentTaskType == TaskType::OpeningMission && keys::Get(keys::PlayedOpening) == 0)
        keys::Set(keys::PlayedOpening, 1);
    HideObjective();
    if (hub) hub->ResetAllTools();
    // The sign is one of the tools, but once the day is over it must stay usable to close the garage.
    DayNightCycleHandler* day = DayNightCycleHandler::instance.Get();
    if (day && !day->IsDayTime())
        if (ShopStatusHandler* status = ShopStatusHandler::instance.Get()) status->ResetInteractable();
    // With no active task, CheckPickup and CheckApplication ignore the player's actions, the skip
    // cost is 0, and the next mission's first advance does not finish this task a second time.
    _activeQuest = {};
    missionRunning = false;
    completedLastAdvance = true;
}

// A negative count skips the whole mission through a routine spread over frames, zero does
// nothing, and a positive count makes that many advances within the call.
void QuestsManager::SkipStep(int stepsToSkip) {
    if (stepsToSkip < 0) {
        StartRoutine(SkipMissionRoutine(true, 0));
        return;
    }
    for (int i = 0; i < stepsToSkip; ++i) MoveToNextTask(false);
}

fw::Routine QuestsManager::SkipMissionRoutine(bool, int index) {
    // The counter only bounds the number of advances; which task starts depends on
    // _currentTaskIndex. In a list of five with the index at 3, the first pass starts task 4 and
    // the second closes the mission. The loop must stop there, as a further advance would run the
    // closing steps, and possibly the payout, again.
    for (int i = index; ActiveTaskList() && i < static_cast<int>(ActiveTaskList()->tasksList.size()); ++i) {
        MoveToNextTask(false);
        if (completedLastAdvance) co_return;
        co_await fw::WaitFrame{};
    }
}

void QuestsManager::UnlockTask(TaskType taskTypeToUnlock, bool forAllVehicles) {
    TasksListData* entry = FindTaskList(taskTypeToUnlock);
    if (!entry) return;
    // Remembered before the flag is set, because only the first unlock may force the kind on the
    // next start. A later call that merely widens it to all vehicles leaves forcedNextMission
    // alone.
    bool wasUnlocked = entry->isTaskUnlocked;
    entry->isTaskUnlocked = true;
    // Passing false never narrows the setting: a kind already open for all vehicles stays so.
    if (forAllVehicles) entry->unlockedForVehicles = SpawnSettings::All;
    // A newly opened kind is played next, unless a mission is already under way.
    // A kind the garage has no job for yet is not pressed on the next customer.
    if (!wasUnlocked && !missionRunning && JobFor(taskTypeToUnlock)) forcedNextMission = taskTypeToUnlock;
}

// Drops the current visit without the payout, counters or tool reset of a completed mission, then
// schedules a new choice. The running flag must be cleared before that choice runs, because
// StartRandomMission returns at once while it is set.
void QuestsManager::ResetMissionPlaying() {
    missionRunning = false;
    HideObjectivePanel();
    _currentTaskIndex = 0;
    Invoke(&QuestsManager::StartRandomMission, 5);
}

void QuestsManager::CheckPickup(InteractableData* interactable) {
    QuestsBase* task = _activeQuest.Get();
    if (task && task->CheckInteractables(interactable)) task->OnMissionUpdate();
}

void QuestsManager::CheckApplication(InteractableData* holdingInteractable, InteractableData* lookingInteractable) {
    QuestsBase* task = _activeQuest.Get();
    if (task && task->CheckInteractables(holdingInteractable, lookingInteractable)) task->OnMissionUpdate();
}

// Looks for the concrete task component on the active task's object, fetch before apply, so an
// object with both answers with what to fetch. Vehicle is also the fallback for no task or another
// sort of task, so callers cannot tell these cases apart.
InteractableType QuestsManager::GetCurrentInteractableType() const {
    QuestsBase* task = _activeQuest.Get();
    if (!task) return InteractableType::Vehicle;
    if (auto* fetch = task->object().GetComponent<FetchQuestTemplate>()) return fetch->interactableToFetch;
    if (auto* apply = task->object().GetComponent<ApplyQuestTemplate>()) return apply->interactableRequired;
    return InteractableType::Vehicle;
}

TaskType QuestsManager::GetTaskType() const {
    // Before any mission list exists (a decoy at the very first start) the kind being played stands in.
    const TasksListData* entry = ActiveTaskList();
    return entry ? entry->taskType : _currentTaskType;
}

int QuestsManager::GetSkipCost() const {
    QuestsBase* task = _activeQuest.Get();
    return task ? task->skipCost : 0;
}

fw::Vec2 QuestsManager::GetActiveRewards() const {
    const TasksListData* entry = ActiveTaskList();
    if (!entry) return {0, 0};
    GameManager* hub = GameManager::instance.Get();
    fw::Object* car = hub ? hub->carObject.Get() : nullptr;
    // Without a vehicle or its data the car's amounts are returned, although MoveToNextTask would
    // pay nothing then.
    bool isBike = car && CustomerIsBike(*car);
    return isBike ? fw::Vec2(float(entry->coinsRewardedBike), float(entry->experienceRewardedBike))
                  : fw::Vec2(float(entry->coinsRewardedCar), float(entry->experienceRewardedCar));
}

void QuestsManager::DoubleTheReward(TaskType kind) {
    TasksListData* entry = kind == TaskType::OpeningMission ? &openingQuest : FindTaskList(kind);
    if (!entry) return;
    auto twice = [](int& value) {
        // The limits are tested before multiplying, because signed overflow is undefined. INT_MAX
        // / 2 is 1073741823, which still doubles to 2147483646; 1073741824 becomes INT_MAX.
        value = value > INT_MAX / 2 ? INT_MAX : value < INT_MIN / 2 ? INT_MIN : value * 2;
    };
    twice(entry->coinsRewardedCar);
    twice(entry->experienceRewardedCar);
    twice(entry->coinsRewardedBike);
    twice(entry->experienceRewardedBike);
}

SpawnSettings QuestsManager::GetCurrentTaskSpawnSettings() const {
    const TasksListData* entry = ActiveTaskList();
    return entry ? entry->unlockedForVehicles : SpawnSettings::All;
}

// True until the kind has been marked as played, which MoveToNextTask does in its paid branch.
// RotatePlayer relies on this to show its camera.
bool QuestsManager::CheckTaskTutorial() const {
    return Prefs::Current().GetInt(keys::KindPlayed(_currentTaskType), 0) == 0;
}

void QuestsManager::SetTaskTutorial() { Prefs::Current().SetInt(keys::KindPlayed(_currentTaskType), 1); }

}  // namespace ferrowind
