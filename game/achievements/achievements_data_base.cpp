/*
 * Builds the three record families from the parsed content file, keeping the file's order. Fill
 * sets the fields common to all of them, and From adds each family's goal and rewards; stored
 * progress is not read here. The vectors hold the records themselves, so a pointer to a record
 * stays good only while its vector does not grow.
 */
#include "game/achievements/achievements_data_base.h"

namespace ferrowind {

namespace {

// The fields every family shares.
void Fill(const AchievementRecord& r, AchievementType familyType, AchievementBase& out) {
    out.achievementID = r.id;
    // Both an empty type and an unknown name fall back to the family's own type.
    out.typeOfAchievement = r.type.empty() ? familyType : AchievementTypeFromName(r.type).value_or(familyType);
    // An unknown interactable or task name leaves the record's default in place, so a misspelt
    // name does not stop the load.
    if (auto kind = InteractableTypeFromName(r.interactable)) out.interactableType = *kind;
    if (auto task = TaskTypeFromName(r.task)) out.taskToComplete = *task;
    // An untitled record with id 7 is shown as "Achievement 7".
    out.achievementTitle = r.title.empty() ? "Achievement " + std::to_string(r.id) : r.title;
    out.achievementSprite = r.icon;
    out.isBikeAchievement = r.bike;
    out.checkCoins = r.checkCoins;
    out.checkLevel = r.checkLevel;
    out.checkEnergySpent = r.checkEnergySpent;
    out.checkCoinsSpent = r.checkCoinsSpent;
    out.checkShopBought = r.checkShopBought;
    out.checkRepairingDone = r.checkRepairingDone;
    out.checkOpenShop = r.checkOpenShop;
    out.checkItemBought = r.checkItemBought;
}

std::vector<AchievementRewardClass> Rewards(const std::vector<AchievementRewardRecord>& list) {
    std::vector<AchievementRewardClass> out;
    for (const auto& r : list) out.push_back({r.coins, r.exp});
    return out;
}

}  // namespace

AchievementsDataBase AchievementsDataBase::From(const AchievementsFile& file) {
    AchievementsDataBase db;
    for (const AchievementRecord& r : file.permanent) {
        // The reference is used only within this pass, because the next emplace_back may move the
        // records.
        AchievementData& a = db.achievementData.emplace_back();
        Fill(r, AchievementType::MissionBase, a);
        a.finalFlag = r.finalFlag;
        a.firstFlag = r.firstFlag;
        a.middleFlag = r.middleFlag;
        a.achievementReward = Rewards(r.rewards);
    }
    for (const AchievementRecord& r : file.daily) {
        DailyAchievementData& a = db.dailyachievementDatas.emplace_back();
        Fill(r, AchievementType::MissionBase, a);
        a.achievementTreshold = r.threshold;
        a.achievementReward = {r.reward.coins, r.reward.exp};
    }
    for (const AchievementRecord& r : file.opening) {
        OpeningAchievements& a = db.openingAchievements.emplace_back();
        Fill(r, AchievementType::OpeningBase, a);
        a.achievementFlag = r.flag;
        // A threshold of -1 means the flag is also the goal shown: flag 3 with -1 gives 3. With
        // flag 3 and threshold 5 the record completes at 3 while the panel still counts to 5.
        a.achievementTreshold = r.threshold == -1 ? r.flag : r.threshold;
        a.achievementReward = Rewards(r.rewards);
    }
    return db;
}

}  // namespace ferrowind
