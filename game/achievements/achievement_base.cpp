/*
 * Keeps an achievement's progress and claim in the current settings, each under its own key, the
 * claim's key being formed from the progress key. Load takes missing values as no progress and
 * unclaimed, and both ways of changing a record end in Save.
 */
#include "game/achievements/achievement_base.h"

#include <algorithm>
#include <climits>

#include "game/core/stored_keys.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

std::string AchievementBase::SaveKey() const {
    return keys::AchievementProgress(KeyPrefix(), typeOfAchievement, achievementID);
}

std::string AchievementBase::ClaimKey() const { return keys::AchievementClaimed(SaveKey()); }

void AchievementBase::Load() {
    fw::Prefs& prefs = fw::Prefs::Current();
    playerProgress = prefs.GetInt(SaveKey(), 0);
    rewardClaimed = prefs.GetInt(ClaimKey(), 0) == 1;
}

void AchievementBase::Save() {
    fw::Prefs& prefs = fw::Prefs::Current();
    prefs.SetInt(SaveKey(), playerProgress);
    prefs.SetInt(ClaimKey(), rewardClaimed ? 1 : 0);
}

bool AchievementBase::CanClaimReward() const { return IsAchievementComplete() && !rewardClaimed; }

void AchievementBase::MarkRewardClaimed() {
    rewardClaimed = true;
    Save();
}

// Adding in 64 bits leaves room for the clamp: 2147483640 plus 100 is stored as 2147483647.
void AchievementBase::IncreaseProgress(int32_t amount) {
    // A huge coin gain must not wrap the stored progress round to a negative number.
    playerProgress = int32_t(std::clamp<int64_t>(int64_t(playerProgress) + amount, INT32_MIN, INT32_MAX));
    Save();
}

}  // namespace ferrowind
