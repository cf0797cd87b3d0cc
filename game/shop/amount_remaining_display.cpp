/*
 * Polls one supply's stock from ConsumablesDataHandler each frame, writes it to the label and fill
 * bar, then scales the gauge in or out by the player's distance. The numbers are refreshed even
 * while the gauge is scaled to nothing, so they are current when it grows. isVisible remembers the
 * last change made, which keeps a new tween from starting every frame.
 */
#include "game/shop/amount_remaining_display.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/shop/consumables_data_handler.h"
#include "platform/tween/tweens.h"

namespace ferrowind {

void AmountRemainingDisplay::Start() {
    if (GameManager* hub = GameManager::instance.Get()) playerTransform = hub->playerObject;
    // Hidden until the first frame in which the player is near.
    transform().localScale = {0, 0, 0};
}

void AmountRemainingDisplay::Update() {
    UpdateUI();
    HandleVisibility();
}

void AmountRemainingDisplay::UpdateUI() {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    if (!stock) return;
    int amount = stock->CheckAmount(shopInteractableType);
    int capacity = stock->CheckMaxAmount(shopInteractableType);
    if (fw::Label* label = amountRemainingText.Get())
        label->text = std::to_string(amount) + " / " + std::to_string(capacity);
    // A stock of 3 out of 12 fills 0.25; without the casts, integer division would give 0.
    if (fw::Image* fill = fillImage.Get(); fill && capacity > 0)
        fill->fillAmount = fw::Clamp01(float(amount) / float(capacity));
}

void AmountRemainingDisplay::HandleVisibility() {
    fw::Object* player = playerTransform.Get();
    if (!player) return;
    float distance = fw::Vec3::Distance(transform().Position(), player->transform.Position());
    // A distance of exactly visibleDistance counts as near. The flag flips as a tween starts, so a
    // player who turns back halfway is answered at once.
    if (distance <= visibleDistance && !isVisible)
        ShowCanvas();
    else if (distance > visibleDistance && isVisible)
        HideCanvas();
}

void AmountRemainingDisplay::ShowCanvas() {
    isVisible = true;
    // The shrink may still be running: it stops where it is and the growth starts from there.
    scaleTween.Kill();
    scaleTween = fw::Tweens::Scale(&object(), fw::Vec3{1, 1, 1}, scaleDuration).SetEase(scaleEase).SetUpdate(true);
}

void AmountRemainingDisplay::HideCanvas() {
    isVisible = false;
    scaleTween.Kill();
    scaleTween =
        fw::Tweens::Scale(&object(), fw::Vec3{0, 0, 0}, scaleDuration).SetEase(fw::Ease::InBack).SetUpdate(true);
}

}  // namespace ferrowind
