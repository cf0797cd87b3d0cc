#include "game/progress/level_table.h"

#include <cfenv>
#include <climits>
#include <cmath>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace ferrowind {

int32_t LevelTable::NextThreshold(int32_t threshold) {
    float next = float(threshold) * 1.5f;
    // std::nearbyint follows the default rounding mode, which rounds halves to even.
    float rounded = std::nearbyint(next);
    if (!(rounded < 2147483648.0f)) return INT32_MAX;
    return std::max<int32_t>(1, int32_t(rounded));
}

LevelTable LevelTable::Series(int lastLevel) {
    LevelTable t;
    int32_t threshold = 100;
    for (int i = 0; i <= lastLevel; ++i) {
        t.levels.push_back({threshold, 0, 0});
        threshold = NextThreshold(threshold);
    }
    return t;
}

std::filesystem::path LevelTable::DefaultFile() {
    return std::filesystem::path(FW_ASSETS_DIR) / "progress" / "level_table.json";
}

LevelTable LevelTable::Load(const std::filesystem::path& file) {
    std::string bytes, error;
    if (fw::ReadWholeFile(file, bytes, &error) != fw::ReadStatus::Ok) {
        fw::Log::Error("The level table " + file.string() + " could not be read; using the built-in series");
        return Series(40);
    }
    auto parsed = fw::FromJson<LevelTableFile>(bytes);
    if (!parsed.ok() || parsed.value().levels.empty()) {
        fw::Log::Error("The level table " + file.string() + " is not valid (" +
                       (parsed.ok() ? std::string("no levels") : parsed.error()) + "); using the built-in series");
        return Series(40);
    }
    LevelTable t;
    t.levels = parsed.value().levels;
    return t;
}

int32_t LevelTable::ThresholdFor(int32_t level) const {
    if (levels.empty()) return 100;
    size_t i = level < 0 ? 0 : std::min(size_t(level), levels.size() - 1);
    return std::max<int32_t>(1, levels[i].experienceToNextLevel);
}

}  // namespace ferrowind
