/*
 * Turns the marker with a looping tween while it is enabled and hides its mesh when the main
 * camera comes near. Disabling undoes both, so the next enabling remembers the true rest rotation.
 */
#include "game/core/navigation_animation.h"

#include "platform/core/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tweens.h"

namespace ferrowind {

void NavigationAnimation::OnEnable() {
    originalRotation = transform().localRotation;
    // Each turn carries on from where the last one ended, so the spin never jumps back.
    rotationTween = fw::Tweens::LocalRotate(&object(), fw::Vec3{0, rotationAngle, 180}, rotationDuration, rotateMode)
                        .SetEase(ease)
                        .SetLoops(loops, fw::LoopType::Incremental);
}

void NavigationAnimation::LateUpdate() {
    auto* shape = GetComponent<fw::MeshRenderer>();
    const fw::Camera* view = fw::Camera::Main();
    if (!shape || !view) return;
    fw::Vec3 d = transform().Position() - view->transform().Position();
    // Squares are compared, which saves a root, and height is left out: at 2.6 the limit is 6.76,
    // so an offset of (1.5, 4, 2) gives 6.25 and hides the marker.
    bool near = d.x * d.x + d.z * d.z < hideWithin * hideWithin;
    if (shape->enabled() == near) shape->SetEnabled(!near);
}

void NavigationAnimation::OnDisable() {
    if (auto* shape = GetComponent<fw::MeshRenderer>()) shape->SetEnabled(true);
    // The tween ends first, so it cannot turn the marker again after the reset.
    rotationTween.Kill();
    transform().localRotation = originalRotation;
}

}  // namespace ferrowind
