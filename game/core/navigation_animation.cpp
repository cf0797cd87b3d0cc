#include "game/core/navigation_animation.h"

#include "platform/tween/tweens.h"

namespace ferrowind {

void NavigationAnimation::OnEnable() {
    originalRotation = transform().localRotation;
    // Each turn carries on from where the last one ended, so the spin never jumps back.
    rotationTween = fw::Tweens::LocalRotate(&object(), fw::Vec3{0, rotationAngle, 180}, rotationDuration, rotateMode)
                        .SetEase(ease)
                        .SetLoops(loops, fw::LoopType::Incremental);
}

void NavigationAnimation::OnDisable() {
    rotationTween.Kill();
    transform().localRotation = originalRotation;
}

}  // namespace ferrowind
