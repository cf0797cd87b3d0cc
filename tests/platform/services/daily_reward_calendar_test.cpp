// The daily-reward calendar: one claim a UTC day in order, the next after midnight, a clock set back, a
// missed day, the row starting again, stored progress across a restart, unreadable progress and content.
#include "platform/services/daily_reward_calendar.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/time.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

using fw::DailyRewardCalendar;
using fw::DailyRewardState;

namespace {

constexpr int64_t kJan1 = 1767225600;  // 2026-01-01 00:00:00 UTC
constexpr int64_t kDay = 86400;

struct Calendar {
    DailyRewardCalendar* calendar = nullptr;
    std::vector<fw::DailyReward> paid;
};

// A calendar of the shipped content on its own object, paying into `out`.
DailyRewardCalendar& AddCalendar(fw::TestWorld& world, std::vector<fw::DailyReward>& paid) {
    // The component is added and filled in between BeginBuild and EndBuild, so content, keys and
    // callback are in place before the first Step. Stored progress has been read by the time this
    // returns: a test that plants bad progress finds it moved without calling the calendar first.
    fw::Engine& engine = world.engine();
    engine.BeginBuild();
    auto* c = engine.CreateObject("Calendar")->AddComponent<DailyRewardCalendar>();
    c->content = fw::DailyRewardContent::Load(fw::DailyRewardContent::DefaultFile());
    // The tests plant and look up progress under these two literal names, so a change here must be
    // made there as well.
    c->progressKey = "TestCalendar";
    c->asideKey = "TestCalendarAside";
    // The callback keeps a reference to the caller's vector, so nothing may be claimed on this
    // calendar once that vector has gone.
    c->onClaimed = [&paid](const fw::DailyReward& r) { paid.push_back(r); };
    engine.EndBuild();
    world.Step();
    return *c;
}

}  // namespace

TEST(DailyRewardContent, ShipsSevenDaysOfCoinsAndEnergyAndRefusesBrokenFiles) {
    auto shipped = fw::DailyRewardContent::Load(fw::DailyRewardContent::DefaultFile());
    ASSERT_EQ(shipped.days.size(), 7u);
    EXPECT_EQ(shipped.missedDay, "restart");
    for (const auto& d : shipped.days) EXPECT_TRUE(d.unit == "coins" || d.unit == "energy") << d.day;

    fw::TestWorld world;
    fw::Log::StartCapture();
    // Each text breaks one rule: JSON cut short, a unit other than coins or energy, a row that
    // begins at day 2, and an amount of zero. One bad entry must empty the whole list, not just
    // drop out of it.
    const char* broken[] = {"{", R"({"days":[{"day":1,"unit":"gems","amount":5}]})",
                            R"({"days":[{"day":2,"unit":"coins","amount":5}]})",
                            R"({"days":[{"day":1,"unit":"coins","amount":0}]})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        auto file = world.dataFolder() / "rewards.json";
        { std::ofstream(file) << text; }
        EXPECT_TRUE(fw::DailyRewardContent::Load(file).days.empty());
    }
}

TEST(DailyRewardCalendar, PaysOnceADayAndTheNextDayAfterUtcMidnight) {
    fw::TestWorld world;
    fw::Clock::Set(kJan1 + 10 * 3600);
    std::vector<fw::DailyReward> paid;
    DailyRewardCalendar& c = AddCalendar(world, paid);
    // StateOf and ClaimableIndex count from 0 while DailyReward::day counts from 1, so index 0 is
    // the reward with day 1.
    EXPECT_EQ(c.StateOf(0), DailyRewardState::Available);
    EXPECT_EQ(c.StateOf(1), DailyRewardState::Unavailable);
    EXPECT_TRUE(c.Claim());
    EXPECT_FALSE(c.Claim());
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].day, 1);
    EXPECT_EQ(c.StateOf(0), DailyRewardState::Claimed);
    EXPECT_EQ(c.StateOf(1), DailyRewardState::Unavailable);

    // The claim was made at 10:00, so at 00:00:01 only 14 hours and one second have passed. The
    // next reward opens all the same, because the UTC date decides and not a wait of 24 hours.
    fw::Clock::Set(kJan1 + kDay - 1);  // 23:59:59
    EXPECT_EQ(c.ClaimableIndex(), -1);
    fw::Clock::Advance(2);  // past midnight UTC
    EXPECT_EQ(c.ClaimableIndex(), 1);
    EXPECT_TRUE(c.Claim());
    EXPECT_FALSE(c.Claim());
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[1].day, 2);

    // The progress is stored and read back by the next start.
    world.Restart();
    // A vector of its own shows that reading progress back pays nothing a second time.
    std::vector<fw::DailyReward> paidAfter;
    DailyRewardCalendar& again = AddCalendar(world, paidAfter);
    EXPECT_EQ(again.StateOf(1), DailyRewardState::Claimed);
    EXPECT_FALSE(again.Claim());
    EXPECT_TRUE(paidAfter.empty());
}

