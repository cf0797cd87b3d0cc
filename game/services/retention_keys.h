#pragma once
// The stored settings of the reminders and the daily-reward calendar, each declared once here.
namespace ferrowind::retention_keys {

// int, default 0: the player lets the game hand its reminders to the desktop's session scheduler (1) or not (0).
inline constexpr const char* kDesktopReminders = "DesktopReminders";
// string (JSON), default absent: the daily-reward calendar's progress (days claimed in the row, last claim day).
inline constexpr const char* kDailyRewardCalendar = "DAILY_REWARD_CALENDAR";
// string, default absent: an earlier calendar progress that could not be read, kept for a look later.
inline constexpr const char* kDailyRewardCalendarUnreadable = "DAILY_REWARD_CALENDAR_UNREADABLE";

}  // namespace ferrowind::retention_keys
