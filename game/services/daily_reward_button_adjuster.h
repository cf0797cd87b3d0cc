#pragma once
// On each day entry of the daily-reward calendar: raises the day's two labels when it is the day to claim
// (room for the claim button) and lowers them otherwise.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace ferrowind {

class DailyRewardButtonAdjuster final : public fw::Component {
public:
    fw::Ref<fw::Label> dayText, rewardText;
    int yValueDaySel = 0, yValueRewardSel = 0;
    int yValueDayReg = 0, yValueRewardReg = 0;
    // The labels' rectangles, taken when the component is created.
    fw::Ref<fw::RectTransform> dayRect, rewardRect;

    void SetAsSelected();
    void SetAsRegular();
    // Keeps the rectangle's horizontal anchored position and sets the vertical one.
    void SetY(fw::RectTransform* rect, float y);

protected:
    void Awake() override;
};

}  // namespace ferrowind
