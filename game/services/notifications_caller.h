#pragma once
// Schedules the five reminders each time the player leaves the game: when the application is paused
// (minimised, sent to the background), when the window loses focus, and when it quits. Each scheduling
// replaces the whole pending set; coming back to the game cancels nothing.
#include <cstdint>

#include "platform/core/component.h"

namespace ferrowind {

struct Reminder {
    int64_t delaySeconds;
    const char* title;
    const char* text;
};

// The reminders in the order they are requested, timed from the moment of scheduling.
inline constexpr Reminder kReminders[] = {
    {60, "Welcome Back!", "Your garage is waiting for you 🔧"},
    {60 * 60, "Car Ready Soon!", "A vehicle is waiting in your garage 🔧"},
    {24 * 60 * 60, "Repairs Complete!", "Collect your earnings and fix more cars 💰"},
    {7 * 24 * 60 * 60, "Garage Needs You!", "Cars are piling up and need repairs 🚗"},
    {30 * 24 * 60 * 60, "Time to Reopen!", "Your repair shop has been idle for too long 🏁"},
};

class NotificationsCaller final : public fw::Component {
public:
    bool initialized = false;
    // Wall-clock second of the last scheduling: a minimised window loses its focus in the same moment, and
    // the second request would only ask for the same set again.
    int64_t lastScheduledAt = -1;

    // Initialises the notification package once, with the player's desktop opt-in.
    void Initialize();
    // Cancels everything pending and requests the five reminders.
    void ScheduleNotifications();

    // The player's choice to let reminders reach the desktop while the game is closed (stored; off by default).
    static void StoreDesktopOptIn(bool on);

protected:
    void Start() override { Initialize(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override { ScheduleNotifications(); }
};

}  // namespace ferrowind
