#pragma once
// The level table: the experience each level needs, read from content. Lookups never index past the
// table, and no threshold is below 1, so a level-up loop always ends.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace ferrowind {

// A job kind a level opens: for bikes first, or for every vehicle.
struct LevelUnlock {
    std::string taskType;  // a TaskType name
    bool forAllVehicles = false;
};
FW_JSON_RECORD(LevelUnlock, taskType, forAllVehicles)

// One row per level, from level 0. Reaching a level pays its row's coins and energy with the level-up panel
// (a row that pays nothing opens no panel), shows its unlocking text on the unlocking panel when it has one,
// opens its job kinds and raises the reward bonuses.
struct LevelUpSettings {
    int32_t experienceToNextLevel = 100;
    int32_t coinsRewarded = 0;
    int32_t energyRewarded = 0;
    std::string unlockingText;
    std::vector<LevelUnlock> unlocks;
    int32_t cashBonusPercent = 0;
    int32_t energyBonusPercent = 0;
    bool PaysSomething() const { return coinsRewarded != 0 || energyRewarded != 0; }
};
FW_JSON_RECORD(LevelUpSettings, experienceToNextLevel, coinsRewarded, energyRewarded, unlockingText, unlocks,
               cashBonusPercent, energyBonusPercent)

struct LevelTableFile {
    std::vector<LevelUpSettings> levels;
};
FW_JSON_RECORD(LevelTableFile, levels)

class LevelTable {
public:
    std::vector<LevelUpSettings> levels;

    // Reads and checks the table of a content file. A file that cannot be read, does not parse or does not
    // check is reported to fw::ContentErrors (which stops the start) naming the file, the path and what was
    // expected; the built-in series, which pays nothing, stands in meanwhile.
    static LevelTable Load(const std::filesystem::path& file);
    // The game's own table (DefaultFile), read once and never changed afterwards.
    static const LevelTable& Content();
    // The row of a level, or nullptr past the table's end.
    const LevelUpSettings* Row(int32_t level) const;
    // The ×1.5 series the game applies in play, for levels 0..lastLevel.
    static LevelTable Series(int lastLevel);
    static std::filesystem::path DefaultFile();

    // The threshold of a level: levels past the table use its last entry; never below 1.
    int32_t ThresholdFor(int32_t level) const;
    // The threshold after `threshold` in play: ×1.5 in single precision, halves to even, capped to int32.
    static int32_t NextThreshold(int32_t threshold);
};

}  // namespace ferrowind
