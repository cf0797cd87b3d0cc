/*
 * Keeps pending reminders in a JSON file and can mirror each one as a systemd user timer that runs
 * notify-send. Nothing is cached: each operation reads the set from disk, and sending or
 * cancelling writes the whole set back. Only the initialised flag, the runner and the opt-in live
 * in memory, in one state shared by the process. A reminder's record carries its timer's name,
 * which is how a later cancel finds the timer, even after a restart.
 */
#include "platform/services/local_notifications.h"

#include <ctime>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/command_runner.h"
#include "platform/storage/data_folder.h"

namespace fw {

namespace fs = std::filesystem;

namespace {

// The runner is borrowed and is not deleted here.
struct PackageState {
    bool initialized = false;
    CommandRunner* runner = nullptr;
    bool handOff = false;
};

PackageState& State() {
    static PackageState state;
    return state;
}

fs::path FileIn(const fs::path& folder) { return folder / LocalNotifications::kFileName; }

// The set in `folder`; a missing file is an empty set, a damaged one is kept aside and read as empty.
LocalNotificationSet Read(const fs::path& folder, bool keepAsideWhenDamaged) {
    std::string bytes, error;
    fs::path file = FileIn(folder);
    ReadStatus status = ReadWholeFile(file, bytes, &error);
    if (status == ReadStatus::Missing) return {};
    if (status == ReadStatus::Failed) {
        Log::Error("Reminders: could not read " + file.string() + ": " + error);
        return {};
    }
    auto parsed = FromJson<LocalNotificationSet>(bytes);
    if (!parsed.ok()) {
        // Callers that only list the set pass false, so looking into a folder does not move its
        // file.
        if (keepAsideWhenDamaged) KeepAside(file, "Reminders: the pending set does not parse (" + parsed.error() + ")");
        return {};
    }
    return std::move(parsed).value();
}

bool Write(const LocalNotificationSet& set) {
    std::string error;
    fs::path file = FileIn(DataFolder::Path());
    if (!AtomicWriteFile(file, ToJson(set, 2), &error)) {
        Log::Error("Reminders: could not write " + file.string() + ": " + error);
        return false;
    }
    return true;
}

std::string UtcTime(int64_t unix) {
    std::time_t t = std::time_t(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

// Each unit starts at two, so no singular is needed, and division rounds down: 119 gives "119 s",
// 120 gives "2 min", 7199 gives "119 min" and 7200 gives "2 h".
std::string Span(int64_t seconds) {
    if (seconds < 120) return std::to_string(seconds) + " s";
    if (seconds < 2 * 3600) return std::to_string(seconds / 60) + " min";
    if (seconds < 2 * 86400) return std::to_string(seconds / 3600) + " h";
    return std::to_string(seconds / 86400) + " days";
}

void StopTimer(const std::string& timer) {
    PackageState& s = State();
    // The opt-in is not asked here, so timers started earlier can still be stopped after the
    // player turns the hand-off off.
    if (timer.empty() || !s.runner) return;
    // A timer that already fired is gone by itself; the stop then fails, which is fine.
    s.runner->Run(LocalNotifications::TimerStopCommand(timer));
}

}  // namespace

void LocalNotifications::Initialize() {
    PackageState& s = State();
    fs::path folder = DataFolder::Path();
    RemoveStaleTempFiles(FileIn(folder));
    LocalNotificationSet set = Read(folder, true);
    s.initialized = true;
    Log::Info("Reminders: " + std::to_string(set.notifications.size()) + " pending");
}

bool LocalNotifications::IsInitialized() { return State().initialized; }

void LocalNotifications::CancelAllNotifications() {
    LocalNotificationSet set = Read(DataFolder::Path(), true);
    // The timers go first, while the set still holds their names.
    for (const LocalNotification& n : set.notifications) StopTimer(n.sessionTimer);
    // With nothing pending and no file, none is created. Otherwise only the list is cleared:
    // nextId stays, so later reminders do not reuse the cancelled ids.
    if (set.notifications.empty() && !fs::exists(FileIn(DataFolder::Path()))) return;
    set.notifications.clear();
    Write(set);
}

int32_t LocalNotifications::SendNotification(std::string_view title, std::string_view text, int64_t delaySeconds,
                                             std::string_view smallIcon, std::string_view largeIcon,
                                             std::string_view customData) {
    if (!State().initialized) Initialize();
    if (delaySeconds < 0) delaySeconds = 0;
    LocalNotificationSet set = Read(DataFolder::Path(), true);
    LocalNotification n;
    // A stored nextId of 0 or less falls back to 1, since 0 is the return value for failure.
    n.id = set.nextId > 0 ? set.nextId : 1;
    n.title = title;
    n.text = text;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.customData = customData;
    n.scheduledAt = Clock::NowUnix();
    n.fireAt = n.scheduledAt + delaySeconds;
    if (SessionHandOffActive()) {
        if (!SafeForSession(n.title) || !SafeForSession(n.text)) {
            Log::Warning("Reminders: '" + n.title + "' is kept in the game only: its text cannot go to the desktop as it is");
        } else {
            // Ids count from 1 again in a fresh set, so the time helps keep names apart: id 3 made
            // at 1700000000 gives "ferrowind-reminder-1700000000-3".
            std::string timer = std::string(kTimerPrefix) + std::to_string(n.scheduledAt) + "-" + std::to_string(n.id);
            // TimerStartCommand takes the unit name from this field, so it has to be set before
            // the call.
            n.sessionTimer = timer;
            if (State().runner->Run(TimerStartCommand(n, delaySeconds)) != 0) {
                Log::Warning("Reminders: the desktop's scheduler refused '" + n.title + "'");
                // The reminder is still stored, without a timer for a later cancel to stop.
                n.sessionTimer.clear();
            }
        }
    }
    set.nextId = n.id + 1;
    set.notifications.push_back(n);
    if (!Write(set)) {
        // No record of the timer reached the file, so a later cancel could not find it; it is
        // stopped now.
        StopTimer(n.sessionTimer);
        return 0;
    }
    return n.id;
}

std::vector<LocalNotification> LocalNotifications::Pending() { return PendingIn(DataFolder::Path()); }

std::vector<LocalNotification> LocalNotifications::PendingIn(const fs::path& folder) {
    return Read(folder, false).notifications;
}

std::string LocalNotifications::Describe(const fs::path& folder, int64_t now) {
    std::string bytes;
    // PendingIn returns an empty list for a damaged file too, so the damage has to be looked for
    // first or it would read as no reminders.
    if (ReadWholeFile(FileIn(folder), bytes) == ReadStatus::Ok && !FromJson<LocalNotificationSet>(bytes).ok())
        return "The reminder list in " + FileIn(folder).string() + " is damaged; the game will set it aside.\n";
    std::vector<LocalNotification> all = PendingIn(folder);
    if (all.empty()) return "No reminders are pending.\n";
    std::string out;
    for (const LocalNotification& n : all) {
        // A reminder stays listed after its time: with now 300 s past fireAt it reads "due 5 min
        // ago".
        std::string when = n.fireAt > now ? "in " + Span(n.fireAt - now) : "due " + Span(now - n.fireAt) + " ago";
        out += "#" + std::to_string(n.id) + "  " + UtcTime(n.fireAt) + "  (" + when + ")  " + n.title + " - " +
               n.text + (n.sessionTimer.empty() ? "" : "  [desktop timer " + n.sessionTimer + "]") + "\n";
    }
    return out;
}

void LocalNotifications::SetSessionRunner(CommandRunner* runner) { State().runner = runner; }
void LocalNotifications::SetSessionHandOff(bool on) { State().handOff = on; }
bool LocalNotifications::SessionHandOffActive() { return State().handOff && State().runner; }

// The limit is 512 bytes, not characters. The loop reads unsigned bytes so that UTF-8 letters, at
// 0x80 and above, are not taken for control characters.
bool LocalNotifications::SafeForSession(std::string_view text) {
    if (text.empty() || text.size() > 512 || text.front() == '-') return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f || c == '$' || c == '%' || c == '\\') return false;
    return true;
}

// A delay of 0 is sent as 1s. The sessionTimer of the reminder must already be filled in.
std::vector<std::string> LocalNotifications::TimerStartCommand(const LocalNotification& n, int64_t delaySeconds) {
    // The options end at "--" for both programs, so the texts are only ever arguments.
    return {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + n.sessionTimer,
            "--on-active=" + std::to_string(delaySeconds < 1 ? 1 : delaySeconds) + "s",
            "--timer-property=AccuracySec=1s", "--", "notify-send", "--app-name=Ferrowind", "--", n.title, n.text};
}

// systemd-run makes a timer and a service under the one unit name; the suffix picks the timer.
std::vector<std::string> LocalNotifications::TimerStopCommand(const std::string& timer) {
    return {"systemctl", "--user", "--quiet", "stop", "--", timer + ".timer"};
}

// Timers already started and the stored file are left as they are.
void LocalNotifications::Reset() { State() = PackageState{}; }

}  // namespace fw
