#pragma once
// Shows the player where a new task is: hides the on-screen controls and status bars, spawns a turning
// camera at the player's eyes aimed at the target, and brings the controls back when it is done.
#include <vector>

#include "game/core/rotate_camera.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class RotationCameraSpawner : public fw::Component {
public:
    static inline fw::Ref<RotationCameraSpawner> instance;  // set when created; empty once destroyed
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    const fw::Template* cameraTemplate = nullptr;  // carries a camera and a RotateCamera
    fw::Ref<fw::Object> cameraParent;
    std::vector<fw::Ref<fw::Object>> listOfObjects;  // on-screen controls hidden while it turns
    fw::Ref<RotateCamera> spawnedCamera;             // the camera turning now, if any

    // A second call while a camera is still turning replaces that camera with one aimed at the new target.
    void SpawnCamera(fw::Object* lookAtTransform);
    void ShowTouchControls();

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }

private:
    void HideTouchControls();
};

}  // namespace ferrowind
