/*
 * Labels delivery states and mirrors the first entry of the delivery list in a panel. Each frame
 * Update stores that entry in activeSkipData and copies its cost and time, and the skip handlers
 * forward taps to the entry's own buttons, so the skipping itself stays with the entry. OnEnable
 * shows a touch hint until a stored flag says it has been shown.
 */
#include "game/shop/delivery_ui.h"

#include "game/core/sound_manager.h"
#include "game/missions/skip_button_data.h"
#include "game/core/stored_keys.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

void DeliveryUIStateVisualizer::SetOrderState(ShopOrder::OrderState state) {
    fw::Label* label = stateText.Get();
    if (!label) return;
    switch (state) {
        case ShopOrder::OrderState::Waiting:
            label->text = "WAITING";
            label->color = waitingColor;
            break;
        case ShopOrder::OrderState::InProgress:
            label->text = "DELIVERING";
            label->color = inProgressColor;
            break;
        case ShopOrder::OrderState::Delivered:
            label->text = "DELIVERED";
            label->color = deliveredColor;
            break;
    }
}

namespace {
void PlayClick() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClickSound();
}
}  // namespace

void ActiveDeliveryTimerShow::OnSkipButton() {
    PlayClick();
    if (SkipButtonData* entry = activeSkipData.Get())
        if (fw::Button* b = entry->skipButton.Get()) b->onClick.Invoke();
}

void ActiveDeliveryTimerShow::OnSkipButtonAd() {
    // The entry's ad button plays its own click; one ad, and its reward skips the order.
    if (SkipButtonData* entry = activeSkipData.Get())
        if (fw::Button* b = entry->skipButtonAd.Get()) {
            b->onClick.Invoke();
            return;
        }
    // Reached only when there is no entry or it has no ad button; the tap is then answered with a
    // click alone.
    PlayClick();
}

void ActiveDeliveryTimerShow::SetSkipButtonsInteractable(bool state) {
    for (auto& ref : skipButtons)
        if (fw::Button* b = ref.Get()) b->interactable = state;
}

void ActiveDeliveryTimerShow::OnEnable() {
    fw::Prefs& prefs = fw::Prefs::Current();
    fw::Object* hint = touchTutorial.Get();
    if (prefs.HasKey(keys::ShownTutorialDelivery.name)) {
        if (hint) hint->SetActive(false);
        return;
    }
    if (hint) hint->SetActive(true);
    if (fw::Button* b = parentButton.Get()) {
        // The listener may outlive the hint, so it holds a reference that it checks on each tap
        // instead of a bare pointer.
        fw::Ref<fw::Object> hintRef(hint);
        b->onClick.AddListener([hintRef] {
            if (fw::Object* h = hintRef.Get()) h->SetActive(false);
        });
    }
    // The flag is set when the hint appears, not when it is tapped, so a hint that was ignored
    // does not come back at a later enabling.
    prefs.SetInt(keys::ShownTutorialDelivery.name, 1);
}

void ActiveDeliveryTimerShow::Update() {
    fw::Object* list = deliveriesParent.Get();
    if (!list || list->transform.ChildCount() == 0) {
        if (fw::Label* s = statusText.Get()) s->text = "No New Delivery";
        return;
    }
    fw::Object& first = list->transform.GetChild(0)->object();
    auto* entry = first.GetComponent<SkipButtonData>();
    activeSkipData = entry;
    if (!entry) return;
    if (fw::Label* c = skipCostText.Get()) c->text = entry->GetSkipCost();
    const std::string timer = entry->GetTime();
    if (fw::Label* s = statusText.Get()) s->text = "Next Delivery " + timer;
    const bool wanted = timer.find(SkipButtonData::kIncomingText) == std::string::npos;
    // The buttons are touched only when the answer changes. The remembered state starts as true,
    // so they are expected to start out interactable.
    if (wanted != lastInteractableState) {
        SetSkipButtonsInteractable(wanted);
        lastInteractableState = wanted;
    }
}

}  // namespace ferrowind
