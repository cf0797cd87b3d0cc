/*
 * Moves a day's two labels between two preset heights, skipping a label whose rectangle is
 * missing.
 */
#include "game/services/daily_reward_button_adjuster.h"

namespace ferrowind {

// A label still empty at this moment leaves its rectangle empty, and SetY then skips it.
void DailyRewardButtonAdjuster::Awake() {
    if (fw::Label* l = dayText.Get()) dayRect = &fw::RectTransform::Of(l->object());
    if (fw::Label* l = rewardText.Get()) rewardRect = &fw::RectTransform::Of(l->object());
}

void DailyRewardButtonAdjuster::SetAsSelected() {
    SetY(dayRect.Get(), float(yValueDaySel));
    SetY(rewardRect.Get(), float(yValueRewardSel));
}

void DailyRewardButtonAdjuster::SetAsRegular() {
    SetY(dayRect.Get(), float(yValueDayReg));
    SetY(rewardRect.Get(), float(yValueRewardReg));
}

void DailyRewardButtonAdjuster::SetY(fw::RectTransform* rect, float y) {
    if (!rect) return;
    rect->anchoredPosition = {rect->anchoredPosition.x, y};
}

}  // namespace ferrowind
