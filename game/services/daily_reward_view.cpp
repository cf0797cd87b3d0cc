/*
 * Reads the calendar view's settings from a JSON file under the assets folder, handing the reader
 * a check to run on the record.
 */
#include "game/services/daily_reward_view.h"

#include <utility>

#include "platform/storage/content_file.h"

namespace ferrowind {

std::filesystem::path DailyRewardViewSettings::DefaultFile() {
    return std::filesystem::path(FW_ASSETS_DIR) / "retention" / "daily_reward_view.json";
}

// Returns a message for the first problem met, or an empty string when the record passes; empty
// sprite lists pass.
std::string CheckDailyRewardView(const DailyRewardViewSettings& v) {
    for (const auto& [name, list] : {std::pair{"claimedSprites", &v.claimedSprites}, std::pair{"unclaimedSprites", &v.unclaimedSprites},
                                      std::pair{"selectedSprites", &v.selectedSprites}})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].empty())
                return std::string(name) + "[" + std::to_string(i) + "]: expected a picture's path, got an empty string";
    // The negated range also rejects NaN, for which both comparisons are false.
    if (!(v.entrySpacing > 0 && v.entrySpacing <= 1000)) return "entrySpacing: expected a number above 0 and at most 1000";
    return {};
}

DailyRewardViewSettings DailyRewardViewSettings::Load(const std::filesystem::path& file) {
    return fw::ReadContentFile<DailyRewardViewSettings>(file, CheckDailyRewardView).value();
}

}  // namespace ferrowind
