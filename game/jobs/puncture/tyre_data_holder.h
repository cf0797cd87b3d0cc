#pragma once
// One wheel of a customer vehicle: its bolts, its close-up camera and its leak mark, and the steps the
// puncture job takes it through — bolts out, into the basin, leak found, patched, fitted back.
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/core/component.h"

namespace ferrowind {

class TyreDataHolder : public fw::Component {
public:
    // Each bolt carries a collider, an InteractableData, a renderer with an outline and a BoltInteraction.
    std::vector<fw::Ref<fw::Object>> boltTransforms;
    // The close-up camera of this wheel, switched on for the bolt stage.
    fw::Ref<fw::Object> relatedVirtualCamera;
    // The leak mark, inactive until found: an InteractableData, a DummyPatch, a collider and bubbles below.
    fw::Ref<fw::Object> punctureObject;
    WheelStatus wheelStatus = WheelStatus::Fixed;
    PunctureStatus punctureStatus = PunctureStatus::NotVisible;
    // Where the wheel lies in the basin: local position, world Euler angles.
    fw::Vec3 placementPositionPuncture{};
    fw::Vec3 placementRotationPuncture{};
    int boltRemoved = 0;
    bool canBeRotated = false;
    // The wheel's place on its vehicle, recorded before the first frame.
    fw::Vec3 originalPosition{};
    fw::Vec3 originalRotation{};
    fw::Ref<fw::Object> originalParent;
    bool patchVisible = false;

    // Makes every bolt tappable: collider on, outline shown, hand hint shown.
    void EnablingBolts();
    // Counts one bolt out; the last one hands the wheel to the player and ends the bolt task.
    void UpdateBoltRemoved();
    // The leak mark's transform, or nullptr when the wheel has none.
    fw::Transform* GetPunctureTransform() const;
    // Lays the wheel in the basin's pose.
    void ApplyRotationAndPositionForPuncture();
    // Shows the leak (once, and never after it was patched) and takes the wheel out of use.
    void ShowPuncture();
    // True once the shown leak carries a patch.
    bool CheckDonePatching() const;
    // Sends the patch onto the shown leak; does nothing before the leak shows or once it is patched.
    void ApplyPatch();
    // Stops the bubbles and keeps the leak mark with the wheel; the argument is kept for the callers.
    void HidePuncture(fw::Transform* _patchTransform);
    // Back onto the recorded parent, easing into the recorded pose over half a second.
    void RevertToOriginalPosition();
    void SetRotationBool(bool value);

protected:
    void Start() override;
};

}  // namespace ferrowind
