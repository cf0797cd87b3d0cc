#pragma once
// One wheel bolt in the close-up view: a tap on it (through the animation camera) unscrews it, slides it
// out and, once the wrench is done, counts it out on its wheel.
#include <string>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace ferrowind {

class BoltInteraction : public fw::Component {
public:
    fw::Vec3 removalPosition{};
    fw::Ref<fw::Animator> boltAnimator;
    fw::Ref<fw::AudioSource> boltingAudio;
    std::string triggerName;
    bool isAnimating = false;
    fw::Ref<fw::Object> handSprite;

    static constexpr float kRayLength = 100;
    static constexpr float kSlideSeconds = 1;
    static constexpr float kRemovalSeconds = 1.25f;

    void ShowHandSprite();
    // A tap at a screen point: unscrews this bolt when the animation camera's ray meets its collider first.
    void HandleInput(fw::Vec2 screenPosition);
    void PlayRemovalAnimation();
    void DoneRemovalAnimation();
    // The outline width of the bolt's first renderer: above 0 draws the rim, 0 hides it.
    void SetOutlineWidth(float width);

protected:
    void Update() override;
};

}  // namespace ferrowind
