// The notification package: the pending set kept in the data folder, the hand-off of each reminder to the
// desktop's session scheduler through argv only (and its cancellation), damaged files, and the real runner.
#include "platform/services/local_notifications.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/time.h"
#include "platform/services/command_runner.h"
#include "platform/storage/data_folder.h"
#include "platform/testing/test_world.h"
#include "support/recording_runner.h"

using fw::LocalNotifications;

// With no runner set, reminders live only in the data folder. PendingIn and Describe take the
// folder as an argument and are checked against what SendNotification left there.
TEST(LocalNotifications, KeepsThePendingSetInTheDataFolderAndListsIt) {
    fw::TestWorld world;
    LocalNotifications::Initialize();
    EXPECT_GT(LocalNotifications::SendNotification("Welcome Back!", "Your garage is waiting for you 🔧", 60), 0);
    EXPECT_GT(LocalNotifications::SendNotification("Car Ready Soon!", "A vehicle is waiting", 3600), 0);
    auto pending = LocalNotifications::PendingIn(world.dataFolder());
    ASSERT_EQ(pending.size(), 2u);
    // The delay is turned into an absolute Unix time when the reminder is sent, so it keeps its
    // meaning across a restart.
    EXPECT_EQ(pending[0].fireAt, fw::Clock::NowUnix() + 60);
    EXPECT_TRUE(pending[0].sessionTimer.empty());  // no runner: nothing leaves the game
    // Describe measures from the time it is given. At 90 s the first reminder, due at 60 s, is 30
    // s late, and the second has 3600 - 90 = 3510 s left, which is 58.5 minutes and is shown as
    // 58.
    std::string listing = LocalNotifications::Describe(world.dataFolder(), fw::Clock::NowUnix() + 90);
    EXPECT_NE(listing.find("2026-01-01 00:01:00 UTC  (due 30 s ago)  Welcome Back! - Your garage is waiting for you 🔧"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("(in 58 min)  Car Ready Soon!"), std::string::npos) << listing;

    LocalNotifications::CancelAllNotifications();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_EQ(LocalNotifications::Describe(world.dataFolder(), 0), "No reminders are pending.\n");
}

TEST(LocalNotifications, HandsEachReminderToTheSessionAsArgumentsAndStopsThemWhenCancelled) {
    fw::TestWorld world;
    fwtest::RecordingRunner runner;
    // The runner is declared before the guard that refers to it, so it is still there when the
    // guard is destroyed.
    fwtest::SessionHandOffGuard guard(runner);
    int32_t id = LocalNotifications::SendNotification("Welcome Back!", "Your garage is waiting for you 🔧", 60);
    ASSERT_EQ(runner.calls.size(), 1u);
    const auto& start = runner.calls[0];
    // The unit name joins the time of sending and the returned id. Cancelling has to give the same
    // name again, so it is stored with the reminder.
    std::string timer = "ferrowind-reminder-" + std::to_string(fw::Clock::NowUnix()) + "-" + std::to_string(id);
    // The first "--" ends systemd-run's own options and the second ends those of notify-send, so
    // title and text can only be read as plain arguments.
    std::vector<std::string> expected = {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + timer,
                                         "--on-active=60s", "--timer-property=AccuracySec=1s", "--", "notify-send",
                                         "--app-name=Ferrowind", "--", "Welcome Back!",
                                         "Your garage is waiting for you 🔧"};
    EXPECT_EQ(start, expected);
    EXPECT_EQ(LocalNotifications::Pending().at(0).sessionTimer, timer);

    // Texts that could read as options or be expanded by the scheduler stay in the game.
    for (const char* text : {"-f /etc/passwd", "costs $HOME", "50% off", "line\nbreak", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LocalNotifications::SafeForSession(text));
        // Cleared on each pass, so an empty list means that this very text was not handed over.
        // The reminder still gets a valid id and stays pending.
        runner.calls.clear();
        EXPECT_GT(LocalNotifications::SendNotification("Title", text, 10), 0);
        EXPECT_TRUE(runner.calls.empty());
    }

    // Six reminders are pending by now, but only the first carries a timer name, so cancelling
    // runs a single command. It stops the unit with ".timer" added, the one that is still waiting
    // to fire.
    runner.calls.clear();
    LocalNotifications::CancelAllNotifications();
    ASSERT_EQ(runner.calls.size(), 1u);  // only the one that went to the session
    EXPECT_EQ(runner.calls[0], (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop", "--", timer + ".timer"}));
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST(LocalNotifications, OffByDefaultAndARefusedHandOffStillKeepsTheReminder) {
    fw::TestWorld world;
    fwtest::RecordingRunner runner;
    fwtest::SessionHandOffGuard guard(runner, /*on=*/false);
    LocalNotifications::SendNotification("A", "b", 5);
    EXPECT_TRUE(runner.calls.empty());
    LocalNotifications::SetSessionHandOff(true);
    // A non-zero exit code counts as a refusal: the command was tried once, the reminder is kept,
    // and its timer name stays empty so that cancelling has no unit to stop.
    runner.exitCode = 1;  // no user session, say
    LocalNotifications::SendNotification("A", "b", 5);
    EXPECT_EQ(runner.calls.size(), 1u);
    auto pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_TRUE(pending[1].sessionTimer.empty());
}

TEST(LocalNotifications, ADamagedSetIsKeptAsideAndTheGameStartsEmpty) {
    fw::TestWorld world;
    fw::Log::StartCapture();
    { std::ofstream(world.dataFolder() / LocalNotifications::kFileName) << "{not json"; }
    // Describe has to come before Initialize, which moves the damaged file away. It reports the
    // damage and leaves the file where it is.
    EXPECT_NE(LocalNotifications::Describe(world.dataFolder(), 0).find("damaged"), std::string::npos);
    LocalNotifications::Initialize();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    bool keptAside = false;
    // The name goes on after this prefix with a part that varies, so only its start is compared;
    // rfind with position 0 matches nowhere else.
    for (const auto& e : std::filesystem::directory_iterator(world.dataFolder()))
        keptAside |= e.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
    EXPECT_GT(LocalNotifications::SendNotification("A", "b", 5), 0);
    EXPECT_EQ(LocalNotifications::Pending().size(), 1u);
}

TEST(SpawnCommandRunner, RunsProgramsWithoutAShellAndStopsOnesThatHang) {
    // The argument is the time limit. The sleep at the end runs past it and is stopped, which
    // keeps this test short.
    fw::SpawnCommandRunner runner(0.3);
    EXPECT_EQ(runner.Run({"true"}), 0);
    EXPECT_EQ(runner.Run({"false"}), 1);
    // A program that cannot be started gives -1, as does one that is stopped for running too long.
    // Exit codes lie between 0 and 255, so neither can be taken for a program's own result.
    EXPECT_EQ(runner.Run({"no-such-program-ferrowind"}), -1);
    // A shell would run the second command; as one argument it is only text.
    EXPECT_EQ(runner.Run({"test", "a; exit 3", "=", "a; exit 3"}), 0);
    EXPECT_EQ(runner.Run({"sleep", "5"}), -1);
}
