#pragma once
// The oil change on one customer vehicle: under the open hood the old oil is siphoned off into a jar, then
// fresh oil is poured in from a bottle, each half in its own close-up with the hub's siphoning panel. Each
// half ends one task of the mission, once and in order; the second use of a kit on a served vehicle is
// refused.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"

namespace ferrowind {

class SiphoningHandler : public fw::Component {
public:
    // Close-up rigs of the two halves (objects with a virtual camera).
    fw::Ref<fw::Object> siphoningCamera, gasCamera;
    fw::Ref<fw::Object> siphoningTubeObject, gasBottleObject;
    // The drained oil collecting in the jar: the hub's draining steps raise its height.
    fw::Ref<fw::Object> cylinderObject;
    // Shown during one half only.
    std::vector<fw::Ref<fw::Object>> objectsForSiphoning, objectsForGas;
    // The bottle's pouring, with the triggers "Insert" (pouring starts) and "Stop" (the button let go).
    fw::Ref<fw::Animator> gasAnimator;
    // The engine's trigger volume: hidden until the job is set up.
    fw::Ref<fw::Object> engineTriggerObject;
    // The oil change is complete.
    bool doneSiphoning = false;

    // The job is set up on this vehicle (after the hood has opened).
    void SetForEngineOil();
    bool CanInteract() const { return !doneSiphoning; }
    // The player used a kit on the vehicle: the draining close-up.
    void ChangeToEngineCamera();
    // The old oil is out: the filling close-up. Only once, and only while draining.
    void DoneRemovingGas();
    // The new oil is in: back to the player. Only once, and only after the old oil is out.
    void DoneAddingGas();
    void ChangeToPlayerCamera();

    // Which half the job is in; nothing has started before the kit is used.
    enum class Stage { NotStarted, Draining, Filling, Done };
    Stage stage() const { return stage_; }

protected:
    void Start() override;

private:
    Stage stage_ = Stage::NotStarted;
};

}  // namespace ferrowind
