/*
 * Sorts pointer events on a button into tap, hold and cancel by running a per-frame timer against
 * the release. A press starts HoldCheckRoutine; if isHolding is still set when the threshold
 * passes, the routine sets holdTriggered and suppressClick, which decide what the later pointer-up
 * and click do. Update watches the button between events and ends a hold once it stops being
 * usable. The hint has its own delayed routine, started when the button becomes usable and stopped
 * by a press.
 */
#include "game/interaction/holdable_action.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace ferrowind {

namespace {
void ShowObject(const fw::Ref<fw::Object>& o, bool shown) {
    if (fw::Object* obj = o.Get()) obj->SetActive(shown);
}
}  // namespace

bool HoldableAction::IsUsable() const {
    const fw::Button* b = button.Get();
    return b && b->IsInteractable();
}

float HoldableAction::FrameSeconds() const {
    return useUnscaledTime ? fw::Time::UnscaledDeltaTime() : fw::Time::DeltaTime();
}

void HoldableAction::Awake() {
    button = GetComponent<fw::Button>();
    if (!button) fw::Log::Warning("HoldableAction on '" + name() + "' has no button: it will never act");
    HideTapAndHoldHint();
    // Taking the present state as the baseline keeps Update from reading the first frame as a
    // change.
    wasInteractableLastFrame = IsUsable();
}

void HoldableAction::OnEnable() {
    wasInteractableLastFrame = IsUsable();
    if (isHolding) {
        isHolding = false;
        StopHoldCheck();
    }
    if (wasInteractableLastFrame)
        ShowTapAndHoldHintDelayed();
    else
        HideTapAndHoldHint();
}

void HoldableAction::OnDisable() {
    StopHoldCheck();
    StopRoutine(hintRoutine);
    hintRoutine = {};
    isHolding = false;
    holdTriggered = false;
    suppressClick = false;
    ShowObject(tapAndHoldSprite, false);
}

void HoldableAction::Update() {
    bool usable = IsUsable();
    // A button switched off mid-hold (its gauge is full) ends the hold without a release.
    if (isHolding && !usable) CancelHold();
    if (usable && !wasInteractableLastFrame)
        ShowTapAndHoldHintDelayed();
    else if (!usable && wasInteractableLastFrame)
        HideTapAndHoldHint();
    wasInteractableLastFrame = usable;
}

void HoldableAction::OnPointerDown(const fw::PointerEvent& e) {
    if (e.button != 0 || !IsUsable()) return;
    HideTapAndHoldHint();
    isHolding = true;
    holdTriggered = false;
    suppressClick = false;
    StopHoldCheck();
    holdRoutine = StartRoutine(HoldCheckRoutine());
}

void HoldableAction::OnPointerUp(const fw::PointerEvent& e) {
    if (e.button != 0 || !isHolding) return;
    isHolding = false;
    StopHoldCheck();
    if (holdTriggered && IsUsable())
        onHoldRelease.Invoke();
    else if (IsUsable())
        ShowTapAndHoldHintDelayed();
}

void HoldableAction::OnPointerClick(const fw::PointerEvent& e) {
    if (e.button != 0 || !IsUsable()) return;
    // After a hold the flag is set, so this click is dropped and the flag cleared for the next
    // one; a short tap finds it false and fires.
    if (!suppressClick) onClick.Invoke();
    suppressClick = false;
}

void HoldableAction::OnPointerExit(const fw::PointerEvent&) {
    if (isHolding) CancelHold();
}

void HoldableAction::CancelHold() {
    // Clearing isHolding first makes a later pointer-up return at once, so a hold that slid off
    // does not report its release twice.
    isHolding = false;
    StopHoldCheck();
    // A button that is no longer usable ends its hold silently: neither onHoldRelease nor onCancel
    // fires.
    if (!IsUsable()) return;
    if (holdTriggered) {
        onHoldRelease.Invoke();
        return;
    }
    onCancel.Invoke();
    ShowTapAndHoldHintDelayed();
}

void HoldableAction::StopHoldCheck() {
    StopRoutine(holdRoutine);
    holdRoutine = {};
}

fw::Routine HoldableAction::HoldCheckRoutine() {
    float elapsed = 0;
    // With a threshold of 0.5 and frames of 0.25 s, elapsed goes 0, 0.25, 0.5 and the hold starts
    // after two waits.
    while (elapsed < holdThreshold) {
        if (!isHolding || !IsUsable()) co_return;
        co_await fw::WaitFrame{};
        elapsed += FrameSeconds();
    }
    if (!IsUsable()) co_return;
    holdTriggered = true;
    suppressClick = true;
    HideTapAndHoldHint();
    onHoldStart.Invoke();
    // An onHoldStart listener may switch the button off, so usability is tested again before the
    // first onHold.
    while (isHolding && IsUsable()) {
        onHold.Invoke();
        co_await fw::WaitFrame{};
    }
}

void HoldableAction::ShowTapAndHoldHintDelayed() {
    if (!tapAndHoldSprite || !IsUsable()) return;
    StopRoutine(hintRoutine);
    hintRoutine = StartRoutine(HintDelayRoutine());
}

void HoldableAction::HideTapAndHoldHint() {
    StopRoutine(hintRoutine);
    hintRoutine = {};
    ShowObject(tapAndHoldSprite, false);
}

fw::Routine HoldableAction::HintDelayRoutine() {
    float elapsed = 0;
    while (elapsed < hintShowDelay) {
        if (!IsUsable() || isHolding) co_return;
        co_await fw::WaitFrame{};
        elapsed += FrameSeconds();
    }
    if (IsUsable() && !isHolding) ShowObject(tapAndHoldSprite, true);
}

}  // namespace ferrowind
