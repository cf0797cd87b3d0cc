/*
 * Loads the daily reward row from its JSON file and checks it. Load passes CheckDailyRewards to
 * the file reader, and the check returns a message for the first problem found, or an empty string
 * when the content is accepted.
 */
#include "platform/services/daily_reward_content.h"

#include "platform/storage/content_file.h"

namespace fw {

std::filesystem::path DailyRewardContent::DefaultFile() {
    return std::filesystem::path(FW_ASSETS_DIR) / "retention" / "daily_rewards.json";
}

std::string CheckDailyRewards(const DailyRewardContent& c) {
    if (c.missedDay != "restart" && c.missedDay != "keep")
        return "missedDay: expected \"restart\" or \"keep\", got \"" + c.missedDay + "\"";
    // An empty list passes, and the calendar then offers no claim.
    for (size_t i = 0; i < c.days.size(); ++i) {
        const DailyReward& r = c.days[i];
        const std::string at = ContentAt("days", i);
        // Index 0 must hold day 1, so a gap, a repeat or a swapped pair is reported at the first
        // entry out of step.
        if (r.day != int32_t(i + 1)) return at + "day: expected " + std::to_string(i + 1) + ", the days counted from 1";
        if (r.unit != "coins" && r.unit != "energy") return at + "unit: expected \"coins\" or \"energy\", got \"" + r.unit + "\"";
        if (r.amount <= 0) return at + "amount: expected a whole number of at least 1";
    }
    return {};
}

DailyRewardContent DailyRewardContent::Load(const std::filesystem::path& file) {
    return ReadContentFile<DailyRewardContent>(file, CheckDailyRewards).value();
}

}  // namespace fw
