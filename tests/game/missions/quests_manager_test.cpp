// The mission manager: which mission comes next, how it waits for the open garage, how it advances, skips
// and completes, and the decoy visits when nothing can be done.
#include "game/missions/quests_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <tuple>

#include "game/core/game_manager.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/jobs/job.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/missions/mission_content.h"
#include "game/missions/mission_records.h"
#include "game/missions/performing_quest_template.h"
#include "game/progress/player_progress_manager.h"
#include "game/vehicles/car_data_holder.h"
#include "platform/core/log.h"
#include "platform/storage/content_file.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "support/fixture_job.h"

using namespace ferrowind;
using fw::Prefs;

namespace {

// Counts the hooks a task receives.
class CountingTask : public PerformingQuestTemplate {
public:
    // Counted per task, so a test can tell a task that was started from one that was passed over:
    // a skipped task keeps inits at 0 while its neighbours reach 1.
    int inits = 0, finishes = 0;
    void OnMissionInit() override { ++inits; }
    void OnMissionFinish() override { ++finishes; }
};

// Members are built in declaration order and destroyed in reverse, so the jobs exist before the
// world does and outlive it. The tests that loop over two cases build a new Missions in each pass,
// so nothing carries over from the first case through the fixture's own members.
struct Missions {
    // Every kind of customer can be played here.
    ferrowind::testing::EveryKindJobs jobs;
    fw::TestWorld world;
    // These four point at components created through the world's engine. The fixture does not
    // delete them, so they are of use only as long as the world member lives.
    QuestsManager* quests = nullptr;
    ShopStatusHandler* shop = nullptr;
    DayNightCycleHandler* day = nullptr;
    GameManager* hub = nullptr;

    // Both preferences are set before the managers are added, so a test starts past the opening
    // and past the cricket condition. A test about either one sets its preference back to 0 in its
    // own body, before it asks for a mission.
    Missions() {
        Prefs::Current().SetInt("PlayedOpening", 1);
        Prefs::Current().SetInt("PlayedCricket", 1);
        fw::Engine& e = world.engine();
        hub = e.CreateObject("GameManager")->AddComponent<GameManager>();
        fw::Object* m = e.CreateObject("Managers");
        quests = m->AddComponent<QuestsManager>();
        shop = m->AddComponent<ShopStatusHandler>();
        day = m->AddComponent<DayNightCycleHandler>();
        m->AddComponent<GameOpeningHandler>();
        m->AddComponent<PlayerProgressManager>();
        // One frame runs before the test body, so the components are in place when the first
        // mission is asked for. The garage is still shut at this point; tests that need a running
        // task open it themselves.
        world.Step();
    }

    // Adds a mission kind with the given number of counting tasks and returns the manager's own
    // element, so rewards set through the reference reach the manager. Another push_back could
    // move the elements, so tests that keep the reference add their other entries first.
    TasksListData& Entry(TaskType kind, int tasks, bool unlocked = true) {
        TasksListData entry;
        entry.taskType = kind;
        entry.isTaskUnlocked = unlocked;
        for (int i = 0; i < tasks; ++i) {
            auto* t = world.engine().CreateObject(std::string(NameOf(kind)) + " " + std::to_string(i))
                          ->AddComponent<CountingTask>();
            t->missionHeading = "Task " + std::to_string(i);
            entry.tasksList.emplace_back(t);
        }
        // The local entry is emptied by this move, which is why the returned reference is taken
        // from the list and not from the local.
        quests->tasksList.push_back(std::move(entry));
        return quests->tasksList.back();
    }

    // The cast is unchecked and holds because Entry fills its lists with CountingTask alone. The
    // index is zero-based and has to be below the task count given to Entry.
    CountingTask* Task(TasksListData& e, int i) { return static_cast<CountingTask*>(e.tasksList[size_t(i)].Get()); }
    int Index() const { return quests->_currentTaskIndex; }
};

}  // namespace

