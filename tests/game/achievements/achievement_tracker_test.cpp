// The achievement records and the tracker: stored keys and the daily reset, the matching rules of every type,
// completion notes, claims and their payments, the daily rotation, the opening's grace period, and the one
// tracker that survives scene loads.
#include "game/achievements/achievement_tracker.h"
#include "game/core/stored_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/game/achievements/achievement_test_support.h"

using namespace ferrowind;
using namespace achievement_test;
using Mode = AchievementTracker::AchievementUIMode;

namespace {

// Keeps the order and any repeats, so a caller can tell four different identifiers from four
// pieces. Empty text gives an empty list. A piece that is no number makes std::stoi throw, so this
// suits only lists the tracker wrote itself, not the damaged one further down.
std::vector<int32_t> SplitIds(const std::string& text) {
    std::vector<int32_t> ids;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ',')) ids.push_back(std::stoi(piece));
    return ids;
}

// Reads the flags on the tracker's own records, so comparing the result with the stored
// identifiers and with EntryIds shows whether records, storage and panels agree.
std::set<int32_t> ActiveIds(const AchievementTracker& t) {
    std::set<int32_t> ids;
    for (const auto& d : t.database.dailyachievementDatas)
        if (d.isActive) ids.insert(d.achievementID);
    return ids;
}

// A Ref to a destroyed entry tests false, and operator[] on this map inserts an empty Ref for an
// unknown identifier. Both are skipped, so a key alone does not count as an entry on the panel.
std::set<int32_t> EntryIds(const std::map<int32_t, fw::Ref<AchievementUI>>& entries) {
    std::set<int32_t> ids;
    for (const auto& [id, ref] : entries)
        if (ref) ids.insert(id);
    return ids;
}

}  // namespace

// The key strings are written out in full because they are the stored format: a changed prefix,
// type name or order would leave progress saved under the old key unread.
TEST(AchievementRecords, StoredKeysNameFamilyTypeAndIdentifier) {
    fw::TestWorld world;
    AchievementData permanent = Permanent(3, AchievementType::MissionBase, 10);
    DailyAchievementData daily = Daily(12, AchievementType::InteractionBase, 4);
    OpeningAchievements opening = Opening(2, 1, 3);
    // The records are reached through base pointers, so each key must come from the family's own
    // prefix even when the caller knows only AchievementBase.
    const std::pair<const AchievementBase*, const char*> cases[] = {
        {&permanent, "ACH_MissionBase_3"}, {&daily, "DAILY_InteractionBase_12"}, {&opening, "OPENING_OpeningBase_2"}};
    for (auto [record, key] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(record->SaveKey(), key);
        EXPECT_EQ(record->ClaimKey(), std::string(key) + "_CLAIMED");
    }
    EXPECT_EQ(daily.DateKey(), "DAILY_InteractionBase_12_DATE");

    // Never stored: nothing done, nothing claimed.
    permanent.playerProgress = 7;
    // Progress and claim are both set to something else first, so the zero and the false below can
    // only come from Load overwriting what was in memory.
    permanent.rewardClaimed = true;
    permanent.Load();
    EXPECT_EQ(permanent.playerProgress, 0);
    EXPECT_FALSE(permanent.rewardClaimed);
    // Progress and claim are stored the moment they change.
    permanent.playerProgress = 8;
    // 8 + 5 = 13 goes past the goal of 10 and is stored as 13: the record does not cut progress
    // off at its goal.
    permanent.IncreaseProgress(5);
    EXPECT_EQ(fw::Prefs::Current().GetInt("ACH_MissionBase_3"), 13);
    EXPECT_TRUE(permanent.CanClaimReward());
    permanent.MarkRewardClaimed();
    EXPECT_EQ(fw::Prefs::Current().GetInt("ACH_MissionBase_3_CLAIMED"), 1);
    // Progress is still 13 of 10 here, so it is the claim alone that makes the record ineligible.
    EXPECT_FALSE(permanent.CanClaimReward());
}

