/*
 * Turns each departure from the game into a fresh set of pending reminders. Pause, focus loss and
 * quit all end in one scheduling call, which sets up the package on first use and then replaces
 * whatever was pending.
 */
#include "game/services/notifications_caller.h"

#include "game/core/stored_keys.h"
#include "platform/core/time.h"
#include "platform/services/local_notifications.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

void NotificationsCaller::Initialize() {
    if (initialized) return;
    // The hand-off choice is passed on before the package starts, and is read just once per
    // component.
    fw::LocalNotifications::SetSessionHandOff(fw::Prefs::Current().GetInt(keys::DesktopReminders.name, 0) == 1);
    fw::LocalNotifications::Initialize();
    initialized = true;
}

void NotificationsCaller::ScheduleNotifications() {
    // Covers a pause or focus loss that comes before Start.
    Initialize();
    int64_t now = fw::Clock::NowUnix();
    if (now == lastScheduledAt) return;
    lastScheduledAt = now;
    fw::LocalNotifications::CancelAllNotifications();
    for (const Reminder& r : kReminders) fw::LocalNotifications::SendNotification(r.title, r.text, r.delaySeconds, "", "", "");
}

void NotificationsCaller::OnApplicationPause(bool paused) {
    if (paused) ScheduleNotifications();
}

void NotificationsCaller::OnApplicationFocus(bool focused) {
    if (!focused) ScheduleNotifications();
}

void NotificationsCaller::StoreDesktopOptIn(bool on) {
    fw::Prefs& prefs = fw::Prefs::Current();
    prefs.SetInt(keys::DesktopReminders.name, on ? 1 : 0);
    prefs.Save();
}

}  // namespace ferrowind