// Two of the four kinds qualify, so an even draw gives each about 100 of the 200 missions. The
// limit of 60 lies more than five standard deviations below that (one is about 7), so chance alone
// will hardly fail the test, while a strongly lopsided draw will.
TEST(QuestsManager, OnlyUnlockedPlayableKindsAreChosenAndAllOfThemAre) {
    Missions m;
    m.Entry(TaskType::PunctureFix, 3);
    m.Entry(TaskType::ChangeEngineOil, 3);
    m.Entry(TaskType::StickerRemove, 3, false);  // locked
    m.Entry(TaskType::CarWash, 3);               // the wash bay is still shut
    std::map<TaskType, int> chosen;
    for (int i = 0; i < 200; ++i) {
        m.quests->StartRandomMission();
        ASSERT_TRUE(m.quests->missionRunning);
        ++chosen[m.quests->_currentTaskType];
        // Ends the drawn mission by hand. The garage is shut, so its start is still waiting in a
        // routine; clearing the flag and stopping the routines lets the next draw begin from idle.
        m.quests->missionRunning = false;
        m.quests->StopAllRoutines();
    }
    // The size is checked before the lookups below, because operator[] on a map inserts a missing
    // key and would raise the count by itself.
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_GT(chosen[TaskType::PunctureFix], 60);
    EXPECT_GT(chosen[TaskType::ChangeEngineOil], 60);
}

// A kind whose job the garage has not got is neither drawn nor pressed on the next customer, and alone it
// brings a decoy; once its job registers it is played like any other.
TEST(QuestsManager, AKindIsOfferedOnlyWhileAJobForItIsRegistered) {
    Missions m;
    // Takes the oil change job away for the first half of the test; Restore gives it back further
    // down, so both situations are seen on the same manager.
    auto without = std::make_unique<ferrowind::testing::WithoutJobs>(TaskType::ChangeEngineOil);
    m.Entry(TaskType::PunctureFix, 3);
    m.Entry(TaskType::ChangeEngineOil, 3, false);
    // The unlock still opens the entry although the job is missing. What is held back is the
    // forced pick, so the next customer is not tied to a kind that cannot be played.
    m.quests->UnlockTask(TaskType::ChangeEngineOil, false);
    EXPECT_TRUE(m.quests->FindTaskList(TaskType::ChangeEngineOil)->isTaskUnlocked);
    EXPECT_FALSE(m.quests->forcedNextMission.has_value());
    EXPECT_FALSE(m.quests->CanStartMission(TaskType::ChangeEngineOil));
    // The opening passes the same check although no entry was added for it: its tasks are kept in
    // openingQuest, apart from the list of kinds.
    EXPECT_TRUE(m.quests->CanStartMission(TaskType::OpeningMission));
    auto draw = [&](int times) {
        std::map<TaskType, int> chosen;
        for (int i = 0; i < times; ++i) {
            m.quests->StartRandomMission();
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and would
            // not compile in a lambda that returns a map.
            EXPECT_TRUE(m.quests->missionRunning);
            ++chosen[m.quests->_currentTaskType];
            m.quests->missionRunning = false;
            m.quests->StopAllRoutines();
        }
        return chosen;
    };
    // Comparing the whole map proves more than a count would: a single oil change among the 60
    // draws would add a second key and fail the test.
    EXPECT_EQ(draw(60), (std::map<TaskType, int>{{TaskType::PunctureFix, 60}}));

    // Alone, it brings a decoy that pays nothing.
    m.quests->FindTaskList(TaskType::PunctureFix)->isTaskUnlocked = false;
    // Now puncture has a job but is locked, and oil change is unlocked but has no job, so no kind
    // meets both conditions and the decoy is the fallback.
    m.quests->StartRandomMission();
    EXPECT_TRUE(fw::Log::Contains("No valid missions available. Spawning decoy.", fw::LogLevel::Warning));
    EXPECT_FALSE(m.quests->RewardsAllowed());
    m.quests->missionRunning = false;

    without->Restore();
    m.quests->FindTaskList(TaskType::PunctureFix)->isTaskUnlocked = true;
    std::map<TaskType, int> chosen = draw(200);
    EXPECT_GT(chosen[TaskType::ChangeEngineOil], 60);
    EXPECT_GT(chosen[TaskType::PunctureFix], 60);
}

