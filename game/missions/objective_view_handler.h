#pragma once
// The objective panel: the running task's heading and description, brought in by a short animation at
// every task start (the garage's badge pops, the panel slides out and back in with the new texts).
#include <string>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/tween/sequence.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ferrowind {

class QuestsBase;

class ObjectiveViewHandler final : public fw::Component {
public:
    static inline fw::Ref<ObjectiveViewHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    // Interface objects beside the panel, under the same parent: the panel's x first goes to the one,
    // then comes to rest at the other.
    fw::Ref<fw::Object> moveFromLocation;
    fw::Ref<fw::Object> moveToLocation;
    fw::Ref<fw::Label> headingText;
    fw::Ref<fw::Label> descrText;
    // Shown beside the popping badge while the texts are hidden, so the panel never stands empty.
    fw::Ref<fw::Label> updatingText;
    // The badge that pops during the animation: the garage's logo, or its own picture until there is one.
    fw::Ref<fw::Image> checkMarkImage;
    std::string headingString = "Wait For Car";
    std::string descrString = "Wait for the car to arrive to your shop";
    fw::Ref<fw::Object> objectiveRef;
    fw::Sequence animationSequence;

    // The panel grows to hold its texts wrapped at their width, never below this height.
    float minPanelHeight = 90;

    static constexpr float kBadgeSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.25f;

    // Shows the task's heading and description and plays the animation.
    void UpdateQuest(QuestsBase* activeQuest);
    // Hides the panel.
    void RevertToDefault();
    // Sizes the heading, the description and the panel (with its slide positions) to the texts.
    void FitToText();
    // The texts are hidden until the panel has slid out (1.25 s), on real time.
    void PlayAnimation();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
};

}  // namespace ferrowind
