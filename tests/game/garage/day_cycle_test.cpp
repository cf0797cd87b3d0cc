// The working day and the garage's open/closed state: the countdown in game time, the end of the day, the
// sign, the closed-too-long reminder, the mission start every turn schedules, and how the workshop shows them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/quests_manager.h"
#include "game/scenes/workshop_scene.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

using namespace ferrowind;

namespace {

// Gathers the parts of a hand-built garage that the tests drive and read: the day handler for the
// clock, the status handler for the sign's text, colour and reminder, and the mission manager for
// the start that each turn schedules. The sign's interactable flag links them, since it is off
// while the day runs and on once the day has ended. The pointers refer to objects in the test's
// world and own nothing, so a Garage must not be used after its world is gone.
struct Garage {
    GameManager* hub = nullptr;
    DayNightCycleHandler* day = nullptr;
    ShopStatusHandler* status = nullptr;
    QuestsManager* quests = nullptr;
    InteractableData* sign = nullptr;

    // What the player's turn of the sign does, when the sign can be used.
    bool Turn() {
        // While the flag is off neither call below is made, and false tells the test that the turn
        // was refused. StartDay also runs on the closing turn, and the day must still count once.
        if (!sign->canBeInteractedWith) return false;
        day->StartDay();
        status->ToggleGarageStatus();
        return true;
    }
    const std::string& Clock() const { return day->timerText->text; }
    const std::string& SignText() const { return status->closeSignText->text; }
    fw::Color SignColour() const { return status->closeSignText->color; }
};

// Panels start hidden, so one found active later was shown by the garage code and not by the
// setup.
fw::Object* Panel(fw::Object& parent, const char* name) {
    fw::Object* o = fw::UiFactory::CreateObject(parent, name);
    o->SetActive(false);
    return o;
}

// Ends with a step that runs the managers, so any stored setting a test depends on has to be
// written before this call. The fields are wired between BeginBuild and EndBuild, ahead of that
// first step. The default of 10 minutes puts 10:00 on the clock, and 1 gives a day of 60 seconds.
Garage Build(fw::TestWorld& world, int dayMinutes = 10) {
    Garage g;
    fw::Engine& e = world.engine();
    e.BeginBuild();
    fw::Object& c = fw::UiFactory::CreateCanvas("Canvas")->object();
    g.hub = e.CreateObject("GameManager")->AddComponent<GameManager>();
    g.hub->endOfDayPanel = Panel(c, "EndOfDay");
    fw::Object* managers = e.CreateObject("Managers");
    g.day = managers->AddComponent<DayNightCycleHandler>();
    g.day->timeUntilDayEndMinutes = dayMinutes;
    g.day->timerText = fw::UiFactory::CreateLabel(c, "Timer", "");
    g.day->dayNumberText = fw::UiFactory::CreateLabel(c, "Day", "");
    g.day->closeShopPanel = Panel(c, "CloseShop");
    g.status = managers->AddComponent<ShopStatusHandler>();
    g.sign = e.CreateObject("Close Sign")->AddComponent<InteractableData>();
    g.sign->interactableType = InteractableType::CloseSign;
    g.status->relatedInteractable = g.sign;
    g.status->closeSignText = fw::UiFactory::CreateLabel(c, "SignText", "Close");
    g.status->openShopPanelObject = Panel(c, "OpenShop");
    g.quests = managers->AddComponent<QuestsManager>();
    managers->AddComponent<GameOpeningHandler>();
    e.EndBuild();
    world.Step();
    return g;
}

// Gives the text the clock should show: 501 seconds is 501 / 60 = 8 and 501 % 60 = 21, so "08:21".
std::string Mmss(int seconds) {
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Counts captured lines equal to the whole text; a line that merely contains it is not counted.
int LogCount(const std::string& text) {
    int n = 0;
    for (const fw::LogLine& l : fw::Log::Captured()) n += l.text == text;
    return n;
}

// Red is the closed sign while the day is still to be worked; green is the open sign, and also the
// closed one after the day's end.
const fw::Color kRed{1, 0, 0, 1};
const fw::Color kGreen{0, 1, 0, 1};

}  // namespace

TEST(DayCycle, ADayCountsDownEveryGameSecondFromTenMinutesAndPausesWithTheGame) {
    fw::TestWorld::Options options;
    // At 0.05 s a frame, 20 frames make one game second, so the limit of 20 * 700 frames below
    // allows 700 s for a day of 600 s.
    options.frameDelta = 0.05f;
    fw::TestWorld world(options);
    Garage g = Build(world);
    EXPECT_EQ(g.day->dayNumberText->text, "1");
    EXPECT_EQ(g.Clock(), "10:00");
    world.StepSeconds(3);
    EXPECT_EQ(g.Clock(), "10:00") << "the clock waits for the garage to open";

    ASSERT_TRUE(g.Turn());
    double opened = fw::Time::TimeSinceStart();
    std::vector<std::string> shown{g.Clock()};
    bool paused = false;
    // The condition also records: it looks at the clock after each frame and keeps every change of
    // text, so a skipped second leaves a gap in the list.
    ASSERT_TRUE(world.StepUntil(20 * 700, [&] {
        if (g.Clock() != shown.back()) shown.push_back(g.Clock());
        // The list starts at 10:00, so its 100th entry is 600 - 99 = 501 seconds, or 08:21, well
        // inside the day.
        if (!paused && shown.size() == 100) {
            // A long pause in the middle of the day changes nothing.
            paused = true;
            fw::Time::SetTimeScale(0);
            world.StepRealSeconds(30);
            EXPECT_EQ(g.Clock(), shown.back());
            fw::Time::SetTimeScale(1);
        }
        return g.day->closeShopPanel->activeSelf();
    }));
    // The 30 real seconds of pause must not appear here, and the tolerance of 0.06 s is just over
    // one 0.05 s frame.
    EXPECT_NEAR(fw::Time::TimeSinceStart() - opened, 600.0, 0.06);
    // From 600 down to 0 with both ends included makes 601 different texts.
    ASSERT_EQ(shown.size(), 601u);
    for (int i = 0; i <= 600; ++i)
        if (shown[size_t(i)] != Mmss(600 - i)) {
            // Stops at the first mismatch, because one skipped second shifts every later entry and
            // would repeat the same failure.
            ADD_FAILURE() << "display " << i << " was " << shown[size_t(i)];
            break;
        }
    EXPECT_FALSE(g.day->stillTimeRemaining);
    EXPECT_EQ(LogCount("Day Ended!"), 1);
    EXPECT_TRUE(g.sign->canBeInteractedWith) << "the sign can close the garage now";
    EXPECT_EQ(fw::Prefs::Current().GetInt("DayNumber"), 0) << "counted only when the garage closes";
}

TEST(DayCycle, TheSignOpensForTheWholeDayThenClosesItAndTheDayCountsOnce) {
    fw::TestWorld world;
    Garage g = Build(world, 1);
    ASSERT_TRUE(g.Turn());
    EXPECT_EQ(g.status->garageStatus, ShopStatusHandler::GarageStatus::Open);
    EXPECT_EQ(g.SignText(), "Open");
    EXPECT_EQ(g.SignColour(), kGreen);

    // This leaves about 20 of the day's 60 seconds, so the sign is still shut against a turn.
    world.StepSeconds(40);
    EXPECT_FALSE(g.Turn()) << "no closing in the middle of the day";
    EXPECT_EQ(g.status->garageStatus, ShopStatusHandler::GarageStatus::Open);

    ASSERT_TRUE(world.StepUntil(60 * 25, [&] { return g.sign->canBeInteractedWith; }));
    EXPECT_EQ(g.Clock(), "00:00");
    EXPECT_TRUE(g.day->closeShopPanel->activeSelf());
    // The second turn that goes through closes the garage: it shows the end-of-day panel and
    // raises the stored day number from 0 to 1.
    ASSERT_TRUE(g.Turn());
    EXPECT_TRUE(g.hub->endOfDayPanel->activeSelf());
    EXPECT_EQ(fw::Prefs::Current().GetInt("DayNumber"), 1);
    EXPECT_EQ(g.status->garageStatus, ShopStatusHandler::GarageStatus::Close);
    EXPECT_EQ(g.SignText(), "Close");
    EXPECT_EQ(g.SignColour(), kGreen) << "closed after the day's end shows green";
    EXPECT_FALSE(g.sign->canBeInteractedWith);
    EXPECT_FALSE(g.status->startChecking) << "no reminder once the day is over";

    // Well past the 7 seconds after which a closed garage brings up the reminder, so a check still
    // running would show the panel.
    world.StepSeconds(20);
    EXPECT_FALSE(g.Turn());
    EXPECT_EQ(fw::Prefs::Current().GetInt("DayNumber"), 1);
    EXPECT_FALSE(g.status->openShopPanelObject->activeSelf());
}

TEST(ShopStatus, TheReminderComesSevenSecondsIntoEachClosedPeriodOnce) {
    const std::string line = "Garage has been closed for 7 seconds.";
    {
        // The inner block ends this world before the second one below is made.
        fw::TestWorld world;
        fw::Prefs::Current().SetInt("PlayedOpening", 1);
        Garage g = Build(world);
        fw::Object* reminder = g.status->openShopPanelObject.Get();
        g.status->SetChecking();
        // 6.9 s and then 0.2 s more bracket the 7-second mark, so a reminder that comes early
        // fails the first check and one that comes late fails the second.
        world.StepSeconds(6.9f);
        EXPECT_FALSE(reminder->activeSelf());
        world.StepSeconds(0.2f);
        EXPECT_TRUE(reminder->activeSelf());
        EXPECT_EQ(LogCount(line), 1);
        reminder->SetActive(false);  // the player closes it
        // The period is still the same closed one, so the reminder must not return however long it
        // lasts.
        world.StepSeconds(20);
        EXPECT_FALSE(reminder->activeSelf());

        g.status->ToggleGarageStatus();  // open
        world.StepSeconds(10);
        EXPECT_EQ(LogCount(line), 1);
        // Closing again begins a new period with its count back at zero: the second line is due 7
        // s from here, whatever the earlier period had reached.
        g.status->ToggleGarageStatus();  // closed again while the day goes on
        EXPECT_EQ(g.SignColour(), kRed);
        world.StepSeconds(6.9f);
        EXPECT_EQ(LogCount(line), 1);
        world.StepSeconds(0.2f);
        EXPECT_EQ(LogCount(line), 2);
        EXPECT_TRUE(reminder->activeSelf());
        g.status->ToggleGarageStatus();
        EXPECT_FALSE(reminder->activeSelf()) << "opening hides it";
    }
    // During the opening sequence the garage is not nagged about.
    fw::TestWorld world;
    // PlayedOpening is not set in this world, which is what keeps the reminder away. The expected
    // count of 0 also relies on the log lines of the first world not carrying over.
    Garage g = Build(world);
    g.status->SetChecking();
    world.StepSeconds(10);
    EXPECT_EQ(LogCount(line), 0);
}

TEST(ShopStatus, EveryTurnOfTheSignStartsAMissionFiveSecondsLater) {
    fw::TestWorld world;
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    fw::Prefs::Current().SetInt("PlayedCricket", 1);
    Garage g = Build(world);
    // After the day's end the start is refused, which shows in the mission manager's log.
    g.day->EndDay();
    const std::string refused = "DAY TIME ENDED! NO MORE MISSIONS";
    // The status is toggled directly because two turns a second apart are wanted, whatever the
    // sign's flag allows. The starts fall due at 5 s and 6 s, so the checks at 4.9, 5.1 and 6.1 s
    // expect 0, 1 and 2 refusals.
    g.status->ToggleGarageStatus();
    world.StepSeconds(1);
    g.status->ToggleGarageStatus();
    EXPECT_TRUE(g.quests->IsInvoking(&QuestsManager::StartRandomMission));
    world.StepSeconds(3.9f);
    EXPECT_EQ(LogCount(refused), 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(LogCount(refused), 1);
    EXPECT_TRUE(g.quests->IsInvoking(&QuestsManager::StartRandomMission)) << "the second turn's start waits";
    world.StepSeconds(1);
    EXPECT_EQ(LogCount(refused), 2);
    // Both starts have run and neither has scheduled another.
    EXPECT_FALSE(g.quests->IsInvoking(&QuestsManager::StartRandomMission));
}

TEST(DayCycle, TheWorkshopShowsTheSignTheClockAndHoldToActOilControls) {
    fw::TestWorld world;
    // Stored before the scene loads, so that the workshop starts with the welcome screen already
    // seen.
    fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    GameManager& hub = *GameManager::instance.Get();
    DayNightCycleHandler& day = *DayNightCycleHandler::instance.Get();
    ShopStatusHandler& status = *ShopStatusHandler::instance.Get();

    ASSERT_TRUE(status.closeSignText);
    EXPECT_EQ(status.closeSignText->text, "Close");
    EXPECT_EQ(status.closeSignText->color, kRed);
    // The status handler and the hub must hold the same sign, or one would switch a flag that the
    // other does not read.
    EXPECT_EQ(status.relatedInteractable.Get(), hub.closeSignInteractable.Get());
    ASSERT_TRUE(day.timerText && day.dayNumberText);
    EXPECT_EQ(day.timerText->text, "10:00");
    EXPECT_EQ(day.dayNumberText->text, "1");
    ASSERT_TRUE(day.closeShopPanel && status.openShopPanelObject);
    EXPECT_FALSE(day.closeShopPanel->activeSelf());
    EXPECT_FALSE(hub.storeUrl.empty());

    // The pause button pauses; the pause card's button resumes.
    SetShown(hub.mainMenuPanel, false);
    SetShown(hub.gameplayPanel, true);
    world.Step();
    ASSERT_TRUE(world.ClickButton("Pause Button")) << fw::Ui::LastFailure();
    EXPECT_EQ(fw::Time::TimeScale(), 0);
    ASSERT_TRUE(world.ClickButton("Close Button")) << fw::Ui::LastFailure();
    EXPECT_EQ(fw::Time::TimeScale(), 1);
    EXPECT_FALSE(hub.pausePanel->activeSelf());

    // Holding the siphon button drains a step a frame until the bar is full; then the gas can refills it.
    SetShown(hub.siphoningPanel, true);
    world.Step();
    fw::Image& bar = *hub.toolFillImage.Get();
    // Presses the centre of a button and keeps it down until the condition holds or the frames run
    // out. The release comes in both cases, so a failed hold does not leave the pointer down, and
    // the extra step lets the release take effect before the next check.
    auto hold = [&](fw::Button& b, int maxFrames, const std::function<bool()>& done) {
        fw::Vec2 at = fw::RectTransform::Of(b.object()).ScreenRect().Center();
        fw::Ui::PressAt(at);
        bool ok = world.StepUntil(maxFrames, done);
        fw::Ui::ReleaseAt(at);
        world.Step();
        return ok;
    };
    ASSERT_TRUE(hold(*hub.changeToSiphoningButton.Get(), 30 + 220, [&] { return bar.fillAmount >= 1; }));
    // The switch has to come before the second hold, since it passes the work to the gas can
    // button; the reset clears the bar that the siphoning has just filled.
    hub.ChangeButtonToGasCan();
    hub.ResetToolFill();
    world.Step();
    EXPECT_FALSE(hub.changeToSiphoningButton->interactable);
    // This hold waits for the panel to close, not for a full bar, so the check after it shows that
    // the bar was full when the panel went.
    ASSERT_TRUE(hold(*hub.changeToGasCanButton.Get(), 30 + 1020, [&] { return !hub.siphoningPanel->activeSelf(); }));
    EXPECT_EQ(bar.fillAmount, 1.0f);
}

TEST(ShopStatus, TheReminderDoesNotCountWhileTheGameIsPaused) {
    fw::TestWorld world;
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    Garage g = Build(world);
    fw::Object* reminder = g.status->openShopPanelObject.Get();
    g.status->SetChecking();
    world.StepSeconds(5);
    fw::Time::SetTimeScale(0);
    world.StepRealSeconds(30);
    EXPECT_FALSE(reminder->activeSelf()) << "paused seconds are not seconds closed";
    // The count itself is checked, not just the panel: it must still be 5 after the pause, so 1.9
    // s more gives 6.9 and another 0.2 s gives 7.1, past the mark.
    EXPECT_NEAR(g.status->timeSpentClosed, 5, 0.05f);
    fw::Time::SetTimeScale(1);
    world.StepSeconds(1.9f);
    EXPECT_FALSE(reminder->activeSelf());
    world.StepSeconds(0.2f);
    EXPECT_TRUE(reminder->activeSelf());
}

// The sign is one of the hub's tools, which every mission's end makes unusable; a customer served past the
// end of the day must not leave the garage impossible to close. During the day the sign stays shut.
TEST(DayCycle, AMissionEndingAfterTheDayLeavesTheSignUsable) {
    fw::TestWorld world;
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    fw::Prefs::Current().SetInt("PlayedCricket", 1);
    Garage g = Build(world, 1);
    ToolsData sign;
    sign.interactableType = InteractableType::CloseSign;
    sign.interactableObject = &g.sign->object();
    // Registering the sign as a tool puts it within reach of the mission end's clean-up; without
    // this entry the test would not touch the case it is for.
    g.hub->toolsDatabase.push_back(sign);
    ASSERT_TRUE(g.Turn());
    // The flag is set by hand, so that MoveToNextTask(true) ends a mission without a customer
    // being played through.
    g.quests->missionRunning = true;
    g.quests->MoveToNextTask(true);
    EXPECT_FALSE(g.sign->canBeInteractedWith) << "a mission ending mid-day does not open the sign";

    // From here the sign must be usable, and the second mission end below must not take that away.
    g.day->EndDay();
    ASSERT_TRUE(g.sign->canBeInteractedWith);
    g.quests->missionRunning = true;
    g.quests->MoveToNextTask(true);
    // Shows that the mission end really ran, so the usable sign is not just the result of nothing
    // having happened.
    EXPECT_FALSE(g.quests->missionRunning);
    ASSERT_TRUE(g.Turn()) << "the garage can still be closed";
    EXPECT_TRUE(g.hub->endOfDayPanel->activeSelf());
}
