/*
 * Moves the delivery list between two anchored positions and switches the next-delivery panel,
 * arrow and caption to match. The toggle and the public show and hide calls all end in Slide,
 * which drops a request while inAnimation is set. The state changes when a slide starts, and the
 * flag is cleared when it completes.
 */
#include "game/shop/deliveries_show_handler.h"

#include "game/shop/delivery_ui.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace ferrowind {

void DeliveriesShowHandler::Awake() { fw::PublishInstance(instance, this, kDuplicateRule); }

void DeliveriesShowHandler::Start() {
    if (fw::Button* toggle = toggleButton.Get()) {
        fw::Ref<DeliveriesShowHandler> self(this);
        toggle->onClick.AddListener([self] {
            DeliveriesShowHandler* h = self.Get();
            // The hint is put away before Slide decides anything, so even a tap that falls during
            // a slide dismisses it.
            if (!h) return;
            // The next-delivery panel's one-time hint points at this toggle: once tapped, it has done its work.
            if (fw::CanvasGroup* group = h->activeDeliveryCanvasGroup.Get())
                if (auto* next = group->object().GetComponent<ActiveDeliveryTimerShow>())
                    if (fw::Object* hint = next->touchTutorial.Get()) hint->SetActive(false);
            if (h->currentState == DeliveryContentState::Showing)
                h->HideDeliveryContent();
            else
                h->ShowDeliveryContent();
        });
    }
    // This goes through the same slide as a tap: the list jumps to the showing place and moves out
    // over kSlideSeconds, and taps in that half second don't move it.
    HideDeliveryContent();
}

void DeliveriesShowHandler::ShowDeliveryContent() { Slide(DeliveryContentState::Showing); }

void DeliveriesShowHandler::HideDeliveryContent() { Slide(DeliveryContentState::Hidden); }

void DeliveriesShowHandler::Slide(DeliveryContentState to) {
    // Leaving before anything is touched keeps the panel, arrow, caption and state in agreement
    // with the slide under way.
    if (inAnimation) return;
    const bool showing = to == DeliveryContentState::Showing;
    if (fw::CanvasGroup* group = activeDeliveryCanvasGroup.Get()) {
        group->alpha = showing ? 0.0f : 1.0f;
        // Alpha only affects drawing; this flag goes with it so that the unseen panel doesn't
        // catch touches meant for what lies behind it.
        group->blocksRaycasts = !showing;
    }
    if (fw::Object* arrow = arrowImage.Get()) {
        arrow_.Kill();
        // The interface draws glyphs upright, so a turned arrow also shows the way it now points.
        fw::Ref<fw::Label> glyph(arrow->GetComponent<fw::Label>());
        arrow_ = fw::Tweens::LocalRotate(arrow, {0, 0, showing ? 180.0f : 0.0f}, kArrowSeconds, fw::RotateMode::Fast)
                     .OnComplete([glyph, showing] {
                         if (fw::Label* l = glyph.Get()) l->text = showing ? ">" : "<";
                     });
    }
    inAnimation = true;
    currentState = to;
    if (fw::Label* caption = statusText.Get()) caption->text = showing ? "HIDE" : "SHOW";

    fw::Object* list = objectToAnimate.Get();
    fw::Object* from = (showing ? hiddenTransform : showingTransform).Get();
    fw::Object* toward = (showing ? showingTransform : hiddenTransform).Get();
    if (!list || !from || !toward) {
        // Nothing to move: the state is taken at once, and the toggle stays usable.
        inAnimation = false;
        return;
    }
    fw::RectTransform* rect = &fw::RectTransform::Of(*list);
    // Starting from the fixed place, wherever the list now stands, makes each slide cover the same
    // path in the same time.
    rect->anchoredPosition = fw::RectTransform::Of(*from).anchoredPosition;
    fw::Ref<DeliveriesShowHandler> self(this);
    slide_ = fw::Tweens::To(
                 list, [rect] { return rect->anchoredPosition; }, [rect](fw::Vec2 v) { rect->anchoredPosition = v; },
                 fw::RectTransform::Of(*toward).anchoredPosition, kSlideSeconds)
                 .SetEase(fw::Ease::InOutSine)
                 .OnComplete([self] {
                     // The handler is looked up again on completion, since it may be gone by the
                     // time the slide ends.
                     if (DeliveriesShowHandler* h = self.Get()) h->inAnimation = false;
                 });
}

}  // namespace ferrowind
