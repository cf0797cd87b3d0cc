#pragma once
// Times the working day and counts the days worked.
#include "platform/core/component.h"

namespace ferrowind {

class DayNightCycleHandler : public fw::Component {
public:
    static inline fw::Ref<DayNightCycleHandler> instance;
    bool stillTimeRemaining = true;

    int GetDayNumber() const;
    void SetDayNumber();

protected:
    void Awake() override { instance = this; }
};

}  // namespace ferrowind
