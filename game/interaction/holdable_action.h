#pragma once
// Lets an interface button tell a tap from a press-and-hold: a tap runs one action, a hold runs another
// every frame until the finger lifts or slides off, and a tap-and-hold hint appears shortly after the button
// becomes usable. The button's usable flag governs everything.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace ferrowind {

class HoldableAction : public fw::Component, public fw::PointerHandler {
public:
    // How long a press must last to count as a hold.
    float holdThreshold = 0.5f;
    // Measure the threshold and the hint delay in real time, so holds work while the game is paused.
    bool useUnscaledTime = true;
    // The hint shown over the button; optional.
    fw::Ref<fw::Object> tapAndHoldSprite;
    float hintShowDelay = 0.2f;

    fw::UiEvent<> onClick;
    fw::UiEvent<> onHoldStart;
    // Once per frame while the hold lasts, starting in the frame of onHoldStart.
    fw::UiEvent<> onHold;
    // A hold ended: the finger lifted or slid off.
    fw::UiEvent<> onHoldRelease;
    // The finger slid off before the threshold.
    fw::UiEvent<> onCancel;

    bool isHolding = false;
    bool holdTriggered = false;
    // Swallows the tap the interface reports after a hold.
    bool suppressClick = false;
    fw::RoutineHandle holdRoutine{};
    fw::RoutineHandle hintRoutine{};
    fw::Ref<fw::Button> button;
    bool wasInteractableLastFrame = false;

    // The four pointer notifications, also callable directly.
    void OnPointerDown(const fw::PointerEvent& e) override;
    void OnPointerUp(const fw::PointerEvent& e) override;
    void OnPointerClick(const fw::PointerEvent& e) override;
    void OnPointerExit(const fw::PointerEvent& e) override;
    void CancelHold();
    void ShowTapAndHoldHintDelayed();
    void HideTapAndHoldHint();
    bool IsUsable() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    fw::Routine HoldCheckRoutine();
    fw::Routine HintDelayRoutine();
    float FrameSeconds() const;
    void StopHoldCheck();
};

}  // namespace ferrowind
