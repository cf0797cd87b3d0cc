#pragma once
// One entry of the delivery list: the order's name, its real-time countdown with a fill, its skip price,
// and two ways to skip it (energy, or a rewarded advertisement).
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ferrowind {

class SkipButtonData final : public fw::Component {
public:
    fw::Ref<fw::Label> deliveryNameText;
    fw::Ref<fw::Label> timerText;
    fw::Ref<fw::Label> skipCostText;
    fw::Ref<fw::Image> timerFillImage;
    fw::Ref<fw::Button> skipButton;    // skip for energy
    fw::Ref<fw::Button> skipButtonAd;  // skip by watching a rewarded advertisement
    fw::RoutineHandle timerRoutine{};
    // Seconds left of the order.
    std::function<int()> getRemainingTimeFunc;
    // Seconds left when the entry was bound: the full fill.
    int initialTime = 0;
    // Who the ad's reward is for, when not the entry itself: a receiver that outlives the scene lets a reward
    // that arrives after a scene load still run. Empty: the entry, whose reward goes with it.
    fw::Ref<fw::Component> rewardReceiver;

    static constexpr const char* kIncomingText = "Incoming!";

    // Binds the entry to an order and (re)starts its countdown, one real-time second a step.
    void AssignSkipButtonData(const std::string& deliveryName, std::function<int()> remainingTimeProvider,
                              int skipCost, std::function<void()> skipAction, std::function<void()> rewardedAction);
    // Whole minutes and seconds, each at least two digits: 125 is "02:05", 6000 is "100:00".
    static std::string FormatTime(int seconds);
    std::string GetTime() const;
    std::string GetSkipCost() const;

protected:
    // The countdown stops with the entry and does not come back when it is enabled again.
    void OnDisable() override;

private:
    fw::Routine Countdown();
};

}  // namespace ferrowind
