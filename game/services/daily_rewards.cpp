/*
 * Builds the daily-reward calendar's interface under a given object and pays claimed days into the
 * player's progress. The calendar and the sprite adjuster are put on that same object, where the
 * adjuster's callback looks for its component. Each day's widgets are then created, linked to an
 * entry and appended to the calendar. From there the calendar drives the rest through callbacks: a
 * claim button calls Claim, onClaimed leads to the payment, and onViewStarted leads to the pass
 * that sets sprites, label heights and entry sizes.
 */
#include "game/services/daily_rewards.h"

#include "game/progress/player_progress_manager.h"
#include "game/services/daily_reward_button_adjuster.h"
#include "game/services/daily_reward_sprite_adjuster.h"
#include "game/core/stored_keys.h"
#include "platform/core/log.h"
#include "platform/storage/content_file.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

namespace ferrowind {

using fw::Anchor;
using fw::Color;
using fw::Object;
using fw::RectTransform;
using fw::UiFactory;
using fw::Vec2;


// Without a player progress instance the payment is logged as an error and nothing is added. A
// unit other than coins or energy leaves the progress unchanged.
void PayDailyReward(const fw::DailyReward& reward) {
    PlayerProgressManager* progress = PlayerProgressManager::instance.Get();
    if (!progress) {
        fw::Log::Error("Daily rewards: no player progress to pay day " + std::to_string(reward.day) + " into");
        return;
    }
    if (reward.unit == "coins") progress->UpdateCoins(reward.amount);
    else if (reward.unit == "energy") progress->UpdateEnergy(reward.amount);
}

namespace {

const Color kInk = Color::Rgb(32, 38, 56);

// The label starts with empty text; only its place and look are settled here.
fw::Label* EntryLabel(Object& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 box, float size,
                      bool bold) {
    fw::Label* l = UiFactory::CreateLabel(parent, name, "", size);
    RectTransform::Of(l->object()).SetAnchored(anchor, position, box);
    l->color = kInk;
    l->bold = bold;
    return l;
}

}  // namespace

fw::DailyRewardCalendar* BuildDailyRewardCalendar(Object& parent, const std::string& title,
                                                  const fw::DailyRewardContent& days,
                                                  const DailyRewardViewSettings& view) {
    fw::Image* back = UiFactory::CreatePanel(parent, "Rewards Back", Color{0.97f, 0.96f, 0.93f, 0.97f});
    back->sprite = fw::UiSprites::kPanel;
    fw::Label* heading = UiFactory::CreateLabel(parent, "Rewards Title", title, 28);
    RectTransform::Of(heading->object()).SetAnchored(Anchor::Top, {0, 10}, {400, 40});
    heading->color = kInk;
    heading->bold = true;

    // The list: a viewport across the card, the entries side by side in its content, a bar below.
    // A clear picture across the list, so drags and the wheel anywhere on it reach the scroll view.
    fw::Image* listArea = UiFactory::CreateImage(parent, "Rewards List", {}, Color{0, 0, 0, 0});
    Object* list = &listArea->object();
    RectTransform::Of(*list).SetStretch({14, 14, 54, 34});
    Object* viewport = UiFactory::CreateObject(*list, "Viewport");
    RectTransform::Of(*viewport).SetStretch();
    Object* row = UiFactory::CreateObject(*viewport, "Content");
    // Both horizontal anchors sit on the viewport's left edge, so sizeDelta.x is the full width,
    // while the vertical anchors stretch the row to the viewport's height. The left pivot makes
    // the row extend to the right. Seven days at a spacing of 124 give a width of 868.
    RectTransform& cr = RectTransform::Of(*row);
    cr.anchorMin = {0, 0};
    cr.anchorMax = {0, 1};
    cr.pivot = {0, 0.5f};
    cr.anchoredPosition = {0, 0};
    cr.sizeDelta = {view.entrySpacing * float(days.days.size()), 0};
    fw::Scrollbar* bar = UiFactory::CreateScrollbar(parent, "Rewards Scrollbar", fw::ScrollbarDirection::LeftToRight);
    RectTransform::Of(bar->object()).SetAnchored(Anchor::Bottom, {0, 12}, {380, 14});
    if (auto* track = bar->object().GetComponent<fw::Image>()) track->color = Color::Rgb(222, 216, 200);
    if (fw::Graphic* handle = bar->targetGraphic.Get()) handle->color = Color::Rgb(120, 128, 150);
    fw::ScrollRect* scroll = list->AddComponent<fw::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->content = &cr;
    scroll->viewport = &RectTransform::Of(*viewport);
    // The sprite adjuster gets this same bar below, so setting the bar to 0 brings the list back
    // to its first day.
    scroll->horizontalScrollbar = bar;

    auto* calendar = parent.AddComponent<fw::DailyRewardCalendar>();
    calendar->content = days;
    calendar->progressKey = keys::DailyRewardCalendar.name;
    calendar->asideKey = keys::DailyRewardCalendarUnreadable.name;
    calendar->onClaimed = PayDailyReward;
    // AdjustView walks the entries that exist when it is called, so they must all be appended
    // before the calendar's view starts.
    calendar->onViewStarted = DailyRewardSpriteAdjuster::AdjustView;
    auto* sprites = parent.AddComponent<DailyRewardSpriteAdjuster>();
    // Each list is indexed by the day's position from 0, so it needs as many sprites as there are
    // days. A day beyond the end of its list gets a warning and no sprite.
    sprites->claimedSprites = view.claimedSprites;
    sprites->unclaimedSprites = view.unclaimedSprites;
    sprites->selectedSprites = view.selectedSprites;
    sprites->scrollViewBar = bar;

    // The click handlers hold this reference instead of the raw pointer, so a click after the
    // calendar is gone finds it empty and does nothing.
    fw::Ref<fw::DailyRewardCalendar> self(calendar);
    for (size_t i = 0; i < days.days.size(); ++i) {
        Object* o = UiFactory::CreateObject(*row, "Reward Day " + std::to_string(i + 1));
        // At a spacing of 124 the days start at 6, 130, 254 and so on, which leaves 14 between
        // entries 110 wide. The width and height given here last until AdjustView copies the
        // picture's size.
        RectTransform::Of(*o).SetAnchored(Anchor::Left, {6 + view.entrySpacing * float(i), 0}, {110, 160});
        auto* entry = o->AddComponent<fw::DailyRewardEntry>();
        fw::Image* picture = UiFactory::CreateImage(*o, "Reward Picture");
        picture->raycastTarget = false;
        // A placeholder size until the adjuster gives the picture its own.
        RectTransform::Of(picture->object()).SetCentered({100, 100});
        entry->imageReward = picture;
        // The heights given to this label and the reward label are provisional: the button
        // adjuster later overwrites the vertical position and keeps the horizontal one.
        entry->dayText = EntryLabel(*o, "Day", Anchor::Top, {0, 8}, {104, 24}, 17, true);
        entry->rewardText = EntryLabel(*o, "Reward", Anchor::Bottom, {0, 30}, {104, 26}, 22, true);
        // The unit rides with the reward label, so the two move together.
        Object& reward = entry->rewardText->object();
        fw::Image* icon = UiFactory::CreateImage(reward, "Unit Icon");
        icon->raycastTarget = false;
        RectTransform::Of(icon->object()).SetAnchored(Anchor::BottomLeft, {14, -20}, {18, 18});
        entry->unitIcon = icon;
        entry->unitText = EntryLabel(reward, "Unit", Anchor::BottomLeft, {36, -22}, {64, 22}, 16, false);
        entry->unitText->alignment = fw::TextAlignment::MiddleLeft;
        fw::Button* claim = UiFactory::CreateButton(*o, "Claim Button " + std::to_string(i + 1), "CLAIM", {92, 30});
        RectTransform::Of(claim->object()).SetAnchored(Anchor::Bottom, {0, 8}, {92, 30});
        if (auto* img = claim->object().GetComponent<fw::Image>()) img->color = Color::Rgb(255, 190, 50);
        // The handler carries no day number: every claim button makes the same call, and the
        // calendar decides which day it applies to.
        claim->onClick.AddListener([self] {
            if (fw::DailyRewardCalendar* c = self.Get()) c->Claim();
        });
        entry->claimButton = claim;
        fw::Image* mark = UiFactory::CreateImage(*o, "Claimed Mark", fw::UiSprites::kCheckmark, Color::Rgb(60, 170, 90));
        mark->raycastTarget = false;
        RectTransform::Of(mark->object()).SetAnchored(Anchor::TopRight, {6, 6}, {24, 24});
        entry->claimedMark = &mark->object();
        auto* labels = o->AddComponent<DailyRewardButtonAdjuster>();
        labels->dayText = entry->dayText;
        labels->rewardText = entry->rewardText;
        labels->yValueDaySel = view.yValueDaySel;
        labels->yValueRewardSel = view.yValueRewardSel;
        labels->yValueDayReg = view.yValueDayReg;
        labels->yValueRewardReg = view.yValueRewardReg;
        // Entries must be appended in day order, because AdjustView uses the place in this list as
        // the sprite index.
        calendar->entries.push_back(entry);
    }
    return calendar;
}

}  // namespace ferrowind