// The daily record carries its own date stamp, and Load compares it with the current UTC day. A
// different day clears progress and claim, both in memory and in storage, and writes the new
// stamp; the same day keeps them.
TEST(AchievementRecords, DailyRecordStartsEachUtcDayAfresh) {
    fw::TestWorld world;  // 2026-01-01
    fw::Prefs& prefs = fw::Prefs::Current();
    DailyAchievementData d = Daily(5, AchievementType::MissionBase, 3);
    // Yesterday's state is a finished and claimed record, 3 of 3, so every value has something to
    // lose in the reset.
    prefs.SetInt(d.SaveKey(), 3);
    prefs.SetInt(d.ClaimKey(), 1);
    prefs.SetString(d.DateKey(), "20251231");
    d.Load();
    EXPECT_EQ(d.playerProgress, 0);
    EXPECT_FALSE(d.rewardClaimed);
    EXPECT_EQ(prefs.GetString(d.DateKey()), "20260101");
    // The default of -1 separates a zero that Load really stored from a key that was never
    // written, which would also read as 0 with the usual default.
    EXPECT_EQ(prefs.GetInt(d.SaveKey(), -1), 0);
    EXPECT_EQ(prefs.GetInt(d.ClaimKey(), -1), 0);

    // The same day: what was done and claimed stays.
    d.IncreaseProgress(3);
    d.MarkRewardClaimed();
    d.Load();
    EXPECT_EQ(d.playerProgress, 3);
    EXPECT_TRUE(d.rewardClaimed);

    // Loaded again after midnight in the same run: the claim held in memory is not carried into the new day.
    fw::Clock::Advance(24 * 3600);
    d.Load();
    EXPECT_EQ(d.playerProgress, 0);
    EXPECT_FALSE(d.rewardClaimed);
    // The stored claim must be cleared along with the one in memory, or the next Load on the same
    // new day would bring yesterday's claim back.
    EXPECT_EQ(prefs.GetInt(d.ClaimKey(), -1), 0);
    EXPECT_EQ(prefs.GetString(d.DateKey()), "20260102");
}

// One record per matching rule is loaded, a mixed run of events is sent to all of them, and the
// totals show which events each record took. An event that leaks into the wrong record changes
// that record's number.
TEST(AchievementTracker, EachTypeCountsOnlyItsOwnEvents) {
    TrackerWorld w;
    FinishOpening(-1);  // daily mode, so the daily family is walked too
    AchievementsDataBase db;
    // The goal of 1000 is far above the largest total here, 50, so no record completes and stops
    // counting during the run.
    auto add = [&](int32_t id, AchievementType type, auto tweak) {
        AchievementData r = Permanent(id, type, 1000);
        tweak(r);
        db.achievementData.push_back(r);
    };
    add(1, AchievementType::ShoppingBase, [](AchievementData& r) { r.checkCoinsSpent = true; });
    add(2, AchievementType::ShoppingBase, [](AchievementData& r) { r.checkEnergySpent = true; });
    add(3, AchievementType::VehicleBase, [](AchievementData& r) { r.isBikeAchievement = true; });
    add(4, AchievementType::VehicleBase, [](AchievementData& r) { r.isBikeAchievement = false; });
    // Every flag is set, yet this record is expected to stay at 0: its type takes none of the
    // events sent below, whatever the flags say.
    add(5, AchievementType::CricketBase, [](AchievementData& r) {
        r.checkCoins = r.checkLevel = r.checkEnergySpent = r.checkCoinsSpent = true;
        r.checkShopBought = r.checkRepairingDone = r.checkOpenShop = r.checkItemBought = true;
    });
    add(6, AchievementType::MissionBase, [](AchievementData& r) { r.taskToComplete = TaskType::CarWash; });
    add(7, AchievementType::InteractionBase, [](AchievementData& r) { r.interactableType = InteractableType::Wrench; });
    add(8, AchievementType::ProgressBase, [](AchievementData& r) { r.checkLevel = true; });
    add(9, AchievementType::ProgressBase, [](AchievementData& r) { r.checkCoins = true; });
    // An OpeningBase record placed in the permanent family stays at 0 although OpenShop is
    // reported and its flag is set.
    add(10, AchievementType::OpeningBase, [](AchievementData& r) { r.checkOpenShop = true; });
    AchievementTracker* t = w.Create(db);
    ASSERT_EQ(t->currentMode, Mode::Daily);

    // One event can feed several records: these 50 coins count for record 1 through
    // checkCoinsSpent and for record 9 through checkCoins.
    Report(*t, AchievementEvent::CoinsChanged, 50);
    // Two uses with a bike and one without give record 3 a total of 2 and record 4 a total of 1.
    // The bike flag must match exactly, so neither record sees all three.
    Report(*t, AchievementEvent::VehicleUsed, 1, InteractableType::Vehicle, TaskType::PunctureFix, true);
    Report(*t, AchievementEvent::VehicleUsed, 1, InteractableType::Vehicle, TaskType::PunctureFix, true);
    Report(*t, AchievementEvent::VehicleUsed, 1, InteractableType::Vehicle, TaskType::PunctureFix, false);
    Report(*t, AchievementEvent::MissionCompleted, 1, InteractableType::Vehicle, TaskType::CarWash);
    // The task differs from record 6's CarWash, so its total stays at 1. The Patch event below
    // does the same for record 7, which wants a Wrench.
    Report(*t, AchievementEvent::MissionCompleted, 1, InteractableType::Vehicle, TaskType::PunctureFix);
    Report(*t, AchievementEvent::InteractableUsed, 1, InteractableType::Wrench);
    Report(*t, AchievementEvent::InteractableUsed, 1, InteractableType::Patch);
    Report(*t, AchievementEvent::LevelChanged, 1);
    Report(*t, AchievementEvent::EnergyChanged, 7);
    for (AchievementEvent e : {AchievementEvent::BoughtGarage, AchievementEvent::RepairGarage, AchievementEvent::OpenShop,
                               AchievementEvent::BuyItem})
        Report(*t, e, 1);

    const std::pair<int32_t, int32_t> expected[] = {{1, 50}, {2, 7}, {3, 2}, {4, 1}, {5, 0},
                                                    {6, 1},  {7, 1}, {8, 1}, {9, 50}, {10, 0}};
    for (auto [id, progress] : expected) {
        SCOPED_TRACE("record " + std::to_string(id));
        // The records were added with identifiers 1 to 10 in order, so identifier and index differ
        // by one. Adding a record out of order breaks this lookup.
        const AchievementData& r = t->database.achievementData[size_t(id - 1)];
        EXPECT_EQ(r.playerProgress, progress);
        EXPECT_EQ(fw::Prefs::Current().GetInt(r.SaveKey()), progress);  // stored before ReportEvent returned
    }
}

