/*
 * Ties one delivery entry's labels and buttons to an order and keeps its countdown current.
 * AssignSkipButtonData stores the provider of the remaining seconds, rewires both buttons and
 * starts Countdown, which asks the provider anew at each step instead of subtracting, so a late
 * step causes no drift. The skipping itself is left to the actions passed in.
 */
#include "game/missions/skip_button_data.h"

#include <cstdio>

#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/services/ads_code_dravik.h"
#include "platform/core/log.h"

namespace ferrowind {

namespace {

void PlayClick() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClickSound();
}

void SetUsable(const fw::Ref<fw::Button>& button, bool usable) {
    if (fw::Button* b = button.Get()) b->interactable = usable;
}

}  // namespace

std::string SkipButtonData::FormatTime(int seconds) {
    // Without the clamp, -5 would print as "00:-5".
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string SkipButtonData::GetTime() const {
    fw::Label* t = timerText.Get();
    return t ? t->text : std::string();
}

std::string SkipButtonData::GetSkipCost() const {
    fw::Label* c = skipCostText.Get();
    return c ? c->text : std::string();
}

void SkipButtonData::AssignSkipButtonData(const std::string& deliveryName, std::function<int()> remainingTimeProvider,
                                          int skipCost, std::function<void()> skipAction,
                                          std::function<void()> rewardedAction) {
    if (fw::Label* n = deliveryNameText.Get()) n->text = deliveryName;
    if (fw::Label* c = skipCostText.Get()) c->text = std::to_string(skipCost);
    getRemainingTimeFunc = std::move(remainingTimeProvider);
    // Read once per binding as the full length: bound at 120 seconds, a later reading of 30 fills
    // a quarter.
    initialTime = getRemainingTimeFunc ? getRemainingTimeFunc() : 0;

    if (fw::Button* b = skipButton.Get()) {
        // A reused entry would otherwise also run the previous order's skip on a click.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([skipAction] {
            PlayClick();
            if (skipAction) skipAction();
        });
    }
    if (fw::Button* b = skipButtonAd.Get()) {
        b->onClick.RemoveAllListeners();
        fw::Ref<SkipButtonData> self(this);
        b->onClick.AddListener([self, rewardedAction] {
            PlayClick();
            Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get();
            SkipButtonData* entry = self.Get();
            if (!ads || !entry) {
                fw::Log::Warning("No ad service: the delivery cannot be skipped by an advertisement");
                return;
            }
            // With ads off the click ends here: no advertisement is shown and no reward is
            // registered.
            if (GameManager* hub = GameManager::instance.Get(); hub && hub->TellIfAdsAreOff()) return;
            // Tied to the entry unless a longer-lived receiver was named: an entry gone before the reward (its
            // order delivered) skips nothing.
            fw::Component* receiver = entry->rewardReceiver.Get();
            // Registered before the ad is shown, so the callback is in place when the reward
            // arrives. It holds its own copy of the action and does not touch the entry, so it can
            // run for a receiver that outlives the entry.
            ads->RewardedFunction(receiver ? *receiver : *entry, [rewardedAction] {
                if (rewardedAction) rewardedAction();
            });
            ads->ShowRewardedAd();
        });
    }
    // A rebound entry with time left can be skipped again, whatever its last countdown left.
    SetUsable(skipButton, true);
    SetUsable(skipButtonAd, true);

    // The old countdown has to stop first, or two routines would write the same label and fill.
    if (timerRoutine) StopRoutine(timerRoutine);
    timerRoutine = StartRoutine(Countdown());
}

fw::Routine SkipButtonData::Countdown() {
    for (;;) {
        int left = getRemainingTimeFunc ? getRemainingTimeFunc() : 0;
        // Zero, a negative value or a missing provider ends the loop, even on the first pass, and
        // leaves the entry marked as incoming with both buttons unusable.
        if (left <= 0) break;
        if (fw::Label* t = timerText.Get()) t->text = FormatTime(left);
        // An initial time of 0 cannot be divided by, so the fill stays full; the clamp covers a
        // remaining time that has grown past the initial one.
        if (fw::Image* fill = timerFillImage.Get())
            fill->fillAmount = initialTime > 0 ? fw::Clamp01(float(left) / float(initialTime)) : 1.0f;
        // Real time: an order's delivery runs on the wall clock, also while the game is paused.
        co_await fw::WaitRealSeconds(1.0f);
    }
    if (fw::Label* t = timerText.Get()) t->text = kIncomingText;
    if (fw::Image* fill = timerFillImage.Get()) fill->fillAmount = 0;
    SetUsable(skipButton, false);
    SetUsable(skipButtonAd, false);
}

void SkipButtonData::OnDisable() {
    if (timerRoutine) StopRoutine(timerRoutine);
    // Emptied so that a later binding does not try to stop this routine again.
    timerRoutine = {};
}

}  // namespace ferrowind
