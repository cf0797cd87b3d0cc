#include "game/achievements/daily_achievement_data.h"

#include "platform/core/time.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

void DailyAchievementData::Load() {
    fw::Prefs& prefs = fw::Prefs::Current();
    const std::string today = fw::Clock::TodayUtc();
    if (prefs.GetString(DateKey()) == today) {
        AchievementBase::Load();
        return;
    }
    // A new day for this record. The claim is cleared too: a record loaded again after midnight in the same
    // run would otherwise write yesterday's claim, and today's reward could never be claimed.
    playerProgress = 0;
    rewardClaimed = false;
    prefs.SetString(DateKey(), today);
    Save();
}

}  // namespace ferrowind
