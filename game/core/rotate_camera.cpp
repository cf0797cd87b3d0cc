/*
 * Runs a two-phase turn, one step per frame. LookAtTarget switches the player's camera off,
 * remembers the starting rotation and sets the first flag; Update then turns towards the target,
 * swaps the flags on arrival and turns back to the remembered rotation. Finish ends the run by
 * restoring the player's view and the touch controls before destroying its own object.
 */
#include "game/core/rotate_camera.h"

#include "game/core/game_manager.h"
#include "game/core/rotation_camera_spawner.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace ferrowind {

void RotateCamera::LookAtTarget(fw::Object* lookTarget) {
    if (GameManager* hub = GameManager::instance.Get())
        if (fw::Camera* player = hub->playerCamera.Get()) player->SetEnabled(false);
    target = lookTarget;
    // Read at the moment of the call, so the camera must already stand in its resting pose; a
    // second call mid-turn would record a half-turned rotation as the one to return to.
    originalRotation = transform().Rotation();
    rotatingToTarget = true;
    rotatingBack = false;
}

void RotateCamera::Update() {
    if (rotatingToTarget) {
        fw::Object* t = target.Get();
        fw::Quat wanted = transform().Rotation();
        if (t) {
            fw::Vec3 level = t->transform.Position() - transform().Position();
            // Dropping the height keeps the camera from pitching: an offset of (3, 5, 4) becomes
            // the direction (3, 0, 4).
            level.y = 0;
            // A target straight above or below has no level direction: count it as seen.
            if (level.SqrLength() > 1e-10f) wanted = fw::Quat::LookRotation(level);
        }
        // A target removed mid-turn leaves nothing to show: turn back at once.
        if (!t || TurnTowards(wanted)) {
            rotatingToTarget = false;
            rotatingBack = true;
        }
    } else if (rotatingBack) {
        if (TurnTowards(originalRotation)) {
            rotatingBack = false;
            Finish();
        }
    }
}

bool RotateCamera::TurnTowards(fw::Quat wanted) {
    // The factor applies to the angle still left, so the turn slows as it nears: at speed 3 and a
    // 0.02 s frame it is 0.06, or 5.4 of 90 degrees. The threshold below ends that long tail.
    fw::Quat next = fw::Quat::Slerp(transform().Rotation(), wanted, rotationSpeed * fw::Time::DeltaTime());
    if (fw::Quat::Angle(next, wanted) <= stopAngleThreshold) {
        transform().SetRotation(wanted);
        return true;
    }
    transform().SetRotation(next);
    return false;
}

void RotateCamera::Finish() {
    if (GameManager* hub = GameManager::instance.Get())
        if (fw::Camera* player = hub->playerCamera.Get()) player->SetEnabled(true);
    if (RotationCameraSpawner* spawner = RotationCameraSpawner::instance.Get()) spawner->ShowTouchControls();
    fw::Destroy(&object());
}

}  // namespace ferrowind
