#pragma once
// The achievement content: the permanent, daily and opening records the tracker counts into, shared by
// everything that holds this asset, their progress overwritten from the stored settings at load.
#include <string>
#include <vector>

#include "game/achievements/achievement_data.h"
#include "game/achievements/achievement_records.h"
#include "game/achievements/daily_achievement_data.h"
#include "game/achievements/opening_achievements.h"
#include "platform/storage/json.h"

namespace ferrowind {

class AchievementsDataBase {
public:
    std::vector<AchievementData> achievementData;
    std::vector<DailyAchievementData> dailyachievementDatas;
    std::vector<OpeningAchievements> openingAchievements;

    // The records of the three families, their progress still to be loaded.
    static AchievementsDataBase From(const AchievementsFile& file);
};

}  // namespace ferrowind
