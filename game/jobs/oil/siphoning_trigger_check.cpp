/*
 * Adds one step to the hub's shared fill per stay callback of a tagged collider, and runs the
 * action on the step that brings it to 1.
 */
#include "game/jobs/oil/siphoning_trigger_check.h"

#include "game/core/game_manager.h"
#include "platform/physics/collider.h"

namespace ferrowind {

void SiphoningTriggerCheck::OnEnable() {
    if (GameManager* hub = GameManager::instance.Get()) hub->ResetToolFill();
}

void SiphoningTriggerCheck::OnTriggerStay(fw::Collider& other) {
    GameManager* hub = GameManager::instance.Get();
    // A full gauge returns here, so further callbacks cannot repeat the action until the fill is
    // reset.
    if (!hub || !other.object().CompareTag(kTag) || hub->GetToolValue() >= 1) return;
    hub->IncreaseToolFillAmount();
    if (hub->GetToolValue() >= 1 && actionToPerform) actionToPerform();
}

}  // namespace ferrowind
