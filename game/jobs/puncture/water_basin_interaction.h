#pragma once
// The water basin: a wheel laid in it is turned step by step with the rotate control until, after enough
// turning, its leak shows; the patch pressed on the leak is finished here.
#include "platform/anim/animator.h"
#include "platform/core/component.h"

namespace ferrowind {

class InteractableData;

class WaterBasinInteraction : public fw::Component {
public:
    // Where a wheel lies; the wheel becomes its child, and turning the wheel turns this object.
    fw::Ref<fw::Object> tyrePlacementLocation;
    // Put on the leak's spot when a wheel is placed, and animated there until the patch goes on.
    fw::Ref<fw::Object> patchPlacementTransform;
    fw::Ref<fw::Animator> patchAnimator;
    fw::Ref<fw::Object> _tyreTransform;
    // Kept for the scene data; handed to the wheel, which does not use it.
    fw::Ref<fw::Object> _patchTransform;

    static constexpr float rotationStep = 15.0f;
    static constexpr float requiredRotationTime = 3.0f;
    static constexpr float kTurnSeconds = 0.25f;

    float rotationTimer = 0;
    bool cycleCompleted = false;
    bool isRotating = false;

    // A wheel whose leak is patched is done with the basin: it is not laid in again.
    bool TakesTyre(const InteractableData& tyreInteractable) const;
    void PlaceTyre(InteractableData* tyreInteractable);
    // Whether the wheel lying here still has a leak to find, so that turning it means something.
    bool CanTurnTyre() const;
    // One 15-degree turn; a press during a turn cuts it short and turns on from where it stopped. A wheel
    // whose leak is already found or patched is not turned.
    void RotateTyre();
    void ResetRotationState();
    bool HasTyre() const;
    // The wheel lying in the basin, or nullptr.
    InteractableData* GetWheelInteractable() const;
    // Finishes a pressed patch: the hint stops and the wheel keeps its sealed leak.
    void ApplyPatch(InteractableData* patchInteractable);
    // Moves the patch hint onto the leak and leaves it standing there.
    void ApplyPatchPosition(fw::Transform* punctureTransform);
    void OnRotationCycleCompleted();

protected:
    // Only frames in which a turn is running count towards finding the leak.
    void Update() override;
};

}  // namespace ferrowind
