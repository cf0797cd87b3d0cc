#include "game/achievements/achievement_tracker.h"

namespace ferrowind {

void AchievementTracker::Awake() {
    if (!Instance) Instance = this;
}

// Records and their counting arrive with the achievements.
void AchievementTracker::ReportEvent(AchievementEvent, int, InteractableType, TaskType, bool) {}

}  // namespace ferrowind
