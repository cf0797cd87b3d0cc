#pragma once
// The daily-reward calendar as the game uses it: the view's scene settings (pictures by position and claim
// state, the labels' positions), what a claim pays, and the builder of the calendar's view.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/services/daily_reward_calendar.h"
#include "platform/storage/json.h"

namespace ferrowind {

struct DailyRewardViewSettings {
    std::vector<std::string> claimedSprites, unclaimedSprites, selectedSprites;
    int32_t yValueDaySel = -10, yValueRewardSel = 58;
    int32_t yValueDayReg = -8, yValueRewardReg = 30;
    float entrySpacing = 124;  // centre to centre along the list

    static std::filesystem::path DefaultFile();
    // The settings of the file; a file that cannot be used is reported to fw::ContentErrors (which stops the
    // start) and the defaults (no pictures) are used.
    static DailyRewardViewSettings Load(const std::filesystem::path& file);
};
FW_JSON_RECORD(DailyRewardViewSettings, claimedSprites, unclaimedSprites, selectedSprites, yValueDaySel,
               yValueRewardSel, yValueDayReg, yValueRewardReg, entrySpacing)

// No empty picture path and a spacing a list can be laid out with.
std::string CheckDailyRewardView(const DailyRewardViewSettings& view);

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
