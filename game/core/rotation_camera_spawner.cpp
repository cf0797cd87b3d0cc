/*
 * Prepares the scene for a turning camera and undoes that afterwards. SpawnCamera checks its
 * inputs, removes a camera still turning, hides the controls, places a new instance on the parent
 * and starts it with LookAtTarget. That camera calls ShowTouchControls through the static instance
 * when it has turned back, so hiding and showing must cover the same things.
 */
#include "game/core/rotation_camera_spawner.h"

#include "game/core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ferrowind {

void RotationCameraSpawner::SpawnCamera(fw::Object* lookAtTransform) {
    // Checked before anything is hidden, so a refusal never leaves the player without controls.
    if (!cameraTemplate || !cameraParent || !lookAtTransform) {
        fw::Log::Error("RotationCameraSpawner: the camera template, camera parent and target must all be set; "
                       "no camera was spawned");
        return;
    }
    // Destroyed directly, without going through its Finish, so the player's camera stays off and
    // the controls stay hidden while the replacement takes over.
    if (RotateCamera* previous = spawnedCamera.Get()) fw::Destroy(&previous->object());
    spawnedCamera.Reset();

    HideTouchControls();
    fw::Object* cam = fw::Instantiate(*cameraTemplate, cameraParent.Get());
    // The pose is set before LookAtTarget, which records the current rotation as the one to come
    // back to.
    cam->transform.localPosition = fw::Vec3::Zero();
    cam->transform.localRotation = fw::Quat::Identity();
    RotateCamera* turning = cam->GetComponentInChildren<RotateCamera>(true);
    if (!turning) {
        fw::Log::Error("RotationCameraSpawner: the camera template '" + cameraTemplate->name() +
                       "' has no RotateCamera; add one to it");
        fw::Destroy(cam);
        // The controls are already hidden here and no camera will run to bring them back, so this
        // path must do it.
        ShowTouchControls();
        return;
    }
    spawnedCamera = turning;
    turning->LookAtTarget(lookAtTransform);
}

void RotationCameraSpawner::HideTouchControls() {
    if (GameManager* hub = GameManager::instance.Get()) {
        hub->HandleAllCanvasGroups(false);
        SetShown(hub->gameplayPanel, false);
    }
    for (auto& o : listOfObjects) SetShown(o, false);
}

void RotationCameraSpawner::ShowTouchControls() {
    if (GameManager* hub = GameManager::instance.Get()) {
        hub->HandleAllCanvasGroups(true);
        SetShown(hub->gameplayPanel, true);
    }
    for (auto& o : listOfObjects) SetShown(o, true);
}

}  // namespace ferrowind
