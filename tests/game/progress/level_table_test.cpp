// The level table the game ships follows the series applied in play, so a restart never changes the
// threshold a player sees; lookups stay inside the table.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "game/progress/level_table.h"
#include "platform/storage/content_errors.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

TEST(LevelTable, ShippedTableMatchesThePlaySeries) {
    fw::TestWorld world;
    LevelTable table = LevelTable::Load(LevelTable::DefaultFile());
    ASSERT_GE(table.levels.size(), 41u);
    EXPECT_TRUE(fw::Log::Captured().empty());
    // Halves round to the even neighbour, not always up: 225 gives 337.5 and becomes 338, while
    // 507 gives 760.5 and becomes 760. Rounding up there would shift the later rows.
    const int32_t expected[] = {100, 150, 225, 338, 507, 760, 1140, 1710, 2565, 3848, 5772};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(table.ThresholdFor(i), expected[i]) << "level " << i;
    int32_t t = table.ThresholdFor(0);
    // Checks the rows beyond the eleven listed above, each against its predecessor, so a single
    // edited threshold in the file is found at its level.
    for (int level = 0; level + 1 < int(table.levels.size()); ++level) {
        t = LevelTable::NextThreshold(t);
        ASSERT_EQ(table.ThresholdFor(level + 1), t) << "level " << level + 1;
    }
    EXPECT_EQ(table.levels[1].coinsRewarded, 300);
    EXPECT_EQ(table.levels[10].energyRewarded, 80);
}

TEST(LevelTable, LookupsAndSeriesStayInRange) {
    LevelTable t;
    for (int32_t threshold : {100, 0, -5}) {
        LevelUpSettings row;
        row.experienceToNextLevel = threshold;
        t.levels.push_back(row);
    }
    // A negative level reads row 0, whose threshold is 100.
    EXPECT_EQ(t.ThresholdFor(-3), 100);
    EXPECT_EQ(t.ThresholdFor(1), 1);    // below 1 counts as 1
    EXPECT_EQ(t.ThresholdFor(999), 1);  // past the table: the last entry
    // Growth stops at the int limit instead of wrapping to a negative threshold: 1500000000 * 1.5
    // = 2250000000 is already above 2147483647.
    EXPECT_EQ(LevelTable::NextThreshold(INT32_MAX), INT32_MAX);
    EXPECT_EQ(LevelTable::NextThreshold(1500000000), INT32_MAX);
    EXPECT_EQ(LevelTable::NextThreshold(225), 338);  // 337.5 rounds to the even neighbour
    // The floor of 1 keeps the series from sticking at 0, where a level would cost no experience.
    EXPECT_EQ(LevelTable::NextThreshold(0), 1);
}

TEST(LevelTable, ContentThatDoesNotParseOrCheckIsReportedNamingTheFileAndThePath) {
    struct Case {
        const char* what;
        const char* text;
        const char* reported;
    };
    const Case cases[] = {
        {"cut short", "{\"levels\": [", "syntax error"},
        {"a wrong type", "{\"levels\": [{\"experienceToNextLevel\": 100}, {\"coinsRewarded\": \"300\"}]}",
         "levels[1].coinsRewarded: expected a whole number, got a string"},
        {"a wrong type deeper down",
         "{\"levels\": [{\"unlocks\": [{\"taskType\": \"CarWash\", \"forAllVehicles\": 1}]}]}",
         "levels[0].unlocks[0].forAllVehicles: expected true or false, got a whole number"},
        {"an unknown job kind", "{\"levels\": [{\"unlocks\": [{\"taskType\": \"OilChange\"}]}]}",
         "levels[0].unlocks[0].taskType: expected the name of a job kind, got \"OilChange\""},
        {"a threshold below 1", "{\"levels\": [{\"experienceToNextLevel\": 0}]}",
         "levels[0].experienceToNextLevel: expected a whole number of at least 1"},
        {"no levels", "{\"levels\": []}", "levels: expected an array of at least one level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::TestWorld world;
        // Without this the errors of the previous case would still be listed and the count of 1
        // below would fail.
        fw::ContentErrors::Clear();
        auto file = world.dataFolder() / "levels.json";
        std::ofstream(file) << c.text;
        LevelTable t = LevelTable::Load(file);
        ASSERT_EQ(fw::ContentErrors::All().size(), 1u);
        const std::string& reported = fw::ContentErrors::All()[0];
        EXPECT_NE(reported.find(file.string()), std::string::npos) << reported;
        EXPECT_NE(reported.find(c.reported), std::string::npos) << reported;
        EXPECT_TRUE(fw::Log::Contains(reported, fw::LogLevel::Error));
        // The stand-in only keeps the frame going: it pays nothing and opens nothing.
        EXPECT_EQ(t.ThresholdFor(3), 338);
        // Row returns a pointer that can be null, so it is asserted before the row is read.
        ASSERT_NE(t.Row(1), nullptr);
        EXPECT_FALSE(t.Row(1)->PaysSomething());
        EXPECT_TRUE(t.Row(1)->unlocks.empty());
    }
    // A file that isn't there is an error too, not a silent fallback. The last Clear keeps this
    // entry out of tests that run later in the same process.
    fw::ContentErrors::Clear();
    fw::TestWorld world;
    LevelTable missing = LevelTable::Load(world.dataFolder() / "nowhere.json");
    ASSERT_EQ(fw::ContentErrors::All().size(), 1u);
    EXPECT_NE(fw::ContentErrors::All()[0].find("nowhere.json: could not be read"), std::string::npos);
    fw::ContentErrors::Clear();
}
