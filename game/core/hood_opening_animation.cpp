#include "game/core/hood_opening_animation.h"

#include "platform/tween/tweens.h"

namespace ferrowind {

void HoodOpeningAnimation::OpenHood() {
    fw::Object* hood = hoodTransform.Get();
    if (!hood) return;
    // Mid-way through shutting, the hood is not at its closed rotation: keep the one remembered before.
    if (!open_ && !swingTween_.IsActive()) originalRotation = hood->transform.localRotation;
    swingTween_.Kill();
    open_ = true;
    swingTween_ = fw::Tweens::LocalRotate(hood, rotationValues, swingDuration).SetEase(fw::Ease::OutBack);
}

void HoodOpeningAnimation::CloseHood() {
    fw::Object* hood = hoodTransform.Get();
    if (!hood || !open_) return;
    swingTween_.Kill();
    open_ = false;
    swingTween_ = fw::Tweens::LocalRotate(hood, originalRotation, swingDuration).SetEase(fw::Ease::OutBack);
}

}  // namespace ferrowind