// Completion and claim are separate states. Reaching the goal logs a note and sets a stored done
// flag, after which progress is frozen; the reward waits for an explicit claim, also across a
// restart.
TEST(AchievementTracker, PassingTheGoalIsNotedOnceAndStaysClaimableUntilClaimed) {
    TrackerWorld w;
    AchievementsDataBase db;
    AchievementData coins = Permanent(8, AchievementType::ProgressBase, 1000);
    coins.checkCoins = true;
    db.achievementData.push_back(coins);
    // This has to be stored before Create, because the tracker reads the progress while it starts
    // up.
    fw::Prefs::Current().SetInt("ACH_ProgressBase_8", 950);
    AchievementTracker* t = w.Create(db);
    AchievementData& r = t->database.achievementData[0];
    ASSERT_EQ(r.playerProgress, 950);

    // 950 + 120 = 1070 crosses the goal of 1000 in one step. The whole amount is kept, with no cut
    // at the goal.
    Report(*t, AchievementEvent::CoinsChanged, 120);
    EXPECT_EQ(r.playerProgress, 1070);
    EXPECT_EQ(LogCount("Achievement unlocked: 8"), 1);
    EXPECT_EQ(fw::Prefs::Current().GetInt("ACH_DONE_ProgressBase_8"), 1);
    // Complete: further gains add nothing, and nothing is noted again, but it can still be claimed.
    Report(*t, AchievementEvent::CoinsChanged, 300);
    EXPECT_EQ(r.playerProgress, 1070);
    EXPECT_EQ(LogCount("Achievement unlocked: 8"), 1);
    EXPECT_TRUE(r.CanClaimReward());
    // 3000 is the wallet's opening balance. The reported coin events only inform the tracker and
    // do not change the wallet themselves.
    EXPECT_EQ(w.progress->coinsCollected, 3000);  // no reward is paid at completion

    // A restart finds it complete and claimable, and does not note it again.
    w.Restart();
    // db still holds the record as first made, since Create takes its own copy, so the 1070 below
    // can only come from storage.
    t = w.Create(db);
    EXPECT_EQ(t->database.achievementData[0].playerProgress, 1070);
    EXPECT_TRUE(t->database.achievementData[0].CanClaimReward());
    // The one line counted is the note from before the restart; noting the achievement again would
    // make it 2.
    EXPECT_EQ(LogCount("Achievement unlocked: 8"), 1);
}

