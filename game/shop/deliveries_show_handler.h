#pragma once
// The on-screen delivery list slides in beside the screen's edge and back out of sight with its toggle; while it
// is in, the compact next-delivery panel is hidden, so the two are never seen together.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/tween/tween.h"

namespace fw {
class Button;
class CanvasGroup;
class Label;
}  // namespace fw

namespace ferrowind {

enum class DeliveryContentState { Hidden = 0, Showing = 1 };

class DeliveriesShowHandler final : public fw::Component {
public:
    static inline fw::Ref<DeliveriesShowHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    DeliveryContentState currentState = DeliveryContentState::Hidden;
    fw::Ref<fw::Label> statusText;  // the toggle's caption, "SHOW" or "HIDE"
    fw::Ref<fw::Button> toggleButton;
    // Interface objects under the list's parent: the list's anchored position out of sight and in view.
    fw::Ref<fw::Object> hiddenTransform, showingTransform;
    fw::Ref<fw::Object> objectToAnimate;  // the delivery list panel
    fw::Ref<fw::Object> arrowImage;       // the toggle's arrow
    fw::Ref<fw::CanvasGroup> activeDeliveryCanvasGroup;  // the next-delivery panel
    bool inAnimation = false;

    static constexpr float kArrowSeconds = 0.25f;
    static constexpr float kSlideSeconds = 0.5f;

    // Each jumps the list to where it leaves from and slides it to the other place; ignored during a slide.
    void ShowDeliveryContent();
    void HideDeliveryContent();

protected:
    void Awake() override;
    void Start() override;

private:
    void Slide(DeliveryContentState to);
    fw::Tween slide_, arrow_;
};

}  // namespace ferrowind
