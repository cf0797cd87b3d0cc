#include "game/achievements/achievements_data_base.h"

#include <set>

#include "game/scenes/scene_data.h"
#include "platform/core/log.h"
#include "platform/storage/content_errors.h"

namespace ferrowind {

namespace {

void Complain(const std::string& where, const std::string& what) {
    fw::ContentErrors::Report("Achievement data: " + where + " " + what + "; it is left out");
}

std::vector<AchievementRewardClass> ReadRewards(const fw::Json& j) {
    std::vector<AchievementRewardClass> out;
    if (!j.is_object() || !j.contains("rewards") || !j["rewards"].is_array()) return out;
    for (const auto& r : j["rewards"]) out.push_back({ReadInt(r, "coins", 0), ReadInt(r, "exp", 0)});
    return out;
}

// The fields every family shares; false (with the reason logged) when the record cannot be used.
bool ReadCommon(const fw::Json& j, AchievementBase& record, AchievementType defaultType, const std::string& where) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer()) {
        Complain(where, "has no whole-number \"id\"");
        return false;
    }
    record.achievementID = j["id"].get<int32_t>();
    const std::string label = where + " (id " + std::to_string(record.achievementID) + ")";
    std::string typeName = ReadString(j, "type", std::string(NameOf(defaultType)));
    auto type = AchievementTypeFromName(typeName);
    if (!type) {
        Complain(label, "has the unknown type '" + typeName + "'");
        return false;
    }
    record.typeOfAchievement = *type;
    if (j.contains("interactable")) {
        std::string name = ReadString(j, "interactable");
        auto kind = InteractableTypeFromName(name);
        if (!kind) {
            Complain(label, "names the unknown object kind '" + name + "'");
            return false;
        }
        record.interactableType = *kind;
    }
    if (j.contains("task")) {
        std::string name = ReadString(j, "task");
        auto task = TaskTypeFromName(name);
        if (!task) {
            Complain(label, "names the unknown job '" + name + "'");
            return false;
        }
        record.taskToComplete = *task;
    }
    record.achievementTitle = ReadString(j, "title", "Achievement " + std::to_string(record.achievementID));
    record.achievementSprite = ReadString(j, "icon");
    record.isBikeAchievement = ReadBool(j, "bike");
    record.checkCoins = ReadBool(j, "checkCoins");
    record.checkLevel = ReadBool(j, "checkLevel");
    record.checkEnergySpent = ReadBool(j, "checkEnergySpent");
    record.checkCoinsSpent = ReadBool(j, "checkCoinsSpent");
    record.checkShopBought = ReadBool(j, "checkShopBought");
    record.checkRepairingDone = ReadBool(j, "checkRepairingDone");
    record.checkOpenShop = ReadBool(j, "checkOpenShop");
    record.checkItemBought = ReadBool(j, "checkItemBought");
    return true;
}

bool GoalOk(int32_t goal, const std::string& where, const AchievementBase& record, const char* field) {
    if (goal >= 1) return true;
    Complain(where + " (id " + std::to_string(record.achievementID) + ")",
             std::string("needs a \"") + field + "\" of at least 1");
    return false;
}

// Reads one family's list, keeping identifiers unique: they name the stored keys and the panel entries.
template <class Record, class Fill>
void ReadList(const fw::Json& root, const char* key, AchievementType defaultType, std::vector<Record>& out,
              Fill fill) {
    if (!root.is_object() || !root.contains(key)) return;
    const fw::Json& list = root[key];
    if (!list.is_array()) {
        fw::ContentErrors::Report(std::string("Achievement data: \"") + key + "\" is not a list; no such records load");
        return;
    }
    std::set<int32_t> ids;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        Record record;
        if (!ReadCommon(list[i], record, defaultType, where) || !fill(list[i], record, where)) continue;
        if (!ids.insert(record.achievementID).second) {
            Complain(where, "repeats the id " + std::to_string(record.achievementID));
            continue;
        }
        out.push_back(std::move(record));
    }
}

}  // namespace

AchievementsDataBase AchievementsDataBase::Read(const fw::Json& root) {
    AchievementsDataBase db;
    ReadList(root, "permanent", AchievementType::MissionBase, db.achievementData,
             [](const fw::Json& j, AchievementData& r, const std::string& where) {
                 r.finalFlag = ReadInt(j, "finalFlag", 0);
                 r.firstFlag = ReadInt(j, "firstFlag", 0);
                 r.middleFlag = ReadInt(j, "middleFlag", 0);
                 r.achievementReward = ReadRewards(j);
                 return GoalOk(r.finalFlag, where, r, "finalFlag");
             });
    ReadList(root, "daily", AchievementType::MissionBase, db.dailyachievementDatas,
             [](const fw::Json& j, DailyAchievementData& r, const std::string& where) {
                 r.achievementTreshold = ReadInt(j, "threshold", 0);
                 const fw::Json& reward = j.contains("reward") ? j["reward"] : fw::Json::object();
                 r.achievementReward = {ReadInt(reward, "coins", 0), ReadInt(reward, "exp", 0)};
                 return GoalOk(r.achievementTreshold, where, r, "threshold");
             });
    ReadList(root, "opening", AchievementType::OpeningBase, db.openingAchievements,
             [](const fw::Json& j, OpeningAchievements& r, const std::string& where) {
                 r.achievementFlag = ReadInt(j, "flag", 1);
                 r.achievementTreshold = ReadInt(j, "threshold", r.achievementFlag);
                 r.achievementReward = ReadRewards(j);
                 return GoalOk(r.achievementFlag, where, r, "flag") && GoalOk(r.achievementTreshold, where, r, "threshold");
             });
    return db;
}

}  // namespace ferrowind
