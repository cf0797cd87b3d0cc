// The save file and the level table against the same hostile inputs as every other reader: none aborts,
// the bad save is kept aside, and nothing of it is loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/progress/level_table.h"
#include "game/progress/save_file.h"
#include "platform/storage/data_folder.h"
#include "platform/testing/test_world.h"
#include "support/hostile_json.h"

using namespace ferrowind;

TEST(HostileInput, SaveFileKeepsTheFileAsideAndLoadsNothing) {
    for (const auto& input : fw::test::HostileJsonInputs("coinsCollected")) {
        SCOPED_TRACE(input.name);
        fw::TestWorld world;
        SaveFile file(world.dataFolder() / SaveFile::kFileName);
        std::ofstream(file.Path(), std::ios::binary) << input.text;
        PlayerSaveData loaded{-1, -1, -1, -1, -1};
        EXPECT_EQ(file.Load(loaded), SaveFile::LoadOutcome::Unreadable);
        EXPECT_EQ(loaded, (PlayerSaveData{-1, -1, -1, -1, -1}));
        EXPECT_FALSE(std::filesystem::exists(file.Path()));
        // The game saves again over the kept-aside file's place.
        EXPECT_TRUE(file.Write({1, 2, 3, 4, 5}));
        EXPECT_EQ(file.Load(loaded), SaveFile::LoadOutcome::Loaded);
        EXPECT_EQ(loaded, (PlayerSaveData{1, 2, 3, 4, 5}));
    }
}

TEST(HostileInput, LevelTableFallsBackToTheBuiltInSeries) {
    const LevelTable series = LevelTable::Series(10);
    for (const char* key : {"levels"}) {
        for (const auto& input : fw::test::HostileJsonInputs(key)) {
            SCOPED_TRACE(input.name);
            fw::TestWorld world;
            const auto path = world.dataFolder() / "levels.json";
            std::ofstream(path, std::ios::binary) << input.text;
            const LevelTable table = LevelTable::Load(path);
            ASSERT_FALSE(table.levels.empty());
            EXPECT_EQ(table.ThresholdFor(0), series.ThresholdFor(0));
            EXPECT_GE(table.ThresholdFor(1000000), 1);
        }
    }
}
