#pragma once
// The level table: the experience each level needs, read from content. Lookups never index past the
// table, and no threshold is below 1, so a level-up loop always ends.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace ferrowind {

struct LevelUpSettings {
    int32_t experienceToNextLevel = 100;
    int32_t coinsRewarded = 0;
    int32_t energyRewarded = 0;
};
FW_JSON_RECORD(LevelUpSettings, experienceToNextLevel, coinsRewarded, energyRewarded)

struct LevelTableFile {
    std::vector<LevelUpSettings> levels;
};
FW_JSON_RECORD(LevelTableFile, levels)

class LevelTable {
public:
    std::vector<LevelUpSettings> levels;

    // Reads the table from a content file; on failure logs the reason and returns the built-in series.
    static LevelTable Load(const std::filesystem::path& file);
    // The ×1.5 series the game applies in play, for levels 0..lastLevel.
    static LevelTable Series(int lastLevel);
    static std::filesystem::path DefaultFile();

    // The threshold of a level: levels past the table use its last entry; never below 1.
    int32_t ThresholdFor(int32_t level) const;
    // The threshold after `threshold` in play: ×1.5 in single precision, halves to even, capped to int32.
    static int32_t NextThreshold(int32_t threshold);
};

}  // namespace ferrowind