// Each family runs the same sequence in a world of its own: complete the record, claim it, claim
// it again, then claim null. Wallet, storage and log are checked after the first claim, wallet and
// log again after the second.
TEST(AchievementTracker, ClaimPaysEveryRewardOnceAndItsPaymentsCountAsEvents) {
    struct Case {
        const char* family;
        const char* claimedLog;
        int coins, exp;
    };
    // Permanent and opening records hold a list of two rewards, so both are paid: 2 x 100 coins
    // and 2 x 50 experience. The daily record holds a single reward and pays 100 and 50.
    for (const Case& c : {Case{"permanent", "Achievement claimed: Permanent 1", 200, 100},
                          Case{"daily", "Daily achievement claimed: Daily 1", 100, 50},
                          Case{"opening", "Opening achievement claimed: Opening 1", 200, 100}}) {
        SCOPED_TRACE(c.family);
        TrackerWorld w;
        const std::string family = c.family;
        // Daily records count only after the opening is over, while opening steps need it still
        // running, so only the daily case finishes it.
        if (family == "daily") FinishOpening(-1);
        AchievementsDataBase db;
        const AchievementRewardClass reward{100, 50};
        AchievementData done = Permanent(1, AchievementType::MissionBase, 1);
        done.achievementReward = {reward, reward};
        DailyAchievementData daily = Daily(1, AchievementType::MissionBase, 1);
        daily.achievementReward = reward;
        OpeningAchievements opening = Opening(1, 1, 1);
        opening.checkShopBought = true;
        opening.achievementReward = {reward, reward};
        // Coin gains count for this one, including the ones a claim pays.
        AchievementData earner = Permanent(2, AchievementType::ProgressBase, 10000);
        earner.checkCoins = true;
        db.achievementData = {done, earner};
        db.dailyachievementDatas = {daily};
        db.openingAchievements = {opening};
        AchievementTracker* t = w.Create(db);
        // This completes the permanent record and, in the daily case, the daily one. The garage
        // event after it completes the opening step in the cases where the opening still runs.
        Report(*t, AchievementEvent::MissionCompleted, 1, InteractableType::Vehicle, TaskType::PunctureFix);
        Report(*t, AchievementEvent::BoughtGarage);
        // The pointer must lead into the tracker's own database. The records in db are only the
        // source of the copy and never receive progress.
        AchievementBase* record = family == "permanent" ? static_cast<AchievementBase*>(&t->database.achievementData[0])
                                  : family == "daily"   ? &t->database.dailyachievementDatas[0]
                                                        : static_cast<AchievementBase*>(&t->database.openingAchievements[0]);
        ASSERT_TRUE(record->CanClaimReward());

        t->ClaimAchievementReward(record);
        EXPECT_EQ(w.progress->coinsCollected, 3000 + c.coins);
        EXPECT_EQ(w.progress->experiencePoints, c.exp);
        EXPECT_TRUE(record->IsRewardClaimed());
        EXPECT_EQ(fw::Prefs::Current().GetInt(record->ClaimKey()), 1);
        EXPECT_EQ(LogCount(c.claimedLog), 1);
        // The wallet reports its gain while the claim is still being carried out, so ReportEvent
        // runs nested inside ClaimAchievementReward. Changes to either must allow for records
        // being updated during a claim.
        EXPECT_EQ(t->database.achievementData[1].playerProgress, c.coins);  // reported from inside the claim

        // The refused second claim pays nothing and logs one line. Null takes the same refusal
        // path rather than being dereferenced, which brings the count to 2.
        t->ClaimAchievementReward(record);
        EXPECT_EQ(w.progress->coinsCollected, 3000 + c.coins);
        EXPECT_EQ(LogCount("Cannot claim reward - achievement not eligible"), 1);
        t->ClaimAchievementReward(nullptr);
        EXPECT_EQ(LogCount("Cannot claim reward - achievement not eligible"), 2);
    }
}