TEST(DailyRewardCalendar, AClockSetBackNeverGivesASecondClaimOnOneDay) {
    fw::TestWorld world;
    std::vector<fw::DailyReward> paid;
    fw::Clock::Set(kJan1 + 2 * kDay + 20 * 3600);  // Jan 3, 20:00
    DailyRewardCalendar& c = AddCalendar(world, paid);
    ASSERT_TRUE(c.Claim());
    // A check that only asked whether the date differs from the last claim's would pay again on
    // Jan 2 and Jan 1. The date has to be later than the last one claimed.
    for (int64_t back : {kJan1 + 2 * kDay + 3600, kJan1 + kDay + 3600, kJan1}) {  // Jan 3 earlier, Jan 2, Jan 1
        SCOPED_TRACE(back);
        fw::Clock::Set(back);
        EXPECT_EQ(c.ClaimableIndex(), -1);
        EXPECT_FALSE(c.Claim());
    }
    // Midnight itself already belongs to the new day.
    fw::Clock::Set(kJan1 + 3 * kDay);  // Jan 4 opens the next day
    EXPECT_TRUE(c.Claim());
    EXPECT_EQ(paid.size(), 2u);
}

TEST(DailyRewardCalendar, AMissedDayStartsTheRowAgainAndSoDoesTheDayAfterTheLast) {
    fw::TestWorld world;
    std::vector<fw::DailyReward> paid;
    fw::Clock::Set(kJan1);
    DailyRewardCalendar& c = AddCalendar(world, paid);
    ASSERT_TRUE(c.Claim());
    fw::Clock::Advance(kDay);
    ASSERT_TRUE(c.Claim());
    // Claims fell on Jan 1 and Jan 2 and it is now Jan 4. With the shipped "restart" rule the row
    // goes back to index 0 instead of on to index 2, and index 1, claimed before, is closed again.
    fw::Clock::Advance(2 * kDay);  // a day missed
    EXPECT_EQ(c.ClaimableIndex(), 0);
    EXPECT_EQ(c.StateOf(1), DailyRewardState::Unavailable);

    // These claims run from Jan 4 to Jan 10 and leave the clock on Jan 11. With the two before the
    // gap that makes nine payments, the last of them for day 7.
    for (int day = 0; day < 7; ++day) {
        ASSERT_TRUE(c.Claim()) << day;
        fw::Clock::Advance(kDay);
    }
    ASSERT_EQ(paid.size(), 9u);
    EXPECT_EQ(paid.back().day, 7);
    EXPECT_EQ(c.ClaimableIndex(), 0);  // a new row
    EXPECT_EQ(c.StateOf(6), DailyRewardState::Unavailable);
}

TEST(DailyRewardCalendar, UnreadableProgressIsKeptAsideAndAFreshCalendarStarts) {
    // In turn: text that is no JSON, a date with month 13, a negative count, and a count of zero
    // that contradicts having a last claim date. The last three parse as JSON, so the values have
    // to be checked too.
    const char* stored[] = {"{not json", R"({"claimedDays":3,"lastClaimDate":"20261301"})",
                            R"({"claimedDays":-2,"lastClaimDate":"20260101"})",
                            R"({"claimedDays":0,"lastClaimDate":"20260101"})"};
    for (const char* raw : stored) {
        SCOPED_TRACE(raw);
        fw::TestWorld world;
        // Planted before the calendar exists, since it reads its progress while starting.
        fw::Prefs::Current().SetString("TestCalendar", raw);
        std::vector<fw::DailyReward> paid;
        DailyRewardCalendar& c = AddCalendar(world, paid);
        // The text is kept unchanged under the second key and removed from the first, so the next
        // start does not trip over it again.
        EXPECT_EQ(fw::Prefs::Current().GetString("TestCalendarAside"), raw);
        EXPECT_FALSE(fw::Prefs::Current().HasKey("TestCalendar"));
        bool logged = false;
        for (const auto& line : fw::Log::Captured())
            logged |= line.level == fw::LogLevel::Error &&
                      line.text.find("the stored calendar does not parse") != std::string::npos &&
                      line.text.find("TestCalendarAside") != std::string::npos;
        EXPECT_TRUE(logged);
        EXPECT_EQ(c.ClaimableIndex(), 0);
        EXPECT_TRUE(c.Claim());
    }
    {
        // A row longer than the content (shortened since) reads as complete and is kept.
        fw::TestWorld world;
        // Twelve claimed days against seven in the content, the last one the day before the
        // world's clock starts. Index 0 would also follow from damaged progress, so the missing
        // aside key is what shows that this row was accepted.
        fw::Prefs::Current().SetString("TestCalendar", R"({"claimedDays":12,"lastClaimDate":"20251231"})");
        std::vector<fw::DailyReward> paid;
        DailyRewardCalendar& c = AddCalendar(world, paid);
        EXPECT_FALSE(fw::Prefs::Current().HasKey("TestCalendarAside"));
        EXPECT_EQ(c.ClaimableIndex(), 0);
    }
    // A value of the wrong type is no text at all.
    fw::TestWorld world;
    fw::Prefs::Current().SetInt("TestCalendar", 5);
    std::vector<fw::DailyReward> paid;
    EXPECT_EQ(AddCalendar(world, paid).ClaimableIndex(), 0);
}
