#pragma once
// The daily-reward calendar view's content: the pictures by position and claim state, and where its labels
// sit, read from its file into a checked record.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace ferrowind
