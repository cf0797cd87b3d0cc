#pragma once
// Puts the achievements into the workshop: the achievement panel and the daily-challenges panel with their
// scrolling lists, the two buttons that open them on the hub's gameplay panel, the entry templates, and the
// tracker's content, templates and list parents.
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace ferrowind {

class AchievementTracker;
class GameManager;
struct AchievementsFile;

// What the opening sequence shows step by step and listens to.
struct WorkshopAchievementsParts {
    fw::Object* achievementsButton = nullptr;
    fw::Object* dailyChallengesButton = nullptr;
    fw::Object* achievementsPanel = nullptr;
    fw::Object* dailyChallengesPanel = nullptr;
    fw::Button* achievementsCloseButton = nullptr;
    fw::Button* dailyChallengesCloseButton = nullptr;
};

// One row of the panels, as both entry templates build it: icon with its completion badge, title, reward,
// progress bar and count, and the claim button.
void BuildAchievementEntry(fw::Object& root);

// Reads assets/achievements/achievements.json. Call after the hub's interface exists and before the scene
// awakens, so the tracker finds everything set when it is created. The daily-challenges panel becomes the
// hub's dailyChallengesPanel.
WorkshopAchievementsParts BuildWorkshopAchievements(GameManager& hub, AchievementTracker& tracker);
// The same from content already read; missing or damaged entries leave empty lists that still open.
WorkshopAchievementsParts BuildWorkshopAchievementsFrom(GameManager& hub, AchievementTracker& tracker,
                                                        const AchievementsFile& content);

}  // namespace ferrowind
