// The level table the game ships follows the series applied in play, so a restart never changes the
// threshold a player sees; lookups stay inside the table.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "game/progress/level_table.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

TEST(LevelTable, ShippedTableMatchesThePlaySeries) {
    fw::TestWorld world;
    LevelTable table = LevelTable::Load(LevelTable::DefaultFile());
    ASSERT_GE(table.levels.size(), 41u);
    EXPECT_TRUE(fw::Log::Captured().empty());
    const int32_t expected[] = {100, 150, 225, 338, 507, 760, 1140, 1710, 2565, 3848, 5772};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(table.ThresholdFor(i), expected[i]) << "level " << i;
    int32_t t = table.ThresholdFor(0);
    for (int level = 0; level + 1 < int(table.levels.size()); ++level) {
        t = LevelTable::NextThreshold(t);
        ASSERT_EQ(table.ThresholdFor(level + 1), t) << "level " << level + 1;
    }
    EXPECT_EQ(table.levels[1].coinsRewarded, 300);
    EXPECT_EQ(table.levels[10].energyRewarded, 80);
}

TEST(LevelTable, LookupsAndSeriesStayInRange) {
    LevelTable t;
    t.levels = {{100, 0, 0}, {0, 0, 0}, {-5, 0, 0}};
    EXPECT_EQ(t.ThresholdFor(-3), 100);
    EXPECT_EQ(t.ThresholdFor(1), 1);    // below 1 counts as 1
    EXPECT_EQ(t.ThresholdFor(999), 1);  // past the table: the last entry
    EXPECT_EQ(LevelTable::NextThreshold(INT32_MAX), INT32_MAX);
    EXPECT_EQ(LevelTable::NextThreshold(1500000000), INT32_MAX);
    EXPECT_EQ(LevelTable::NextThreshold(225), 338);  // 337.5 rounds to the even neighbour
    EXPECT_EQ(LevelTable::NextThreshold(0), 1);
}

TEST(LevelTable, BadContentFallsBackToTheSeries) {
    fw::TestWorld world;
    auto file = world.dataFolder() / "levels.json";
    std::ofstream(file) << "{\"levels\": [";
    LevelTable t = LevelTable::Load(file);
    EXPECT_EQ(t.ThresholdFor(3), 338);
    EXPECT_FALSE(fw::Log::Captured().empty());
}
