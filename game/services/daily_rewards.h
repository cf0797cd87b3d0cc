#pragma once
// The daily-reward calendar as the game uses it: the view's scene settings (pictures by position and claim
// state, the labels' positions), what a claim pays, and the builder of the calendar's view.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/services/daily_reward_calendar.h"
#include "game/services/daily_reward_view.h"
#include "platform/storage/json.h"

namespace ferrowind {


// Pays a claimed day: coins through UpdateCoins (with the cash bonus and the coin event), energy through
// UpdateEnergy (with the energy bonus and the cap).
void PayDailyReward(const fw::DailyReward& reward);

// Builds the calendar's view under `parent`, filling it: a title, a horizontal list of one entry per day
// with its scroll bar, the calendar (stored under the game's keys, paying through PayDailyReward) and the
// adjusters that dress the entries when the view starts.
fw::DailyRewardCalendar* BuildDailyRewardCalendar(fw::Object& parent, const std::string& title,
                                                  const fw::DailyRewardContent& content,
                                                  const DailyRewardViewSettings& view);

}  // namespace ferrowind
