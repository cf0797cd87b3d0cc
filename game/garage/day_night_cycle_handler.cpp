/*
 * Counts a working day down once a second and keeps the stored number of days worked. StartDay
 * restarts the countdown while the day still has time. TimerRoutine lowers remainingTime until it
 * hands over to EndDay, which clears stillTimeRemaining. After that the same StartDay call shows
 * the closing panel and counts the day instead.
 */
#include "game/garage/day_night_cycle_handler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

int DayNightCycleHandler::GetDayNumber() const { return keys::Get(keys::DayNumber); }

void DayNightCycleHandler::SetDayNumber() { keys::Set(keys::DayNumber, GetDayNumber() + 1); }

void DayNightCycleHandler::Start() {
    if (fw::Label* l = dayNumberText.Get()) l->text = std::to_string(GetDayNumber() + 1);
    remainingTime = float(timeUntilDayEndMinutes) * 60;
    // The clock shows the whole day until the garage opens.
    UpdateTimerUI(remainingTime);
}

void DayNightCycleHandler::StartDay() {
    if (stillTimeRemaining) {
        stillTimeRemaining = true;
        remainingTime = float(timeUntilDayEndMinutes) * 60;
        // A countdown still running is stopped first: two of them would both subtract from
        // remainingTime and the clock would run at double speed.
        StopRoutine(timerRoutine);
        timerRoutine = StartRoutine(TimerRoutine());
        return;
    }
    if (GameManager* hub = GameManager::instance.Get()) hub->ShowDayEndPanel();
    // Turning the sign again after the day has ended shows the panel again but adds no second day.
    if (!dayCounted) SetDayNumber();
    dayCounted = true;
}

fw::Routine DayNightCycleHandler::TimerRoutine() {
    while (stillTimeRemaining && remainingTime > 0) {
        UpdateTimerUI(remainingTime);
        // Game time: a paused game pauses the day.
        co_await fw::WaitSeconds(1);
        remainingTime -= 1;
    }
    timerRoutine = {};
    EndDay();
}

void DayNightCycleHandler::EndDay() {
    stillTimeRemaining = false;
    UpdateTimerUI(0);
    if (fw::Object* panel = closeShopPanel.Get()) panel->SetActive(true);
    fw::Log::Info("Day Ended!");
    if (ShopStatusHandler* status = ShopStatusHandler::instance.Get()) status->ResetInteractable();
}

void DayNightCycleHandler::UpdateTimerUI(float timeInSeconds) {
    fw::Label* l = timerText.Get();
    if (!l) return;
    float seconds = std::max(0.0f, timeInSeconds);
    int minutes = int(std::floor(seconds / 60));
    // Both parts round down: 125.7 seconds gives 2 minutes and 5 left over, shown as "02:05".
    int rest = int(std::floor(std::fmod(seconds, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d", minutes, rest);
    l->text = text;
}

void DayNightCycleHandler::SetToCricketDay() {
    // Overwrites the count, however high it was: one day completed, so the day shown is 2.
    keys::Set(keys::DayNumber, 1);
    if (GameManager* hub = GameManager::instance.Get()) hub->HomeButton();
    if (GameOpeningHandler* opening = GameOpeningHandler::instance.Get()) opening->ResetCricketPref();
}

}  // namespace ferrowind