// The day's share is four records, picked once and stored with the date. The same world is
// followed through a same-day restart and a restart on the next day.
TEST(AchievementTracker, DailyRotationIsStoredAndKeptForTheRestOfTheUtcDay) {
    TrackerWorld w;
    FinishOpening(-1);
    AchievementTracker* t = w.Create(TalkingDailies(10));
    ASSERT_EQ(t->currentMode, Mode::Daily);
    fw::Prefs& prefs = fw::Prefs::Current();
    // The raw text is kept, not just the set, so that the comparison after the restart also covers
    // the order.
    const std::string stored = prefs.GetString("DAILY_ACTIVE_IDS");
    EXPECT_EQ(prefs.GetString("DAILY_ACTIVE_DATE"), "20260101");
    std::vector<int32_t> ids = SplitIds(stored);
    ASSERT_EQ(ids.size(), 4u);
    const std::set<int32_t> picked(ids.begin(), ids.end());
    // Four pieces that also make four distinct values rule out a record being picked twice.
    EXPECT_EQ(picked.size(), 4u);
    EXPECT_EQ(ActiveIds(*t), picked);
    EXPECT_EQ(EntryIds(t->dailyUI), picked);
    EXPECT_EQ(w.dailyList->transform.ChildCount(), 4);
    EXPECT_EQ(LogCount("Daily achievements UI initialized"), 1);

    // Only the day's four count.
    Report(*t, AchievementEvent::InteractableUsed, 1, InteractableType::Person);
    for (const auto& d : t->database.dailyachievementDatas) {
        SCOPED_TRACE(d.achievementID);
        // Inactive records match the event just as well, since all ten count talking to a Person;
        // only the active flag keeps them at 0.
        EXPECT_EQ(d.playerProgress, picked.count(d.achievementID) ? 1 : 0);
    }

    // A restart the same day shows the same four, in the same stored order, with their progress.
    w.Restart();
    fw::Clock::Advance(3600);
    t = w.Create(TalkingDailies(10));
    // The generator has another seed after the restart, so an unchanged list shows it was read
    // back and not picked again.
    EXPECT_EQ(fw::Prefs::Current().GetString("DAILY_ACTIVE_IDS"), stored);
    EXPECT_EQ(ActiveIds(*t), picked);
    for (const auto& d : t->database.dailyachievementDatas)
        if (d.isActive) {
            EXPECT_EQ(d.playerProgress, 1);
        }

    // The next UTC day picks again and every record starts from nothing.
    w.Restart();
    fw::Clock::Advance(24 * 3600);
    t = w.Create(TalkingDailies(10));
    EXPECT_EQ(fw::Prefs::Current().GetString("DAILY_ACTIVE_DATE"), "20260102");
    // Only the size is checked, since a fresh random pick of four from ten may repeat some or all
    // of yesterday's.
    EXPECT_EQ(ActiveIds(*t).size(), 4u);
    for (const auto& d : t->database.dailyachievementDatas) EXPECT_EQ(d.playerProgress, 0);
}

// With three records for a share of four, the pick must stop at what exists, without repeats or
// padding in the stored list.
TEST(AchievementTracker, FewerDailyRecordsThanTheDaysShareAreAllActive) {
    TrackerWorld w;
    FinishOpening(-1);
    AchievementTracker* t = w.Create(TalkingDailies(3));
    EXPECT_EQ(ActiveIds(*t), (std::set<int32_t>{10, 20, 30}));
    EXPECT_EQ(SplitIds(fw::Prefs::Current().GetString("DAILY_ACTIVE_IDS")).size(), 3u);
    EXPECT_EQ(EntryIds(t->dailyUI), (std::set<int32_t>{10, 20, 30}));
}