TEST(QuestsManager, AMissionWaitsForTheOpenGarageThenStartsItsFirstTask) {
    Missions m;
    TasksListData& e = m.Entry(TaskType::ChangeEngineOil, 3);
    m.quests->StartRandomMission();
    m.world.Step(10);
    EXPECT_TRUE(m.quests->missionRunning);
    // The running flag is raised when the mission is chosen, but the active quest stays null while
    // the garage is shut. Code that needs a task has to look at the quest, not at the flag.
    EXPECT_EQ(m.quests->_activeQuest.Get(), nullptr);
    EXPECT_EQ(m.Task(e, 0)->inits, 0);
    m.shop->garageStatus = ShopStatusHandler::GarageStatus::Open;
    m.world.Step(2);
    EXPECT_EQ(m.quests->_activeQuest.Get(), m.Task(e, 0));
    EXPECT_EQ(m.Task(e, 0)->inits, 1);
    EXPECT_TRUE(fw::Log::Contains("SPAWNING CAR FROM STARTMISSION"));
}

TEST(QuestsManager, WithOnlyTheLockedWashUnlockedADecoyComesAndNothingIsPaid) {
    Missions m;
    m.Entry(TaskType::CarWash, 4);
    // The balance is remembered so that the check below is on the difference and does not depend
    // on the coins a player starts with.
    int coins = PlayerProgressManager::instance->coinsCollected;
    m.quests->StartRandomMission();
    EXPECT_TRUE(fw::Log::Contains("No valid missions available. Spawning decoy.", fw::LogLevel::Warning));
    EXPECT_TRUE(m.quests->missionRunning);
    // A decoy counts as a running mission, so this is what tells it from a real one when it
    // completes.
    EXPECT_FALSE(m.quests->RewardsAllowed());
    EXPECT_EQ(m.quests->_currentTaskType, TaskType::CarWash);
    // The decoy's arrival advances with no list: the unpaid completion.
    m.hub->carObject = m.world.engine().CreateObject("Decoy Car");
    m.quests->MoveToNextTask(true);
    EXPECT_FALSE(m.quests->missionRunning);
    EXPECT_EQ(PlayerProgressManager::instance->coinsCollected, coins);
    EXPECT_EQ(Prefs::Current().GetInt("PlayedMissions", 0), 0);
    EXPECT_EQ(m.quests->GetTaskType(), TaskType::CarWash);  // no entry yet: the kind being played
}

TEST(QuestsManager, AfterTheFirstDayNothingStartsUntilCricketHasBeenPlayed) {
    Missions m;
    m.Entry(TaskType::PunctureFix, 3);
    Prefs::Current().SetInt("PlayedCricket", 0);
    Prefs::Current().SetInt("DayNumber", 1);
    // Emptied so that the check for "No unlocked" sees only what the next call logs. Its absence
    // shows that the refusal comes from the cricket condition and not from a search that found no
    // kind.
    fw::Log::ClearCaptured();
    m.quests->StartRandomMission();
    EXPECT_FALSE(m.quests->missionRunning);
    EXPECT_FALSE(fw::Log::Contains("No unlocked"));
    // Nothing but this preference changes between the two calls, and the day number stays at 1, so
    // the mission that now starts shows which condition held it back.
    Prefs::Current().SetInt("PlayedCricket", 1);
    m.quests->StartRandomMission();
    EXPECT_TRUE(m.quests->missionRunning);
    // And once the working day is over, nothing new starts.
    m.quests->missionRunning = false;
    // The running flag was cleared first, so a mission still in progress cannot be the reason for
    // the refusal; the log line confirms that the end of the day is.
    m.day->stillTimeRemaining = false;
    m.quests->StartRandomMission();
    EXPECT_FALSE(m.quests->missionRunning);
    EXPECT_TRUE(fw::Log::Contains("DAY TIME ENDED! NO MORE MISSIONS"));
}

