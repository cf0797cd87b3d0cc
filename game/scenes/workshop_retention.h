#pragma once
// The workshop's retention pieces: the reminders' caller and the main menu's daily-reward calendar.
#include "platform/core/object.h"

namespace ferrowind {

class GameManager;
struct WorkshopData;

// Adds the reminders' caller to the scene and the daily-reward calendar beside the main menu's column
// (the hub's dailyRewardsPanel).
void BuildWorkshopRetention(GameManager& hub, fw::Object& menu, const WorkshopData& data);

}  // namespace ferrowind