// The pieces are read one by one: a bad one does not end the reading, as 40 comes after several,
// and spaces around a number are accepted. The two usable identifiers are not topped up to the
// day's four.
TEST(AchievementTracker, DamagedStoredRotationKeepsItsReadablePieces) {
    TrackerWorld w;
    FinishOpening(-1);
    // The date has to be the world's current day; with any other, the stored list would be
    // replaced by a new pick and never read.
    fw::Prefs::Current().SetString("DAILY_ACTIVE_DATE", "20260101");
    fw::Prefs::Current().SetString("DAILY_ACTIVE_IDS", "20,x7,,99999999999999, 40 ,3.5");
    AchievementTracker* t = w.Create(TalkingDailies(5));
    EXPECT_EQ(ActiveIds(*t), (std::set<int32_t>{20, 40}));
    EXPECT_EQ(EntryIds(t->dailyUI), (std::set<int32_t>{20, 40}));
}

// The grace period lasts 24 hours, so this start leaves 30 seconds of it. The switch comes from a
// delayed check about a minute after the start, not at the moment the period ends.
TEST(AchievementTracker, GracePeriodEndingWithinAMinuteSwitchesToTheDailyFamily) {
    TrackerWorld w;
    FinishOpening(23 * 3600 + 59 * 60 + 30);
    AchievementsDataBase db = TalkingDailies(6);
    db.openingAchievements = {Opening(1, 1, 1), Opening(2, 1, 1)};
    AchievementTracker* t = w.Create(db);
    EXPECT_EQ(t->currentMode, Mode::Opening);
    EXPECT_EQ(LogCount("Opening achievements active (grace period)"), 1);
    EXPECT_TRUE(ActiveIds(*t).empty());
    // While the opening family is shown, its entries live in dailyUI and on the daily panel. The
    // switch therefore has to clear both before daily entries are built.
    EXPECT_EQ(EntryIds(t->dailyUI), (std::set<int32_t>{1, 2}));
    fw::Ref<AchievementUI> openingEntry = t->dailyUI[1];

    w.world.StepSeconds(58);
    // At 58 seconds the period has been over for 28, but the check has not run yet. Three more
    // seconds take the clock past the minute.
    EXPECT_EQ(t->currentMode, Mode::Opening);
    ASSERT_TRUE(w.world.StepSeconds(3));
    EXPECT_EQ(t->currentMode, Mode::Daily);
    EXPECT_EQ(LogCount("Opening grace period expired → Switching to Daily achievements"), 1);
    EXPECT_EQ(LogCount("Switched from Opening → Daily achievements UI"), 1);
    // The old entry must be destroyed, not just dropped from the map; otherwise it would remain on
    // the panel and the child count below would exceed four.
    EXPECT_FALSE(openingEntry);
    EXPECT_EQ(EntryIds(t->dailyUI), ActiveIds(*t));
    EXPECT_EQ(ActiveIds(*t).size(), 4u);
    EXPECT_EQ(w.dailyList->transform.ChildCount(), 4);
    EXPECT_FALSE(t->IsInvoking(&AchievementTracker::CheckGracePeriodExpiry));
}

// Ten hours after the opening, 14 hours of grace remain. The single check finds the period still
// running and is not scheduled again, so the later switch depends on the mode being worked out
// afresh at a start.
TEST(AchievementTracker, GracePeriodWithHoursLeftIsCheckedOnceAndSwitchesAtALaterStart) {
    TrackerWorld w;
    FinishOpening(10 * 3600);
    AchievementsDataBase db = TalkingDailies(2);
    db.openingAchievements = {Opening(1, 1, 1)};
    AchievementTracker* t = w.Create(db);
    ASSERT_EQ(t->currentMode, Mode::Opening);
    EXPECT_TRUE(t->IsInvoking(&AchievementTracker::CheckGracePeriodExpiry));
    ASSERT_TRUE(w.world.StepSeconds(61));
    EXPECT_EQ(t->currentMode, Mode::Opening);
    EXPECT_FALSE(t->IsInvoking(&AchievementTracker::CheckGracePeriodExpiry));
    // Even once the day is over, nothing looks again while this run lasts.
    fw::Clock::Advance(15 * 3600);
    // 10 + 15 = 25 hours have now passed since the opening, beyond the 24, yet two more minutes of
    // running leave the mode alone.
    ASSERT_TRUE(w.world.StepSeconds(120));
    EXPECT_EQ(t->currentMode, Mode::Opening);

    w.Restart();
    t = w.Create(db);
    EXPECT_EQ(t->currentMode, Mode::Daily);
    // There are only two daily records, fewer than the share of four, so both are active.
    EXPECT_EQ(ActiveIds(*t).size(), 2u);
    EXPECT_FALSE(t->IsInvoking(&AchievementTracker::CheckGracePeriodExpiry));
}

