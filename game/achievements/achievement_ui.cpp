/*
 * Draws one achievement record into the widgets of its panel entry and passes a claim press on to
 * the tracker. Setup stores a plain pointer to the record and draws it; each later UpdateUI reads
 * the record again, so progress is never copied here. A widget whose reference is empty is
 * skipped. Claiming pays nothing here and does not redraw the entry itself: that is left to the
 * tracker.
 */
#include "game/achievements/achievement_ui.h"

#include <string>

#include "game/achievements/achievement_data.h"
#include "game/achievements/achievement_tracker.h"
#include "game/achievements/daily_achievement_data.h"
#include "game/achievements/opening_achievements.h"
#include "game/core/sound_manager.h"
#include "platform/core/log.h"

namespace ferrowind {

namespace {

// Permanent and opening records hold a list of rewards, so the entry shows their sum: {50, 10} and
// {25, 0} become 75 coins and 10 XP.
AchievementRewardClass TotalOf(const std::vector<AchievementRewardClass>& rewards) {
    AchievementRewardClass total;
    for (const auto& r : rewards) {
        total.coinReward += r.coinReward;
        total.expReward += r.expReward;
    }
    return total;
}

// Zero parts are left out: 50 coins and 20 XP give "+50 coins   +20 XP", XP alone gives "+20 XP",
// and nothing at all gives an empty caption.
std::string RewardCaption(const AchievementRewardClass& r) {
    std::string text;
    if (r.coinReward != 0) text += "+" + std::to_string(r.coinReward) + " coins";
    if (r.expReward != 0) text += (text.empty() ? "+" : "   +") + std::to_string(r.expReward) + " XP";
    return text;
}

}  // namespace

void AchievementUI::Awake() {
    if (fw::Button* button = claimRewardButton.Get()) {
        // The listener holds a reference instead of a bare this and looks the entry up at each
        // press, so a press that finds no entry does nothing.
        fw::Ref<AchievementUI> self(this);
        claimListener = button->onClick.AddListener([self] {
            if (AchievementUI* entry = self.Get()) entry->OnClaimButtonClicked();
        });
    }
}

void AchievementUI::OnDestroy() {
    // A claimListener of 0 means Awake added none. The button may also be gone before the entry,
    // and then there is nothing to unhook from.
    if (fw::Button* button = claimRewardButton.Get(); button && claimListener != 0)
        button->onClick.RemoveListener(claimListener);
    claimListener = 0;
}

void AchievementUI::Setup(AchievementBase* record) {
    linkedAchievement = record;
    UpdateUI();
}

void AchievementUI::UpdateUI() {
    // With no record linked, the widgets keep what they last showed.
    if (!linkedAchievement) return;
    UpdateProgressDisplay();
    UpdateClaimButton();
    UpdateVisuals();
}

void AchievementUI::UpdateProgressDisplay() {
    AchievementBase* record = linkedAchievement;
    if (!record) return;
    int32_t goal = 0;
    AchievementRewardClass reward;
    // Each family keeps its goal and reward in its own fields, and a daily record has a single
    // reward where the others have a list, so the concrete type has to be found first.
    if (auto* permanent = dynamic_cast<AchievementData*>(record)) {
        goal = permanent->finalFlag;
        reward = TotalOf(permanent->achievementReward);
    } else if (auto* daily = dynamic_cast<DailyAchievementData*>(record)) {
        goal = daily->achievementTreshold;
        reward = daily->achievementReward;
    } else if (auto* opening = dynamic_cast<OpeningAchievements*>(record)) {
        // The panel shows the threshold; the flag decides completion.
        goal = opening->achievementTreshold;
        reward = TotalOf(opening->achievementReward);
    } else {
        // A new record family needs its own branch above; without one its title, progress and
        // reward stay undrawn.
        return;
    }
    if (fw::Label* title = titleText.Get()) title->text = record->achievementTitle;
    if (fw::Label* progress = progressText.Get())
        progress->text = std::to_string(record->GetProgress()) + " / " + std::to_string(goal);
    if (fw::Slider* bar = progressBar.Get()) {
        // The range is set before the value, so the value is placed against this record's goal and
        // not an earlier one.
        bar->maxValue = float(goal);
        bar->SetValueWithoutNotify(float(record->GetProgress()));
    }
    if (fw::Label* caption = rewardText.Get()) caption->text = RewardCaption(reward);
}

void AchievementUI::UpdateClaimButton() {
    fw::Button* button = claimRewardButton.Get();
    if (!button || !linkedAchievement) return;
    const bool claimable = linkedAchievement->CanClaimReward();
    // The bar and the button take turns: the button replaces the bar only while the reward can be
    // claimed. An entry without a button returned above, so its bar is left alone.
    if (fw::Slider* bar = progressBar.Get()) bar->object().SetActive(!claimable);
    button->object().SetActive(claimable);
    button->interactable = claimable;
    // Claimed is tested before complete, because a claimed record can still count as complete and
    // would otherwise read "CLAIM".
    if (fw::Transform* t = button->transform().Find("Text"))
        if (auto* caption = t->object().GetComponent<fw::Label>())
            caption->text = linkedAchievement->IsRewardClaimed()         ? "CLAIMED"
                            : linkedAchievement->IsAchievementComplete() ? "CLAIM"
                                                                         : "LOCKED";
}

void AchievementUI::UpdateVisuals() {
    if (!linkedAchievement) return;
    const bool complete = linkedAchievement->IsAchievementComplete();
    if (fw::Image* back = backgroundImage.Get()) back->color = complete ? completedColor : defaultColor;
    if (fw::Object* effect = completionEffect.Get()) effect->SetActive(complete);
    if (fw::Image* icon = achievementImage.Get()) icon->sprite = linkedAchievement->achievementSprite;
}

void AchievementUI::OnClaimButtonClicked() {
    AchievementBase* record = linkedAchievement;
    // Asked again at the press, since the button's state dates from the last refresh; a refused
    // press plays no sound.
    if (!record || !record->CanClaimReward()) return;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClickSound();
    if (AchievementTracker* tracker = AchievementTracker::Instance.Get())
        tracker->ClaimAchievementReward(record);
    else
        fw::Log::Error("AchievementTracker.Instance is null!");
}

}  // namespace ferrowind