TEST(QuestsManager, APunctureMissionSkipsItsThirdTaskWhenTheVehicleIsThere) {
    for (bool vehicle : {true, false}) {
        SCOPED_TRACE(vehicle ? "vehicle present" : "no vehicle");
        Missions m;
        TasksListData& e = m.Entry(TaskType::PunctureFix, 5);
        m.shop->garageStatus = ShopStatusHandler::GarageStatus::Open;
        m.quests->StartRandomMission();
        m.world.Step(2);
        ASSERT_EQ(m.Index(), 0);
        if (vehicle) m.hub->carObject = m.world.engine().CreateObject("Car");
        m.quests->MoveToNextTask(true);
        m.quests->MoveToNextTask(true);
        // The index starts at 0 and the first advance makes it 1. The second would make it 2, but
        // with a vehicle present it goes on to 3, and task 2 never gets its init hook.
        EXPECT_EQ(m.Index(), vehicle ? 3 : 2);
        EXPECT_EQ(m.Task(e, 2)->inits, vehicle ? 0 : 1);
    }
}

TEST(QuestsManager, ANewlyUnlockedKindIsPlayedNextButNotWhenUnlockedDuringAMission) {
    Missions m;
    m.Entry(TaskType::PunctureFix, 3);
    m.Entry(TaskType::ChangeEngineOil, 3, false);
    m.quests->UnlockTask(TaskType::ChangeEngineOil, false);
    ASSERT_TRUE(m.quests->forcedNextMission.has_value());
    for (int i = 0; i < 5; ++i) {  // the forced kind wins whatever is drawn, once
        m.quests->StartRandomMission();
        if (i == 0) {
            EXPECT_EQ(m.quests->_currentTaskType, TaskType::ChangeEngineOil);
            EXPECT_TRUE(fw::Log::Contains("Starting newly unlocked mission immediately: ChangeEngineOil"));
        }
        m.quests->missionRunning = false;
        m.quests->StopAllRoutines();
    }
    // The forced kind is used up by the first draw. The four later ones choose freely, so their
    // kinds are not checked.
    EXPECT_FALSE(m.quests->forcedNextMission.has_value());
    m.Entry(TaskType::StickerRemove, 3, false);
    m.quests->StartRandomMission();
    // The mission started just above is still running, so the unlock widens the entry to all
    // vehicles but leaves no forced pick behind.
    m.quests->UnlockTask(TaskType::StickerRemove, true);  // a level-up while the mission pays
    EXPECT_FALSE(m.quests->forcedNextMission.has_value());
    EXPECT_EQ(m.quests->FindTaskList(TaskType::StickerRemove)->unlockedForVehicles, SpawnSettings::All);
}

TEST(QuestsManager, TheOpeningStartsAtItsSavedStepWithoutWaitingOrAVehicle) {
    Missions m;
    Prefs::Current().SetInt("PlayedOpening", 0);
    Prefs::Current().SetInt("ActiveOpeningStep", 4);
    for (int i = 0; i < 8; ++i) {
        auto* t = m.world.engine().CreateObject("Opening " + std::to_string(i))->AddComponent<CountingTask>();
        m.quests->openingQuest.tasksList.emplace_back(t);
    }
    m.quests->StartRandomMission();
    m.world.Step(2);  // the garage is still closed
    // The index is taken from the saved step, so the opening needs at least five tasks here; it
    // has eight.
    EXPECT_EQ(m.Index(), 4);
    EXPECT_EQ(m.quests->_activeQuest.Get(), m.quests->openingQuest.tasksList[4].Get());
    EXPECT_EQ(m.hub->carObject.Get(), nullptr);
    // Finishing it stores the opening as played even with nobody to pay.
    for (int i = 0; i < 4; ++i) m.quests->MoveToNextTask(false);
    // From step 4, three advances reach tasks 5, 6 and 7, and the fourth runs past the last of the
    // eight and completes the opening.
    EXPECT_FALSE(m.quests->missionRunning);
    EXPECT_EQ(Prefs::Current().GetInt("PlayedOpening", 0), 1);
}

