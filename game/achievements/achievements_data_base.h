#pragma once
// The achievement content: the permanent, daily and opening records the tracker counts into, shared by
// everything that holds this asset, their progress overwritten from the stored settings at load.
#include <string>
#include <vector>

#include "game/achievements/achievement_data.h"
#include "game/achievements/daily_achievement_data.h"
#include "game/achievements/opening_achievements.h"
#include "platform/storage/json.h"

namespace ferrowind {

class AchievementsDataBase {
public:
    std::vector<AchievementData> achievementData;
    std::vector<DailyAchievementData> dailyachievementDatas;
    std::vector<OpeningAchievements> openingAchievements;

    // Reads the "permanent", "daily" and "opening" lists of a content document. A record with a missing or
    // repeated identifier, an unknown type, kind or job name, or a goal below 1 is left out with an error
    // naming it; the rest load.
    static AchievementsDataBase Read(const fw::Json& root);
};

}  // namespace ferrowind
