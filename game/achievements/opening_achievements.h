#pragma once
// An achievement of the opening sequence: completed at its flag, while the panel shows progress against its
// threshold, which the content may set higher.
#include <vector>

#include "game/achievements/achievement_base.h"

namespace ferrowind {

class OpeningAchievements : public AchievementBase {
public:
    int32_t achievementFlag = 1;  // completes the record
    std::vector<AchievementRewardClass> achievementReward;
    int32_t achievementTreshold = 1;  // the goal the panel shows

    std::string KeyPrefix() const override { return "OPENING"; }
    bool IsAchievementComplete() const override { return playerProgress >= achievementFlag; }
    bool IsCompleted() const { return IsAchievementComplete(); }
};

}  // namespace ferrowind