TEST(QuestsManager, SkippingFinishesTheRemainingTasksOnePerFrameAndCompletesOnce) {
    Missions m;
    TasksListData& e = m.Entry(TaskType::ChangeEngineOil, 8);
    m.shop->garageStatus = ShopStatusHandler::GarageStatus::Open;
    m.quests->StartRandomMission();
    m.world.Step(2);
    for (int i = 0; i < 3; ++i) m.quests->MoveToNextTask(true);
    ASSERT_EQ(m.Index(), 3);
    fw::Log::ClearCaptured();
    // The call does not complete the mission itself: the remaining tasks, here 3 to 7, are worked
    // off over the following frames, so the world has to be stepped before the result can be read.
    m.quests->SkipStep(-1);
    int frames = 0;
    // The limit of 20 frames turns a skip that never completes into a failed check instead of an
    // endless loop.
    while (m.quests->missionRunning && frames < 20) {
        m.world.Step();
        ++frames;
    }
    EXPECT_FALSE(m.quests->missionRunning);
    EXPECT_GE(frames, 4);  // tasks 4 to 7 started one frame apart
    // Exactly one finish each: 0 would mean that the skip jumped over a task, 2 that a task was
    // closed both by the skip and by the advance.
    for (int i = 3; i < 8; ++i) EXPECT_EQ(m.Task(e, i)->finishes, 1) << "task " << i;
    int completions = 0;
    for (const auto& line : fw::Log::Captured()) completions += line.text == "All Sub Missions Done";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(m.quests->GetSkipCost(), 0);
}

// A paid completion pays the vehicle's kind, counts the mission and marks the kind as played; a skip from
// the middle of a mission pays it exactly once.
TEST(QuestsManager, ACompletedMissionPaysForTheVehicleKindAndASkipPaysOnce) {
    for (bool bike : {true, false}) {
        SCOPED_TRACE(bike ? "bike" : "car");
        Missions m;
        TasksListData& e = m.Entry(TaskType::ChangeEngineOil, 8);
        e.coinsRewardedCar = 160;
        e.experienceRewardedCar = 55;
        e.coinsRewardedBike = 110;
        e.experienceRewardedBike = 40;
        fw::Object* vehicle = m.world.engine().CreateObject(bike ? "Scooter" : "Saloon");
        // This flag decides which pair of rewards is paid. The two pairs share no number, so a
        // mix-up of car and bike or of coins and experience shows in the checks.
        vehicle->AddComponent<CarDataHolder>()->isBike = bike;
        m.world.Step();
        m.shop->garageStatus = ShopStatusHandler::GarageStatus::Open;
        m.quests->StartRandomMission();
        m.world.Step(2);
        // The vehicle is handed over once the first task runs and before the skip, since the
        // payment depends on the vehicle present at completion.
        m.hub->carObject = vehicle;
        for (int i = 0; i < 3; ++i) m.quests->MoveToNextTask(true);
        ASSERT_EQ(m.Index(), 3);
        EXPECT_EQ(m.quests->GetActiveRewards().x, bike ? 110.0f : 160.0f);
        PlayerProgressManager& p = *PlayerProgressManager::instance;
        int coins = p.coinsCollected;
        m.quests->SkipStep(-1);
        ASSERT_TRUE(m.world.StepUntil(30, [&] { return !m.quests->missionRunning; }));
        // Five more frames after the completion give a second payment time to appear before the
        // totals are read.
        m.world.Step(5);
        EXPECT_EQ(p.coinsCollected - coins, bike ? 110 : 160);
        // Compared as a total and not as a difference, so it relies on a fresh player starting
        // without experience.
        EXPECT_EQ(p.experiencePoints, bike ? 40 : 55);
        EXPECT_EQ(Prefs::Current().GetInt("PlayedMissions", 0), 1);
        EXPECT_EQ(Prefs::Current().GetInt("ChangeEngineOil_played", 0), 1);
        EXPECT_FALSE(m.quests->CheckTaskTutorial());
    }
}

TEST(QuestsManager, AKindUnlockedASecondTimeIsNotForcedAgain) {
    Missions m;
    m.Entry(TaskType::PunctureFix, 3);
    m.Entry(TaskType::ChangeEngineOil, 3, false);
    m.quests->UnlockTask(TaskType::ChangeEngineOil, false);  // for bikes (level 2)
    // An empty optional never equals a plain value, so this one check covers both that a kind is
    // forced and that it is the right one.
    ASSERT_EQ(m.quests->forcedNextMission, TaskType::ChangeEngineOil);
    m.quests->StartRandomMission();
    EXPECT_EQ(m.quests->_currentTaskType, TaskType::ChangeEngineOil);
    m.quests->missionRunning = false;
    m.quests->StopAllRoutines();
    ASSERT_FALSE(m.quests->forcedNextMission.has_value());

    // The same kind opened for cars too (level 3), between missions: it widens, but is not forced again.
    m.quests->UnlockTask(TaskType::ChangeEngineOil, true);
    EXPECT_FALSE(m.quests->forcedNextMission.has_value());
    EXPECT_EQ(m.quests->FindTaskList(TaskType::ChangeEngineOil)->unlockedForVehicles, SpawnSettings::All);
    // Nor does a restart's re-application of every level reached force anything.
    m.quests->UnlockTask(TaskType::PunctureFix, true);
    EXPECT_FALSE(m.quests->forcedNextMission.has_value());
}

