// The economy: first start, level-ups with their rewards and unlocks, energy and coin rules, and what a
// restart gives back.
#include <gtest/gtest.h>

#include <optional>

#include "game/core/game_manager.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/progress/save_system_handler.h"
#include "platform/storage/data_folder.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"
#include "support/fixture_job.h"

using namespace ferrowind;

namespace {

// Runs the economy on just the objects it talks to: the hub with its labels and panels, the quest
// list with its locked jobs, the progress manager and the save handler. BuildEconomy wires them
// and steps once, by which time the stored record has been loaded or a default one created, so a
// test that wants a stored state must write the file before building. The tests then call the
// progress manager and compare its fields, the hub's labels and the file read back by OnDisk. The
// pointers lead into the TestWorld's engine and must not be used after it is gone.
struct Economy {
    GameManager* hub = nullptr;
    QuestsManager* quests = nullptr;
    PlayerProgressManager* progress = nullptr;
    SaveSystemHandler* save = nullptr;
    fw::Label* coins = nullptr;
    fw::Label* level = nullptr;
    fw::Label* energy = nullptr;
};

// The few objects of the workshop the economy talks to, built the way the scene builds them.
Economy BuildEconomy(fw::TestWorld& world) {
    Economy e;
    fw::Engine& engine = world.engine();
    engine.BeginBuild();
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Status");
    e.coins = fw::UiFactory::CreateLabel(canvas->object(), "Coins", "");
    e.level = fw::UiFactory::CreateLabel(canvas->object(), "Level", "");
    e.energy = fw::UiFactory::CreateLabel(canvas->object(), "Energy", "");
    fw::Object* levelUp = fw::UiFactory::CreateObject(canvas->object(), "LevelUp");
    // Both panels start hidden, so an active one later proves that a reward opened it.
    levelUp->SetActive(false);
    fw::Object* unlocking = fw::UiFactory::CreateObject(canvas->object(), "Unlocking");
    unlocking->SetActive(false);
    e.hub = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    e.hub->coinsText = {e.coins};
    e.hub->levelText = {e.level};
    e.hub->energyText = {e.energy};
    e.hub->levelUpObject = levelUp;
    e.hub->unlockingObject = unlocking;
    e.hub->unlockingText = fw::UiFactory::CreateLabel(*unlocking, "UnlockingText", "");
    e.quests = engine.CreateObject("QuestsManager")->AddComponent<QuestsManager>();
    // Only puncture repair is open at the start. The other three entries have to exist, locked,
    // for a level's unlock to find them through FindTaskList.
    for (TaskType t : {TaskType::PunctureFix, TaskType::CarWash, TaskType::StickerRemove, TaskType::ChangeEngineOil}) {
        TasksListData entry;
        entry.taskType = t;
        entry.isTaskUnlocked = t == TaskType::PunctureFix;
        e.quests->tasksList.push_back(entry);
    }
    e.progress = engine.CreateObject("Progress")->AddComponent<PlayerProgressManager>();
    // The rows come from the shipped file, so the rewards, texts and thresholds expected below
    // change with that file.
    e.progress->levelUpSettingsList = LevelTable::Load(LevelTable::DefaultFile()).levels;
    e.save = engine.CreateObject("Save")->AddComponent<SaveSystemHandler>();
    engine.EndBuild();
    // The tests read labels and fields straight after this returns; the first start's default file
    // and its "3500" are in place by then.
    world.Step();
    return e;
}

// Reads through a SaveFile of its own, so it shows what was really written rather than what the
// handler holds. A failed load marks the test as failed but does not stop it, and the caller then
// compares a default record.
PlayerSaveData OnDisk(const fw::TestWorld& world) {
    SaveFile file(world.dataFolder() / SaveFile::kFileName);
    PlayerSaveData d;
    EXPECT_EQ(file.Load(d), SaveFile::LoadOutcome::Loaded);
    return d;
}

}  // namespace

TEST(PlayerProgress, FirstStartCreatesTheDefaultFileAndShowsIt) {
    fw::TestWorld world;
    Economy e = BuildEconomy(world);
    // The fields are coins, level, experience, threshold and energy; the threshold of 100 is row
    // 0's.
    EXPECT_EQ(OnDisk(world), (PlayerSaveData{3500, 0, 0, 100, 100}));
    EXPECT_EQ(e.coins->text, "3500");
    EXPECT_EQ(e.level->text, "0");
    EXPECT_EQ(e.energy->text, "100");
    EXPECT_TRUE(fw::Log::Contains("No save file found. Creating default save."));
}

