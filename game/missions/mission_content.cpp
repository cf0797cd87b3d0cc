/*
 * Turns the mission records into live task objects and fills the manager's entries with them. Each
 * entry gets a group object under the parent, and each task record becomes a child of that group
 * carrying one of three template components. Object kinds are text in the records and are resolved
 * to enum values here.
 */
#include "game/missions/mission_content.h"

#include <string>

#include "game/missions/apply_quest_template.h"
#include "game/missions/fetch_quest_template.h"
#include "game/missions/mission_records.h"
#include "game/missions/performing_quest_template.h"
#include "game/missions/quests_manager.h"
#include "platform/core/engine.h"

namespace ferrowind {

namespace {

// The records are checked, so a name that is not a kind only stands for "not given".
InteractableType KindOr(const std::string& name, InteractableType fallback) {
    // The fallback matters for a Performing task without a navigate name; CheckTasks requires the
    // names that Fetch and Apply use.
    auto kind = InteractableTypeFromName(name);
    return kind ? *kind : fallback;
}

QuestsBase* BuildTask(const MissionTaskRecord& r, fw::Object& parent, const std::string& name) {
    fw::Object* o = fw::CreateObject(name, &parent);
    QuestsBase* task = nullptr;
    if (r.templateName == "Fetch") {
        auto* t = o->AddComponent<FetchQuestTemplate>();
        t->interactableToFetch = KindOr(r.fetch, InteractableType::Wrench);
        task = t;
    } else if (r.templateName == "Apply") {
        auto* t = o->AddComponent<ApplyQuestTemplate>();
        t->interactableRequired = KindOr(r.required, InteractableType::Wrench);
        t->interactableCurrent = KindOr(r.target, InteractableType::Vehicle);
        task = t;
    } else {
        // Every other template name lands here; in records that passed CheckTasks that can only be
        // "Performing".
        auto* t = o->AddComponent<PerformingQuestTemplate>();
        // An empty name turns navigation off, and the task then returns from its start before it
        // uses the Vehicle fallback set below.
        t->shouldNavigate = !r.navigate.empty();
        t->navigationToInteractable = KindOr(r.navigate, InteractableType::Vehicle);
        task = t;
    }
    task->missionHeading = r.heading;
    task->missionDescription = r.description;
    task->skipCost = r.skipCost;
    task->shouldCheckDrop = r.checkDrop;
    return task;
}

TasksListData BuildEntry(const MissionRecord& r, TaskType kind, fw::Object& parent) {
    TasksListData entry;
    entry.taskType = kind;
    entry.isTaskUnlocked = r.unlocked;
    entry.unlockedForVehicles = r.Vehicles();
    entry.coinsRewardedCar = r.car.coins;
    entry.experienceRewardedCar = r.car.experience;
    entry.coinsRewardedBike = r.bike.coins;
    entry.experienceRewardedBike = r.bike.experience;
    const std::string kindName(NameOf(kind));
    fw::Object* group = fw::CreateObject(kindName + " Tasks", &parent);
    // Tasks keep the record's order and their object names count from 0, so the last of three ends
    // in "Task 2".
    for (size_t i = 0; i < r.tasks.size(); ++i)
        entry.tasksList.emplace_back(BuildTask(r.tasks[i], *group, kindName + " Task " + std::to_string(i)));
    return entry;
}

}  // namespace

void LoadMissionContent(QuestsManager& manager, const MissionsFile& content, fw::Object& parent) {
    // A kind name that resolves to nothing is skipped. Entries are appended, so a second call
    // would add the same kinds again, while openingQuest below is replaced.
    for (const MissionRecord& r : content.missions)
        if (auto kind = TaskTypeFromName(r.kind)) manager.tasksList.push_back(BuildEntry(r, *kind, parent));
    manager.openingQuest = BuildEntry(content.opening, TaskType::OpeningMission, parent);
}

}  // namespace ferrowind
