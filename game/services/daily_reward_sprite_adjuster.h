#pragma once
// On the daily-reward calendar's view: gives each day entry the picture of its position and claim state
// (selected for the day to claim, unclaimed, claimed) at the picture's native size, sets the entry's labels
// for its state, and scrolls the list back to its start. The calendar runs it once, when its view starts.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/daily_reward_calendar.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"

namespace ferrowind {

class DailyRewardSpriteAdjuster final : public fw::Component {
public:
    // Pictures indexed by the entry's position in the calendar.
    std::vector<std::string> claimedSprites, unclaimedSprites, selectedSprites;
    fw::Ref<fw::Scrollbar> scrollViewBar;

    void ApplyAdjustment(int index, fw::Image* rewardImage, int32_t rewardState, fw::DailyRewardEntry* entry);

    // What the calendar view runs at the end of its start: the adjuster on the view's own object dresses
    // every entry, and each entry's rectangle takes its picture's size.
    static void AdjustView(fw::DailyRewardCalendar& calendar);

private:
    void ScrollToStart();
};

}  // namespace ferrowind
