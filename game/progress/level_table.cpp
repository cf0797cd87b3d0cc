/*
 * Reads the level rows from JSON, checks them and answers lookups by level. Load takes a file
 * whole or not at all: the first problem is reported and the computed series for levels 0 to 40 is
 * returned instead. Outside the table the two lookups differ, as Row returns null while
 * ThresholdFor uses the nearest end.
 */
#include "game/progress/level_table.h"

#include <cfenv>
#include <climits>
#include <cmath>

#include "game/core/vocabulary.h"
#include "platform/core/log.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"

namespace ferrowind {

// From 100 the series runs 150, 225, 338, 507, 760: 337.5 goes up and 760.5 goes down, each to its
// even neighbour.
int32_t LevelTable::NextThreshold(int32_t threshold) {
    float next = float(threshold) * 1.5f;
    // std::nearbyint follows the default rounding mode, which rounds halves to even.
    float rounded = std::nearbyint(next);
    // Compared as a float before the cast, because converting a value outside int32 is undefined.
    // The bound is 2 to the power 31, which a float holds exactly, unlike INT32_MAX.
    if (!(rounded < 2147483648.0f)) return INT32_MAX;
    // Multiplying keeps 0 at 0, so the floor lifts it to 1.
    return std::max<int32_t>(1, int32_t(rounded));
}

LevelTable LevelTable::Series(int lastLevel) {
    LevelTable t;
    int32_t threshold = 100;
    for (int i = 0; i <= lastLevel; ++i) {
        LevelUpSettings row;
        row.experienceToNextLevel = threshold;
        t.levels.push_back(row);
        threshold = NextThreshold(threshold);
    }
    return t;
}

std::filesystem::path LevelTable::DefaultFile() {
    return std::filesystem::path(FW_ASSETS_DIR) / "progress" / "level_table.json";
}

namespace {

// What the records' types cannot say: thresholds of at least 1, no negative pay or bonus, known job kinds.
std::string CheckRows(const std::vector<LevelUpSettings>& rows) {
    // Checking stops at the first problem, whose text begins with its path, such as
    // "levels[3].coinsRewarded"; an empty string means that all rows pass.
    if (rows.empty()) return "levels: expected an array of at least one level, got an empty one";
    for (size_t i = 0; i < rows.size(); ++i) {
        const LevelUpSettings& r = rows[i];
        const std::string at = "levels[" + std::to_string(i) + "].";
        if (r.experienceToNextLevel < 1) return at + "experienceToNextLevel: expected a whole number of at least 1";
        if (r.coinsRewarded < 0) return at + "coinsRewarded: expected a whole number of at least 0";
        if (r.energyRewarded < 0) return at + "energyRewarded: expected a whole number of at least 0";
        if (r.cashBonusPercent < 0) return at + "cashBonusPercent: expected a whole number of at least 0";
        if (r.energyBonusPercent < 0) return at + "energyBonusPercent: expected a whole number of at least 0";
        for (size_t u = 0; u < r.unlocks.size(); ++u) {
            // The opening mission has a valid name but is not a job a level can open, so it is
            // refused like an unknown name.
            const std::string& kind = r.unlocks[u].taskType;
            if (!TaskTypeFromName(kind) || kind == NameOf(TaskType::OpeningMission))
                return at + "unlocks[" + std::to_string(u) + "].taskType: expected the name of a job kind, got \"" +
                       kind + "\"";
        }
    }
    return {};
}

}  // namespace

LevelTable LevelTable::Load(const std::filesystem::path& file) {
    std::string bytes, error;
    if (fw::ReadWholeFile(file, bytes, &error) != fw::ReadStatus::Ok) {
        fw::ContentErrors::Report(file.string(), "could not be read" + (error.empty() ? "" : " (" + error + ")"));
        return Series(40);
    }
    auto parsed = fw::FromJson<LevelTableFile>(bytes);
    // The rows are checked only after a successful parse; otherwise the parser's own message is
    // used, and both cases share the fallback below.
    std::string problem = parsed.ok() ? CheckRows(parsed.value().levels) : parsed.error();
    if (!problem.empty()) {
        fw::ContentErrors::Report(file.string(), problem);
        return Series(40);
    }
    LevelTable t;
    t.levels = std::move(parsed).value().levels;
    return t;
}

const LevelTable& LevelTable::Content() {
    // A local static is initialised on the first call, once even with concurrent callers, so the
    // file is not read again.
    static const LevelTable table = Load(DefaultFile());
    return table;
}

const LevelUpSettings* LevelTable::Row(int32_t level) const {
    if (level < 0 || size_t(level) >= levels.size()) return nullptr;
    return &levels[size_t(level)];
}

int32_t LevelTable::ThresholdFor(int32_t level) const {
    // Besides giving the same 100 that Series starts from, this keeps size() - 1 below from
    // wrapping around on an empty table.
    if (levels.empty()) return 100;
    // A negative level reads row 0; with 41 rows, level 60 reads row 40.
    size_t i = level < 0 ? 0 : std::min(size_t(level), levels.size() - 1);
    return std::max<int32_t>(1, levels[i].experienceToNextLevel);
}

}  // namespace ferrowind
