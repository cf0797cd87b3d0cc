#include "game/missions/mission_content.h"

#include <string>

#include "game/missions/apply_quest_template.h"
#include "game/missions/fetch_quest_template.h"
#include "game/missions/performing_quest_template.h"
#include "game/missions/quests_manager.h"
#include "game/scenes/scene_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/content_errors.h"

namespace ferrowind {

namespace {

InteractableType KindOr(const fw::Json& j, const char* key, InteractableType fallback, const std::string& where) {
    std::string name = ReadString(j, key);
    if (name.empty()) return fallback;
    if (auto k = InteractableTypeFromName(name)) return *k;
    fw::ContentErrors::Report("Mission data: " + where + " names the unknown object kind '" + name + "'");
    return fallback;
}

QuestsBase* BuildTask(const fw::Json& j, fw::Object& parent, const std::string& where) {
    std::string kind = ReadString(j, "template");
    fw::Object* o = fw::CreateObject(where, &parent);
    QuestsBase* task = nullptr;
    if (kind == "Fetch") {
        auto* t = o->AddComponent<FetchQuestTemplate>();
        t->interactableToFetch = KindOr(j, "fetch", InteractableType::Wrench, where);
        task = t;
    } else if (kind == "Apply") {
        auto* t = o->AddComponent<ApplyQuestTemplate>();
        t->interactableRequired = KindOr(j, "required", InteractableType::Wrench, where);
        t->interactableCurrent = KindOr(j, "target", InteractableType::Vehicle, where);
        task = t;
    } else if (kind == "Performing") {
        auto* t = o->AddComponent<PerformingQuestTemplate>();
        t->shouldNavigate = !ReadString(j, "navigate").empty();
        t->navigationToInteractable = KindOr(j, "navigate", InteractableType::Vehicle, where);
        task = t;
    } else {
        fw::ContentErrors::Report("Mission data: " + where + " has the unknown template '" + kind + "'");
        fw::Destroy(o);
        return nullptr;
    }
    task->missionHeading = ReadString(j, "heading");
    task->missionDescription = ReadString(j, "description");
    task->skipCost = ReadInt(j, "skipCost", 25);
    task->shouldCheckDrop = ReadBool(j, "checkDrop");
    return task;
}

bool ReadEntry(const fw::Json& j, fw::Object& parent, TasksListData& entry) {
    std::string kindName = ReadString(j, "kind");
    auto kind = TaskTypeFromName(kindName);
    if (!kind) {
        fw::ContentErrors::Report("Mission data: unknown mission kind '" + kindName + "'");
        return false;
    }
    entry.taskType = *kind;
    entry.isTaskUnlocked = ReadBool(j, "unlocked");
    std::string vehicles = ReadString(j, "vehicles", "OnlyBikes");
    entry.unlockedForVehicles = vehicles == "All"        ? SpawnSettings::All
                                : vehicles == "OnlyCars" ? SpawnSettings::OnlyCars
                                                         : SpawnSettings::OnlyBikes;
    const fw::Json& car = j.contains("car") ? j["car"] : fw::Json::object();
    const fw::Json& bike = j.contains("bike") ? j["bike"] : fw::Json::object();
    entry.coinsRewardedCar = ReadInt(car, "coins", 0);
    entry.experienceRewardedCar = ReadInt(car, "experience", 0);
    entry.coinsRewardedBike = ReadInt(bike, "coins", 0);
    entry.experienceRewardedBike = ReadInt(bike, "experience", 0);
    entry.skipCostInEnergy = ReadInt(j, "skipCostInEnergy", 0);
    entry.expRewardPerStep = ReadInt(j, "expRewardPerStep", 0);
    fw::Object* group = fw::CreateObject(kindName + " Tasks", &parent);
    if (j.contains("tasks") && j["tasks"].is_array()) {
        int i = 0;
        for (const auto& t : j["tasks"])
            if (t.is_object())
                if (QuestsBase* task = BuildTask(t, *group, kindName + " Task " + std::to_string(i++)))
                    entry.tasksList.emplace_back(task);
    }
    return true;
}

}  // namespace

void LoadMissionContent(QuestsManager& manager, const SceneData& data, fw::Object& parent) {
    const fw::Json& list = data.At("missions");
    if (list.is_array())
        for (const auto& j : list) {
            if (!j.is_object()) continue;
            TasksListData entry;
            if (ReadEntry(j, parent, entry)) manager.tasksList.push_back(std::move(entry));
        }
    const fw::Json& opening = data.At("opening");
    if (opening.is_object()) {
        TasksListData entry = OpeningEntry();
        if (ReadEntry(opening, parent, entry)) {
            entry.taskType = TaskType::OpeningMission;
            manager.openingQuest = std::move(entry);
        }
    }
}

}  // namespace ferrowind
