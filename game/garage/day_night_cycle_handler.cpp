#include "game/garage/day_night_cycle_handler.h"

#include "platform/storage/prefs.h"

namespace ferrowind {

int DayNightCycleHandler::GetDayNumber() const { return fw::Prefs::Current().GetInt("DayNumber", 0); }

void DayNightCycleHandler::SetDayNumber() { fw::Prefs::Current().SetInt("DayNumber", GetDayNumber() + 1); }

}  // namespace ferrowind
