#pragma once
// Raises an object's price tag while the player looks at it and lowers it when the gaze moves on.
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/component.h"

namespace ferrowind {

class PriceAnimationHandler : public fw::Component {
public:
    std::string playTrigger = "Play";
    std::string returnToIdleTrigger = "Idle";
    fw::Ref<fw::Animator> relatedAnimator;

    void PlayAnimation();
    void ReturnAnimation();
};

}  // namespace ferrowind
