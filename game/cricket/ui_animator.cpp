/*
 * Plays one animation on an interface element each time it is enabled. Awake collects the canvas
 * group and rect transform, and PlayAnimation then picks a routine by animationType. Fades write
 * alpha, the pulse writes scale and slides write the anchored position, each stepping once per
 * frame on unscaled time.
 */
#include "game/cricket/ui_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace ferrowind {

void UIAnimator::Awake() {
    auto* group = GetComponent<fw::CanvasGroup>();
    // Added when missing, so fades have an alpha to write; a missing rect transform instead makes
    // SlideIn end early.
    if (!group) group = object().AddComponent<fw::CanvasGroup>();
    canvasGroup = fw::Ref<fw::CanvasGroup>(group);
    rectTransform = fw::Ref<fw::RectTransform>(GetComponent<fw::RectTransform>());
}

void UIAnimator::OnEnable() { PlayAnimation(); }

void UIAnimator::PlayAnimation() {
    // PopUpLoop never ends by itself, and two running routines would write over each other's
    // values.
    StopAllRoutines();
    switch (animationType) {
        case UIAnimationType::FadeIn: StartRoutine(Fade(0, 1)); break;
        case UIAnimationType::FadeOut: StartRoutine(Fade(1, 0)); break;
        case UIAnimationType::PopUpLoop: StartRoutine(PopUpLoop()); break;
        case UIAnimationType::SlideInFromLeft: StartRoutine(SlideIn({-slideOffset.x, 0})); break;
        case UIAnimationType::SlideInFromRight: StartRoutine(SlideIn({slideOffset.x, 0})); break;
        case UIAnimationType::SlideInFromTop: StartRoutine(SlideIn({0, slideOffset.y})); break;
        case UIAnimationType::SlideInFromBottom: StartRoutine(SlideIn({0, -slideOffset.y})); break;
    }
}

fw::Routine UIAnimator::Fade(float from, float to) {
    float elapsed = 0;
    if (fw::CanvasGroup* g = canvasGroup.Get()) g->alpha = from;
    while (elapsed < duration) {
        co_await fw::WaitFrame{};
        elapsed += fw::Time::UnscaledDeltaTime();
        float u = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1;
        if (fw::CanvasGroup* g = canvasGroup.Get()) g->alpha = from + (to - from) * u;
    }
    // Also covers a duration of 0 or less, where the loop is skipped.
    if (fw::CanvasGroup* g = canvasGroup.Get()) g->alpha = to;
}

fw::Routine UIAnimator::PopUpLoop() {
    transform().localScale = {1, 1, 1};
    float t = 0;
    for (;;) {
        co_await fw::WaitFrame{};
        t += fw::Time::UnscaledDeltaTime() * pulseSpeed;
        // With the defaults the scale swings between 0.95 and 1.05, about once every 3.1 seconds.
        float s = 1 + pulseAmount * std::sin(t);
        transform().localScale = {s, s, s};
    }
}

fw::Routine UIAnimator::SlideIn(fw::Vec2 offset) {
    // One frame first, so the layout has placed the element.
    co_await fw::WaitFrame{};
    fw::RectTransform* r = rectTransform.Get();
    if (!r) co_return;
    fw::Vec2 target = r->anchoredPosition, start = target + offset;
    r->anchoredPosition = start;
    // The default 1000 offset at speed 2000 takes 0.5 s; the 0.01 floor keeps the division by
    // length valid when the offset is zero.
    float length = std::max(0.01f, (target - start).Length() / slideSpeed), elapsed = 0;
    while (elapsed < length) {
        co_await fw::WaitFrame{};
        elapsed += fw::Time::UnscaledDeltaTime();
        float u = std::clamp(elapsed / length, 0.0f, 1.0f);
        // Eases in and out: u of 0.25 gives about 0.16, and 0.5 gives 0.5.
        float s = 3 * u * u - 2 * u * u * u;
        if (fw::RectTransform* rt = rectTransform.Get()) rt->anchoredPosition = start + (target - start) * s;
    }
    if (fw::RectTransform* rt = rectTransform.Get()) rt->anchoredPosition = target;
}

}  // namespace ferrowind