TEST(AchievementTracker, OpeningStepsCountOnceEachWhileTheOpeningOrItsGracePeriodRuns) {
    struct Case {
        const char* when;
        int64_t finishedAgo;  // < -1: not finished; -1: finished with no timestamp
        int expected;
    };
    // The stored state decides whether opening steps count: no finish, or a finish less than 24
    // hours ago, lets them. A finish with no stamp or an unreadable one is treated as a period
    // already over.
    for (const Case& c : {Case{"during the opening", -2, 1}, Case{"in the grace period", 3600, 1},
                          Case{"after the grace period", 25 * 3600, 0}, Case{"finished, never stamped", -1, 0},
                          Case{"damaged stamp", -3, 0}}) {
        SCOPED_TRACE(c.when);
        TrackerWorld w;
        // -2 and -3 both skip this call. For -2 the opening stays unfinished; -3 is finished just
        // below, and its stamp is then overwritten with text that is no number.
        if (c.finishedAgo >= -1) FinishOpening(c.finishedAgo);
        if (c.finishedAgo == -3) {
            FinishOpening(-1);
            fw::Prefs::Current().SetString(keys::OpeningCompletedTimestamp.name, "yesterday");
        }
        AchievementsDataBase db;
        OpeningAchievements open = Opening(1, 3, 3);
        open.checkOpenShop = true;
        OpeningAchievements bought = Opening(2, 1, 1);
        bought.checkShopBought = true;
        db.openingAchievements = {open, bought};
        AchievementTracker* t = w.Create(db);
        // The amount of 5 is ignored for an opening step: one event moves it from 0 to 1 of 3, not
        // straight past the goal.
        Report(*t, AchievementEvent::OpenShop, 5);
        EXPECT_EQ(t->database.openingAchievements[0].playerProgress, c.expected);
        EXPECT_EQ(t->database.openingAchievements[1].playerProgress, 0);
        EXPECT_EQ(LogCount("SHOULD PROGRESS: True"), c.expected);
        // When the family is counted, each of the two steps logs its decision: True for the shop
        // opening, False for the purchase. When it is not, neither line appears, so both counts
        // equal the expected progress.
        EXPECT_EQ(LogCount("SHOULD PROGRESS: False"), c.expected);
    }
}

// The tracker is built by the scene itself here, so the second load creates a rival copy. The copy
// has to go, but its new panels must be taken over by the survivor, because the old ones are
// destroyed with their scene.
TEST(AchievementTracker, OneTrackerSurvivesSceneLoadsAndMovesItsEntriesToTheNewPanels) {
    fw::TestWorld world;
    fw::Engine& e = world.engine();
    AchievementsDataBase db;
    AchievementData wrench = Permanent(1, AchievementType::InteractionBase, 10);
    wrench.interactableType = InteractableType::Wrench;
    db.achievementData = {wrench};
    db.openingAchievements = {Opening(1, 1, 1)};
    int builds = 0;
    // The builder runs again on every load and captures by reference, so it sees the current value
    // of builds and must not outlive this test's locals.
    e.RegisterScene(1, "Workshop", [&](fw::Scene&) {
        ++builds;
        e.CreateObject("Progress")->AddComponent<PlayerProgressManager>();
        fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Lists");
        auto* t = e.CreateObject("Achievement Tracker")->AddComponent<AchievementTracker>();
        t->database = db;
        if (builds > 1) t->database.achievementData.clear();  // the copy's own records are never used
        t->permanentAchievementTemplate = &e.RegisterTemplate("Achievement Entry", BuildAchievementEntry);
        t->dailyAchievementTemplate = &e.RegisterTemplate("Daily Achievement Entry", BuildAchievementEntry);
        t->permanentParent = TrackerWorld::List(canvas->object(), "Permanent List", fw::Anchor::Left);
        t->dailyParent = TrackerWorld::List(canvas->object(), "Daily List", fw::Anchor::Right);
    });
    e.LoadSceneNow(1);
    world.Step();
    fw::Ref<AchievementTracker> first = AchievementTracker::Instance;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->object().IsPersistent());
    // This gives the survivor progress that the later 1 / 10 can be traced to.
    Report(*first, AchievementEvent::InteractableUsed, 1, InteractableType::Wrench);
    fw::Ref<AchievementUI> oldEntry = first->permanentUI[1];

    e.LoadScene(1);
    world.Step(2);
    ASSERT_EQ(builds, 2);
    EXPECT_EQ(AchievementTracker::Instance.Get(), first.Get());
    EXPECT_EQ(e.FindObjectsOfType<AchievementTracker>().size(), 1u);
    EXPECT_FALSE(oldEntry);
    // The survivor kept its records and built their entries on the new scene's panels.
    AchievementUI* entry = first->permanentUI[1].Get();
    ASSERT_NE(entry, nullptr);
    // Only the tracker persists. Its entries belong to the scene, which is why they must be
    // rebuilt after each load.
    EXPECT_FALSE(entry->object().IsPersistent());
    EXPECT_EQ(entry->progressText->text, "1 / 10");
    EXPECT_TRUE(first->dailyUI[1]);
    // One line for each load shows that the opening entries were built again as well, not only the
    // permanent ones.
    EXPECT_EQ(LogCount("Opening achievements UI initialized"), 2);
    // Only the survivor's own entries are refreshed.
    Report(*first, AchievementEvent::InteractableUsed, 1, InteractableType::Wrench);
    EXPECT_EQ(entry->progressText->text, "2 / 10");
    EXPECT_EQ(LogCount("[AchievementTracker] UI not found for achievement ID 1"), 0);
}

