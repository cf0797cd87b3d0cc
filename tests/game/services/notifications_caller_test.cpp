// The reminders: five at every pause, focus loss and quit, replacing the whole set, timed from the last of
// them; coming back cancels nothing; the data reset stops the ones handed to the desktop.
#include "game/services/notifications_caller.h"

#include <gtest/gtest.h>

#include "game/core/app_reset_utility.h"
#include "game/core/stored_keys.h"
#include "platform/core/time.h"
#include "platform/services/local_notifications.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "support/recording_runner.h"

using namespace ferrowind;
using fw::LocalNotifications;

namespace {

// Steps one frame after adding the component so its start-up has run before a test sends a pause,
// focus loss or quit.
NotificationsCaller& AddCaller(fw::TestWorld& world) {
    auto* caller = world.engine().CreateObject("Notifications Caller")->AddComponent<NotificationsCaller>();
    world.Step();
    return *caller;
}

}  // namespace

TEST(NotificationsCaller, TwoPausesSecondsApartLeaveFiveRemindersTimedFromTheSecond) {
    fw::TestWorld world;
    NotificationsCaller& caller = AddCaller(world);
    EXPECT_TRUE(caller.initialized);
    world.engine().SetApplicationPaused(true);
    // The gap tells the two sets apart: had the first pause's times been kept, the first reminder
    // would be 56 seconds after the second pause, not 60.
    world.StepRealSeconds(4);
    // Read with no step before the second pause, so the differences below can be compared exactly.
    int64_t second = fw::Clock::NowUnix();
    world.engine().SetApplicationPaused(true);

    auto pending = LocalNotifications::PendingIn(world.dataFolder());
    // Five, not ten: the second pause replaces the first set instead of adding to it.
    ASSERT_EQ(pending.size(), 5u);
    const std::pair<int64_t, const char*> expected[] = {
        {60, "Welcome Back!"}, {3600, "Car Ready Soon!"}, {86400, "Repairs Complete!"},
        {7 * 86400, "Garage Needs You!"}, {30 * 86400, "Time to Reopen!"}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pending[i].fireAt - second, expected[i].first);
        EXPECT_EQ(pending[i].title, expected[i].second);
        EXPECT_EQ(pending[i].text, kReminders[i].text);
        EXPECT_EQ(pending[i].smallIcon, "");
        EXPECT_EQ(pending[i].largeIcon, "");
        EXPECT_EQ(pending[i].customData, "");
    }
    // The loop compares texts with the reminder table itself, so a changed wording would pass
    // there; this pins one text literally.
    EXPECT_EQ(pending[2].text, "Collect your earnings and fix more cars 💰");
}

TEST(NotificationsCaller, ComingBackWithinAMinuteKeepsTheFirstReminderUntilTheNextLeave) {
    fw::TestWorld world;
    AddCaller(world);
    world.engine().SetApplicationPaused(true);
    world.StepRealSeconds(20);
    world.engine().SetApplicationPaused(false);
    world.engine().SetApplicationFocus(true);
    world.StepRealSeconds(60);  // the first reminder's minute runs out while the player plays
    auto pending = LocalNotifications::PendingIn(world.dataFolder());
    ASSERT_EQ(pending.size(), 5u);
    EXPECT_EQ(pending[0].title, "Welcome Back!");
    // Due 60 seconds after the pause and looked at after 80, the reminder is 20 seconds overdue
    // yet still listed, as neither returning nor running out removes it.
    EXPECT_LT(pending[0].fireAt, fw::Clock::NowUnix());

    // Focus loss and quit schedule afresh, each replacing the set.
    world.engine().SetApplicationFocus(false);
    EXPECT_EQ(LocalNotifications::PendingIn(world.dataFolder()).at(0).fireAt, fw::Clock::NowUnix() + 60);
    // Without a fresh set on quit, the first reminder would now be only 57 seconds away.
    world.StepRealSeconds(3);
    world.engine().Quit();
    pending = LocalNotifications::PendingIn(world.dataFolder());
    ASSERT_EQ(pending.size(), 5u);
    EXPECT_EQ(pending[0].fireAt, fw::Clock::NowUnix() + 60);
}

TEST(NotificationsCaller, TheDesktopGetsRemindersOnlyWithTheOptInAndTheResetStopsThem) {
    fw::TestWorld world;
    fwtest::RecordingRunner runner;
    fwtest::SessionHandOffGuard guard(runner, /*on=*/false);
    {
        AddCaller(world);  // not opted in
        world.engine().SetApplicationPaused(true);
        EXPECT_TRUE(runner.calls.empty());
    }
    NotificationsCaller::StoreDesktopOptIn(true);
    EXPECT_EQ(fw::Prefs::Current().GetInt(keys::DesktopReminders.name), 1);
    // The opt-in has to outlive the restart through the stored settings, for the caller added next
    // to act on it.
    world.Restart();
    AddCaller(world);
    world.engine().SetApplicationFocus(false);
    world.engine().SetApplicationPaused(true);  // a minimised window: both in one moment, one set asked for
    ASSERT_EQ(runner.calls.size(), 5u);
    EXPECT_EQ(runner.calls[0][0], "systemd-run");
    runner.calls.clear();
    // Moves the clock on, so the next pause counts as a new leave and not as part of the same
    // moment.
    world.StepRealSeconds(1.5f);
    world.engine().SetApplicationPaused(true);
    EXPECT_EQ(runner.calls.size(), 10u);  // five stopped, five new
    // A stop comes first, so the old set starts being withdrawn before any new reminder is handed
    // over.
    EXPECT_EQ(runner.calls[0][0], "systemctl");

    runner.calls.clear();
    AppResetUtility::ClearAllDataAndRestart();
    // Five stops and nothing else: the reset schedules no new set.
    ASSERT_EQ(runner.calls.size(), 5u);
    for (const auto& call : runner.calls) EXPECT_EQ(call[3], "stop");
    EXPECT_TRUE(LocalNotifications::PendingIn(world.dataFolder()).empty());
}
