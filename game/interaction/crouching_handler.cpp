/*
 * Switches the player between standing and crouching by changing the camera's height, the button's
 * picture and the walking speed together. Start must run before the first crouch, as it records
 * the standing height that UnCrouch restores.
 */
#include "game/interaction/crouching_handler.h"

#include "platform/core/engine.h"
#include "platform/player/first_person_controller.h"

namespace ferrowind {

void CrouchingHandler::Start() {
    if (fw::Object* cam = cameraObject.Get()) originalValue = cam->transform.localPosition.y;
}

void CrouchingHandler::CrouchButton() {
    if (isCrouched)
        UnCrouch();
    else
        Crouch();
}

void CrouchingHandler::SetViewHeight(float y) {
    if (fw::Object* cam = cameraObject.Get()) cam->transform.localPosition.y = y;
}

void CrouchingHandler::SetWalkingSpeed(float speed) {
    // The controller above this object is preferred; one found elsewhere is the fallback.
    if (auto* controller = GetComponentInParent<fw::FirstPersonController>())
        controller->walkingSpeed = speed;
    else if (auto* anywhere = fw::FindObjectOfType<fw::FirstPersonController>())
        anywhere->walkingSpeed = speed;
}

void CrouchingHandler::Crouch() {
    // An absolute local height, not an offset from the standing one.
    SetViewHeight(-1);
    if (fw::Image* i = buttonSprite.Get()) i->sprite = unCrouchSprite;
    isCrouched = true;
    SetWalkingSpeed(1);
}

void CrouchingHandler::UnCrouch() {
    SetViewHeight(originalValue);
    if (fw::Image* i = buttonSprite.Get()) i->sprite = crouchSprite;
    isCrouched = false;
    SetWalkingSpeed(3);
}

}  // namespace ferrowind
