#pragma once
// Times the working day: the countdown that starts when the garage opens, its display, the end of the day
// (no new customers, the sign usable again) and the count of days worked.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/single_instance.h"
#include "platform/ui/label.h"

namespace ferrowind {

class DayNightCycleHandler : public fw::Component {
public:
    // The working days completed are stored under keys::DayNumber; the day shown is one more.

    static inline fw::Ref<DayNightCycleHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    // Length of a working day in minutes of game time.
    int timeUntilDayEndMinutes = 10;
    fw::Ref<fw::Label> timerText;
    // Shown when the countdown ends, asking the player to close the garage.
    fw::Ref<fw::Object> closeShopPanel;
    fw::Ref<fw::Label> dayNumberText;
    // False once the day's countdown has ended: no new missions.
    bool stillTimeRemaining = true;
    // The day was closed at the sign and counted: going home afterwards does not count it again.
    bool dayCounted = false;
    // Seconds left in the day.
    float remainingTime = 0;
    fw::RoutineHandle timerRoutine{};

    int GetDayNumber() const;
    void SetDayNumber();
    // The player turned the sign: starts the day's countdown, or, once it has ended, closes the day.
    void StartDay();
    void EndDay();
    bool IsDayTime() const { return stillTimeRemaining; }
    // "mm:ss" of whole minutes and whole seconds.
    void UpdateTimerUI(float timeInSeconds);
    // Makes the next day the cricket day and asks to return to the home screen.
    void SetToCricketDay();

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
    void Start() override;

private:
    fw::Routine TimerRoutine();
};

}  // namespace ferrowind