TEST(PlayerProgress, ExperienceCanGainSeveralLevelsWithTheirRewards) {
    // The kind unlocked at level 2 is pressed on the next customer only once the garage has its job.
    for (bool oilJob : {true, false}) {
        SCOPED_TRACE(oilJob ? "with the oil job" : "without the oil job");
        // Declared before the world so that the job is already missing when the economy is built,
        // and comes back only after the world has been destroyed.
        std::optional<ferrowind::testing::WithoutJobs> noOil;
        if (!oilJob) noOil.emplace(TaskType::ChangeEngineOil);
        fw::TestWorld world;
        Economy e = BuildEconomy(world);
        // 400 - 100 leaves 300 at level 1, 300 - 150 leaves 150 at level 2, and 150 is below the
        // next threshold of 225, so the climb stops there.
        e.progress->AddExperience(400);
        EXPECT_EQ(e.progress->playerLevel, 2);
        EXPECT_EQ(e.progress->experiencePoints, 150);
        EXPECT_EQ(e.progress->experienceToNextLevel, 225);
        // Levels 1 and 2 both pay, 300 and 400, although a single gain passed through them.
        EXPECT_EQ(e.progress->coinsCollected, 3500 + 300 + 400);
        EXPECT_EQ(e.progress->energyAvailable, 100);  // 20 + 25 more, capped at 100
        EXPECT_TRUE(e.quests->FindTaskList(TaskType::ChangeEngineOil)->isTaskUnlocked);
        EXPECT_EQ(e.quests->FindTaskList(TaskType::PunctureFix)->unlockedForVehicles, SpawnSettings::All);
        // The unlock itself does not depend on the garage having the job; only forcing it on the
        // next customer does. Otherwise a customer would ask for work that cannot be done.
        if (oilJob) {
            EXPECT_EQ(e.quests->forcedNextMission, TaskType::ChangeEngineOil);
        } else {
            EXPECT_FALSE(e.quests->forcedNextMission.has_value());
        }
        EXPECT_TRUE(e.hub->levelUpObject->activeSelf());
        // Level 1 has a text of its own, but the last level reached wins the panel.
        EXPECT_EQ(e.hub->unlockingText->text, "BIKE OIL SERVICE");
        // The file holds the table's threshold for the reached level.
        EXPECT_EQ(OnDisk(world), (PlayerSaveData{4200, 2, 150, 225, 100}));
    }
}

TEST(PlayerProgress, EnergyAndCoinRules) {
    fw::TestWorld world;
    Economy e = BuildEconomy(world);
    struct Case {
        const char* name;
        int start;
        int bonus;
        // A pointer to the member lets one table cover UpdateEnergy, DecreaseEnergy and
        // UpdateCoins, which differ in their clamping.
        void (PlayerProgressManager::*op)(int);
        int amount;
        int expected;
    };
    // Only gains are capped, at 100, and raised by the bonus: 30 * 1.2 = 36, so 10 becomes 46. A
    // negative amount passed to UpdateEnergy can go below zero, here to -20, so spending that must
    // stop at 0 has to use DecreaseEnergy.
    const Case energy[] = {
        {"gain capped", 90, 0, &PlayerProgressManager::UpdateEnergy, 30, 100},
        {"no lower clamp", 10, 0, &PlayerProgressManager::UpdateEnergy, -30, -20},
        {"decrease clamps at 0", 10, 0, &PlayerProgressManager::DecreaseEnergy, 30, 0},
        {"bonus on gains", 10, 20, &PlayerProgressManager::UpdateEnergy, 30, 46},
    };
    for (const auto& c : energy) {
        SCOPED_TRACE(c.name);
        // All cases share one world, so each sets its own start and bonus instead of inheriting
        // the last one's.
        e.progress->energyAvailable = c.start;
        e.progress->energyRewardBonusPercentage = c.bonus;
        (e.progress->*c.op)(c.amount);
        EXPECT_EQ(e.progress->energyAvailable, c.expected);
        // The file is read after each change because energy has to be stored at once, not at some
        // later save.
        EXPECT_EQ(OnDisk(world).energyAvailable, c.expected);
    }
    // The bonus applies to gains alone: 300 becomes 360, but a cost of 100 stays 100 and leaves
    // 900. Fractions are dropped, so 7 * 1.2 = 8.4 pays 8.
    const Case coins[] = {
        {"zero changes nothing", 1000, 20, &PlayerProgressManager::UpdateCoins, 0, 1000},
        {"spending ignores the bonus", 1000, 20, &PlayerProgressManager::UpdateCoins, -100, 900},
        {"gain gets the bonus", 1000, 20, &PlayerProgressManager::UpdateCoins, 300, 1360},
        {"bonus truncates", 1000, 20, &PlayerProgressManager::UpdateCoins, 7, 1008},
    };
    for (const auto& c : coins) {
        SCOPED_TRACE(c.name);
        e.progress->coinsCollected = c.start;
        e.progress->cashRewardBonusPercentage = c.bonus;
        (e.progress->*c.op)(c.amount);
        EXPECT_EQ(e.progress->coinsCollected, c.expected);
        EXPECT_EQ(e.coins->text, std::to_string(c.expected));
    }
}

