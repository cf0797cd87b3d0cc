#pragma once
// A daily achievement: counted per UTC day towards its threshold; a new day starts it again from nothing.
#include "game/achievements/achievement_base.h"
#include "game/core/stored_keys.h"

namespace ferrowind {

class DailyAchievementData : public AchievementBase {
public:
    int32_t achievementTreshold = 1;
    AchievementRewardClass achievementReward;
    // Set by the tracker from the day's rotation; never stored.
    bool isActive = false;

    std::string KeyPrefix() const override { return "DAILY"; }
    bool IsAchievementComplete() const override { return playerProgress >= achievementTreshold; }
    std::string DateKey() const { return keys::AchievementDate(SaveKey()); }
    // Today's progress and claim; on the first load of a new UTC day, progress 0 and not claimed, stored at once.
    void Load() override;
};

}  // namespace ferrowind
