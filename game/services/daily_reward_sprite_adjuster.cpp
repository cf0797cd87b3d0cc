/*
 * Dresses the calendar's entries in one pass that starts in AdjustView. For an entry that has a
 * picture, the claim state picks both the label heights and the sprite list, and the entry's
 * position picks the sprite in that list. The entry's rectangle is sized last, because it copies
 * the size that the new sprite has just given the picture.
 */
#include "game/services/daily_reward_sprite_adjuster.h"

#include "game/services/daily_reward_button_adjuster.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/picture_size.h"
#include "platform/ui/rect_transform.h"

namespace ferrowind {

using fw::DailyRewardState;

void DailyRewardSpriteAdjuster::ApplyAdjustment(int index, fw::Image* rewardImage, int32_t rewardState,
                                                fw::DailyRewardEntry* entry) {
    // The labels are placed before the index is checked, so a day with no sprite for its position
    // still gets the heights of its state.
    DailyRewardButtonAdjuster* labels = entry ? entry->object().GetComponent<DailyRewardButtonAdjuster>() : nullptr;
    const std::vector<std::string>* list = nullptr;
    switch (rewardState) {
        case int32_t(DailyRewardState::Available):
            if (labels) labels->SetAsSelected();
            list = &selectedSprites;
            break;
        case int32_t(DailyRewardState::Unavailable):
            if (labels) labels->SetAsRegular();
            list = &unclaimedSprites;
            break;
        case int32_t(DailyRewardState::Claimed):
            if (labels) labels->SetAsRegular();
            list = &claimedSprites;
            break;
        default: break;
    }
    // With three sprites, index 2 is the last that fits; index 3 ends in the warning with Count=3.
    // An unknown state leaves the list null and reports Count=0.
    if (list && index >= 0 && index < int(list->size())) {
        if (rewardImage) {
            rewardImage->sprite = (*list)[size_t(index)];
            fw::SetNativeSize(*rewardImage);
        }
        ScrollToStart();
        return;
    }
    fw::Log::Warning("Invalid index " + std::to_string(index) + " for " + fw::DailyRewardStateName(rewardState) +
                     " list. Count=" + std::to_string(list ? list->size() : 0));
    ScrollToStart();
}

void DailyRewardSpriteAdjuster::ScrollToStart() {
    if (fw::Scrollbar* bar = scrollViewBar.Get()) bar->SetValue(0);
}

void DailyRewardSpriteAdjuster::AdjustView(fw::DailyRewardCalendar& calendar) {
    auto* adjuster = calendar.object().GetComponent<DailyRewardSpriteAdjuster>();
    if (!adjuster) {
        fw::Log::Error("DailyRewardSpriteAdjuster missing!");
        return;
    }
    for (size_t i = 0; i < calendar.entries.size(); ++i) {
        fw::DailyRewardEntry* entry = calendar.entries[i].Get();
        if (!entry) {
            fw::Log::Error("Daily reward entry " + std::to_string(i) + " missing");
            continue;
        }
        // An entry without a picture is skipped whole, so its labels keep their heights too.
        fw::Image* picture = entry->imageReward.Get();
        if (!picture) {
            fw::Log::Error("imageReward missing on day " + std::to_string(entry->day));
            continue;
        }
        adjuster->ApplyAdjustment(int(i), picture, entry->state, entry);
        // Must follow ApplyAdjustment, which may resize the picture. When no sprite was found, the
        // entry takes the size the picture already had.
        auto* entryRect = entry->object().GetComponent<fw::RectTransform>();
        auto* pictureRect = picture->object().GetComponent<fw::RectTransform>();
        if (entryRect && pictureRect) {
            fw::Rect size = pictureRect->LocalRect();
            entryRect->SetWidth(size.width);
            entryRect->SetHeight(size.height);
        }
    }
}

}  // namespace ferrowind