TEST(PlayerProgress, RestartAtLevelTenReappliesEachBonusOnceAndUsesTheTable) {
    fw::TestWorld world;
    {
        SaveFile file(world.dataFolder() / SaveFile::kFileName);
        // Written before the economy is built, as a previous run would have left it. The threshold
        // of 999 is deliberately wrong, to show which source is used.
        ASSERT_TRUE(file.Write({5000, 10, 12, 999, 50}));
    }
    Economy e = BuildEconomy(world);
    EXPECT_EQ(e.progress->playerLevel, 10);
    // The record has no field for bonuses, so a start rebuilds them from the rows up to the stored
    // level. 20 rather than 40 shows that the row was applied once.
    EXPECT_EQ(e.progress->cashRewardBonusPercentage, 20);
    EXPECT_EQ(e.progress->energyRewardBonusPercentage, 20);
    EXPECT_EQ(e.progress->experienceToNextLevel, 5772);  // from the table, not the file's 999
    EXPECT_EQ(e.progress->coinsCollected, 5000);         // nothing paid again
    EXPECT_FALSE(e.hub->levelUpObject->activeSelf());
    // Unlocks are not stored in the record either and come back from the same rows, but without
    // the level-up panel or any pay.
    EXPECT_TRUE(e.quests->FindTaskList(TaskType::StickerRemove)->isTaskUnlocked);
}

