#pragma once
// The desktop's local-notification package: the game asks for reminders with a title, a text and a delay,
// and cancels what is pending. The pending set is kept in the data folder (notifications.json, written
// atomically) so that the player, tests and `ferrowind --list-notifications` can see what is due.
//
// Showing reminders while the game is closed needs the player's own session: when the player has opted in
// and the front end has given the package a command runner, each reminder is also handed to the user's
// session scheduler as a transient timer that shows a desktop notification, and cancelling the set stops
// those timers. Without a runner (tests, headless runs, the autoplay bot) nothing leaves the data folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/json.h"

namespace fw {

class CommandRunner;

struct LocalNotification {
    int32_t id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
    int64_t scheduledAt = 0;  // Unix seconds, UTC
    int64_t fireAt = 0;       // Unix seconds, UTC
    // The session timer that shows it while the game is closed; empty when it was not handed on.
    std::string sessionTimer;
};
FW_JSON_RECORD(LocalNotification, id, title, text, smallIcon, largeIcon, customData, scheduledAt, fireAt,
               sessionTimer)

struct LocalNotificationSet {
    int32_t nextId = 1;
    std::vector<LocalNotification> notifications;
};
FW_JSON_RECORD(LocalNotificationSet, nextId, notifications)

class LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";
    // Every session timer the game makes starts with this, so a player can find them (systemctl --user list-timers).
    static constexpr const char* kTimerPrefix = "ferrowind-reminder-";

    // Reads the pending set of the data folder; a file that does not parse is kept aside and the set starts
    // empty. Nothing pending is cancelled: reminders survive the game's start.
    static void Initialize();
    static bool IsInitialized();

    // Cancels every pending notification, and the session timers of those that were handed on.
    static void CancelAllNotifications();
    // Schedules one notification `delaySeconds` from now (the engine's wall clock) and returns its id, or 0
    // when it could not be kept. It is handed to the session when the hand-off is on.
    static int32_t SendNotification(std::string_view title, std::string_view text, int64_t delaySeconds,
                                    std::string_view smallIcon = "", std::string_view largeIcon = "",
                                    std::string_view customData = "");

    // The set as kept in `folder` (the data folder by default), oldest request first.
    static std::vector<LocalNotification> Pending();
    static std::vector<LocalNotification> PendingIn(const std::filesystem::path& folder);
    // A readable listing of the set in `folder` at the moment `now`, one line a notification.
    static std::string Describe(const std::filesystem::path& folder, int64_t now);

    // ---- The hand-off to the player's session
    // The runner that reaches the session scheduler, or nullptr (the default) for none. The front end sets
    // it only in a windowed game; it must outlive its use.
    static void SetSessionRunner(CommandRunner* runner);
    // The player's opt-in (off by default).
    static void SetSessionHandOff(bool on);
    static bool SessionHandOffActive();
    // Whether a title or text can go on the scheduler's command line as a plain argument: not empty, no
    // leading '-', no control characters and none of the characters the scheduler would expand ($ % \).
    static bool SafeForSession(std::string_view text);
    // The commands that start and stop one session timer.
    static std::vector<std::string> TimerStartCommand(const LocalNotification& n, int64_t delaySeconds);
    static std::vector<std::string> TimerStopCommand(const std::string& timer);

    // Forgets the initialisation and the hand-off settings (a fresh launch; tests).
    static void Reset();
};

}  // namespace fw