// What play changes (a kind opened, a doubled reward) lives in the manager's entries: the records stay as
// read, and entries built from them again start from the content.
TEST(QuestsManager, EntriesStartFromTheRecordsAndPlayNeverChangesThem) {
    Missions m;
    // The text goes through the same check as mission content, so a mistake in it stops the test
    // at the assertion below with the reader's own error message.
    auto read = fw::CheckContent<MissionsFile>(R"({"missions": [{"kind": "ChangeEngineOil", "vehicles": "OnlyBikes",
        "car": {"coins": 160, "experience": 55}, "bike": {"coins": 110, "experience": 40},
        "tasks": [{"template": "Fetch", "fetch": "SiphoningKit", "heading": "Take a kit", "skipCost": 7},
                  {"template": "Apply", "required": "SiphoningKit", "target": "Vehicle", "checkDrop": true}]}],
        "opening": {"tasks": [{"template": "Performing", "navigate": "AreaUnlock"}]}})", CheckMissions);
    ASSERT_TRUE(read.ok()) << read.error();
    // One const set of records feeds both managers, so any difference between the two loads has to
    // come from what was done to the entries in between.
    const MissionsFile content = read.value();
    LoadMissionContent(*m.quests, content, *m.world.engine().CreateObject("Missions"));
    TasksListData* oil = m.quests->FindTaskList(TaskType::ChangeEngineOil);
    ASSERT_NE(oil, nullptr);
    // The record says nothing about being unlocked, and a loaded kind starts locked; the vehicles
    // field limits who it is for once it opens.
    EXPECT_FALSE(oil->isTaskUnlocked);
    EXPECT_EQ(oil->unlockedForVehicles, SpawnSettings::OnlyBikes);
    ASSERT_EQ(oil->tasksList.size(), 2u);
    EXPECT_EQ(oil->tasksList[0]->missionHeading, "Take a kit");
    EXPECT_EQ(oil->tasksList[0]->skipCost, 7);
    EXPECT_TRUE(oil->tasksList[1]->shouldCheckDrop);
    EXPECT_EQ(m.quests->openingQuest.taskType, TaskType::OpeningMission);
    EXPECT_EQ(m.quests->openingQuest.tasksList.size(), 1u);

    m.quests->UnlockTask(TaskType::ChangeEngineOil, true);
    m.quests->DoubleTheReward(TaskType::ChangeEngineOil);
    EXPECT_TRUE(oil->isTaskUnlocked);
    // Doubled from the content: 160 coins for a car become 320, and 40 experience for a bike
    // become 80. One value from each pair shows that the doubling covers both vehicles.
    EXPECT_EQ(std::tuple(oil->coinsRewardedCar, oil->experienceRewardedBike), std::tuple(320, 80));

    // The next workshop build, from the same records.
    QuestsManager* again = m.world.engine().CreateObject("Managers Again")->AddComponent<QuestsManager>();
    LoadMissionContent(*again, content, *m.world.engine().CreateObject("Missions Again"));
    const TasksListData* fresh = again->FindTaskList(TaskType::ChangeEngineOil);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isTaskUnlocked);
    EXPECT_EQ(fresh->unlockedForVehicles, SpawnSettings::OnlyBikes);
    // All four rewards are back at the content's numbers. Had the doubling reached the records,
    // the first would read 320 here and the last 80.
    EXPECT_EQ(std::tuple(fresh->coinsRewardedCar, fresh->experienceRewardedCar, fresh->coinsRewardedBike,
                         fresh->experienceRewardedBike),
              std::tuple(160, 55, 110, 40));
}