// Stored numbers play cannot reach are brought into range with a warning, and no loop over them runs
// away: a level of 2147483647 once hung the start.
TEST(PlayerProgress, LoadedValuesOutsidePlayAreBroughtIntoRange) {
    struct Case {
        const char* name;
        PlayerSaveData stored;
        int coins, level, experience, energy;
    };
    // Taken from the shipped table so that the cases stay right when levels are added.
    const int last = int(LevelTable::Load(LevelTable::DefaultFile()).levels.size()) - 1;
    // Levels are clamped to 0 and the last row, coins and experience to at least 0, energy to 0
    // and 100. -2147483647 - 1 is the lowest int, spelled this way because 2147483648 does not fit
    // an int.
    const Case cases[] = {
        {"level at the int limit", {1, 2147483647, 5, 0, 10}, 1, last, 5, 10},
        {"level past the table", {1, 5000, 0, 0, 0}, 1, last, 0, 0},
        {"negative level", {1, -7, 0, 0, 0}, 1, 0, 0, 0},
        {"negative coins, experience and energy", {-50, 3, -1, 0, -2147483647 - 1}, 0, 3, 0, 0},
        {"energy over the cap", {1, 0, 0, 0, 2147483647}, 1, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::TestWorld world;
        {
            SaveFile file(world.dataFolder() / SaveFile::kFileName);
            ASSERT_TRUE(file.Write(c.stored));
        }
        Economy e = BuildEconomy(world);
        EXPECT_EQ(e.progress->coinsCollected, c.coins);
        EXPECT_EQ(e.progress->playerLevel, c.level);
        EXPECT_EQ(e.progress->experiencePoints, c.experience);
        EXPECT_EQ(e.progress->energyAvailable, c.energy);
        // The stored threshold is 0 in these cases and must not survive: with it, any experience
        // would count as enough for a level.
        EXPECT_EQ(e.progress->experienceToNextLevel, e.progress->levelUpSettingsList[size_t(c.level)].experienceToNextLevel);
        // Each level's silent effect at most once, however high the stored level.
        EXPECT_EQ(e.progress->cashRewardBonusPercentage, c.level >= 9 ? 20 : 0);
        // One warning is enough, since a case may have several fields out of range.
        bool warned = false;
        for (const auto& line : fw::Log::Captured())
            warned = warned || (line.level == fw::LogLevel::Warning && line.text.find("is out of range") != std::string::npos);
        EXPECT_TRUE(warned);
        // SetToLevel adds to the percentages instead of resetting them, so a second call doubles
        // 20 to 40. It may therefore run only once for each load.
        e.progress->SetToLevel();
        EXPECT_EQ(e.progress->cashRewardBonusPercentage, c.level >= 9 ? 40 : 0);
    }
}

TEST(PlayerProgress, ExperienceExactlyAtTheThresholdLevelsUp) {
    struct Case {
        int gain, level, left, next;
    };
    // 100 is level 0's threshold, 150 level 1's.
    const Case cases[] = {{99, 0, 99, 100}, {100, 1, 0, 150}, {250, 2, 0, 225}, {249, 1, 149, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        fw::TestWorld world;
        Economy e = BuildEconomy(world);
        e.progress->AddExperience(c.gain);
        EXPECT_EQ(e.progress->playerLevel, c.level);
        EXPECT_EQ(e.progress->experiencePoints, c.left);
        EXPECT_EQ(e.progress->experienceToNextLevel, c.next);
        EXPECT_EQ(e.hub->levelUpObject->activeSelf(), c.level > 0);
    }
}

TEST(PlayerProgress, RowsThatPayNothingOpenNoPanelAndEveryRowComesFromTheTable) {
    struct Case {
        int level;
        bool panel;
        const char* unlocking;  // "" when no unlocking text shows
    };
    // Level 8 pays but opens nothing new; level 11 (past the paying rows) pays nothing.
    const Case cases[] = {{1, true, "CAR PUNCTURE REPAIR"}, {8, true, ""}, {9, true, "20% Increase in Cash"},
                          {11, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        fw::TestWorld world;
        Economy e = BuildEconomy(world);
        const int coins = e.progress->coinsCollected;
        // Called directly, without gaining experience, so only this row's effects show and
        // playerLevel has no part in them.
        e.progress->CheckLevelReward(c.level, true);
        EXPECT_EQ(e.hub->levelUpObject->activeSelf(), c.panel);
        // The panel and its unlocking part open separately: level 8 shows the panel with that part
        // still hidden.
        EXPECT_EQ(e.hub->unlockingObject->activeSelf(), std::string(c.unlocking) != "");
        EXPECT_EQ(e.hub->unlockingText->text, c.unlocking);
        const LevelUpSettings& row = e.progress->levelUpSettingsList[size_t(c.level)];
        // The match is exact at level 9 as well, so the 20% in cash which that row brings is not
        // added to its own reward.
        EXPECT_EQ(e.progress->coinsCollected, coins + row.coinsRewarded);
    }
    // A table of the scene's own decides: its texts, pay and unlocks.
    fw::TestWorld world;
    Economy e = BuildEconomy(world);
    LevelUpSettings row;
    row.coinsRewarded = 7;
    row.unlockingText = "TEST WASH";
    row.unlocks = {{"CarWash", true}};
    row.energyBonusPercent = 5;
    // A row's index is its level, so an empty row has to hold place 0 for this one to be level 1.
    e.progress->levelUpSettingsList = {LevelUpSettings{}, row};
    const int coins = e.progress->coinsCollected;
    e.progress->CheckLevelReward(1, true);
    EXPECT_EQ(e.progress->coinsCollected, coins + 7);
    EXPECT_EQ(e.hub->unlockingText->text, "TEST WASH");
    // The row names the job by text, "CarWash", and the unlock has to reach the list entry with
    // the matching TaskType.
    EXPECT_TRUE(e.quests->FindTaskList(TaskType::CarWash)->isTaskUnlocked);
    EXPECT_EQ(e.progress->energyRewardBonusPercentage, 5);
    e.progress->CheckLevelReward(2, true);  // past this table: nothing
    EXPECT_EQ(e.progress->coinsCollected, coins + 7);
}
