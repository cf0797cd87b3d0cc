/*
 * Copies this shot's position, rotation and field of view to the game manager's animation camera,
 * and does nothing while either is missing.
 */
#include "game/vehicles/virtual_camera.h"

#include "game/core/game_manager.h"

namespace ferrowind {

void VirtualCamera::Apply() {
    GameManager* hub = GameManager::instance.Get();
    fw::Camera* camera = hub ? hub->animationCamera.Get() : nullptr;
    if (!camera) return;
    camera->transform().SetPositionAndRotation(transform().Position(), transform().Rotation());
    camera->fieldOfView = fieldOfView;
}

}  // namespace ferrowind
