#pragma once
// The daily-reward calendar's content (assets/retention/daily_rewards.json) as records: what each day of
// the row pays, and what a missed day does.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace fw {

struct DailyReward {
    int32_t day = 0;
    std::string unit;  // "coins" or "energy"
    int32_t amount = 0;
    std::string icon;  // the unit's picture
};
FW_JSON_RECORD(DailyReward, day, unit, amount, icon)

struct DailyRewardContent {
    // "restart": a day missed between claims starts the streak again at day 1; "keep": it goes on.
    std::string missedDay = "restart";
    std::vector<DailyReward> days;

    static std::filesystem::path DefaultFile();
    // Reads and checks the content (CheckDailyRewards). A file that cannot be used is reported to
    // ContentErrors (which stops the start) and gives an empty calendar.
    static DailyRewardContent Load(const std::filesystem::path& file);
};
FW_JSON_RECORD(DailyRewardContent, missedDay, days)

// Every day needs a unit of coins or energy and a positive amount, the days are numbered 1, 2, 3..., and a
// missed day either restarts the row or keeps it.
std::string CheckDailyRewards(const DailyRewardContent& content);

}  // namespace fw
