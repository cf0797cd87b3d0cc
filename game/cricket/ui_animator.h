#pragma once
// Animates an interface element as it appears: a fade, an endless pulse, or a slide in from one side. All
// run in real time, so they play while the match is paused.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace ferrowind {

enum class UIAnimationType : int {
    FadeIn = 0,
    FadeOut = 1,
    PopUpLoop = 2,
    SlideInFromLeft = 3,
    SlideInFromRight = 4,
    SlideInFromTop = 5,
    SlideInFromBottom = 6,
};

class UIAnimator : public fw::Component {
public:
    UIAnimationType animationType = UIAnimationType::FadeIn;
    float duration = 0.5f;
    fw::Vec2 slideOffset{1000, 0};
    float slideSpeed = 2000;
    float pulseSpeed = 2;
    float pulseAmount = 0.05f;
    fw::Ref<fw::CanvasGroup> canvasGroup;
    fw::Ref<fw::RectTransform> rectTransform;

    void PlayAnimation();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    fw::Routine Fade(float from, float to);
    fw::Routine PopUpLoop();
    fw::Routine SlideIn(fw::Vec2 offset);
};

}  // namespace ferrowind
