#pragma once
// A permanent achievement: counted over the whole game towards its final goal, claimed once.
#include <vector>

#include "game/achievements/achievement_base.h"

namespace ferrowind {

class AchievementData : public AchievementBase {
public:
    // Intermediate marks the content may set; only finalFlag, the goal, is read.
    int32_t firstFlag = 0;
    int32_t middleFlag = 0;
    int32_t finalFlag = 1;
    std::vector<AchievementRewardClass> achievementReward;

    std::string KeyPrefix() const override { return "ACH"; }
    bool IsAchievementComplete() const override { return playerProgress >= finalFlag; }
    bool IsCompleted() const { return IsAchievementComplete(); }
};

}  // namespace ferrowind