// Here Create is called again on the same engine, which adds a second tracker and new panels as a
// scene load would. The first tracker stays live and has to notice the date change itself, with no
// restart to reload its records.
TEST(AchievementTracker, SurvivingTrackerStartsTheNewDaysRotationAtTheFirstSceneLoadOfThatDay) {
    TrackerWorld w;
    FinishOpening(-1);
    AchievementTracker* t = w.Create(TalkingDailies(10));
    ASSERT_EQ(t->currentMode, Mode::Daily);
    Report(*t, AchievementEvent::InteractableUsed, 1, InteractableType::Person);
    const std::string firstDay = fw::Prefs::Current().GetString("DAILY_ACTIVE_IDS");

    // A scene load later the same day keeps the day's share and its progress.
    w.Create(TalkingDailies(10));
    // The pointer Create returned is deliberately not kept: it belongs to the copy, while t
    // remains the live tracker.
    ASSERT_EQ(AchievementTracker::Instance.Get(), t);
    EXPECT_EQ(fw::Prefs::Current().GetString("DAILY_ACTIVE_IDS"), firstDay);
    for (const auto& d : t->database.dailyachievementDatas) EXPECT_EQ(d.playerProgress, d.isActive ? 1 : 0);

    // The first scene load after midnight (UTC) starts the new day: records from nothing, the share picked again.
    fw::Clock::Advance(24 * 3600);
    w.Create(TalkingDailies(10));
    ASSERT_EQ(AchievementTracker::Instance.Get(), t);
    EXPECT_EQ(fw::Prefs::Current().GetString("DAILY_ACTIVE_DATE"), "20260102");
    EXPECT_EQ(ActiveIds(*t).size(), 4u);
    // The panels must follow the new pick, so entries for yesterday's records may not linger in
    // the map.
    EXPECT_EQ(EntryIds(t->dailyUI), ActiveIds(*t));
    for (const auto& d : t->database.dailyachievementDatas) EXPECT_EQ(d.playerProgress, 0);
    // Today's events count into today's records, which a restart the same day still finds.
    Report(*t, AchievementEvent::InteractableUsed, 1, InteractableType::Person);
    // Taken before the restart, because t's tracker belongs to the engine that the restart
    // replaces; t is assigned anew afterwards.
    const std::set<int32_t> today = ActiveIds(*t);
    w.Restart();
    t = w.Create(TalkingDailies(10));
    EXPECT_EQ(ActiveIds(*t), today);
    for (const auto& d : t->database.dailyachievementDatas)
        if (d.isActive) {
            // This holds only if the midnight reset stamped the records with the new date. With
            // yesterday's stamp left in storage, this start would clear today's progress.
            EXPECT_EQ(d.playerProgress, 1);
        }
}
