/*
 * Fires one of two configurable triggers on the linked animator and logs each request; with no
 * animator linked, a call leaves just its log line.
 */
#include "game/interaction/price_animation_handler.h"

#include "platform/core/log.h"

namespace ferrowind {

void PriceAnimationHandler::PlayAnimation() {
    fw::Log::Info("PlayingAnimation");
    if (fw::Animator* a = relatedAnimator.Get()) a->SetTrigger(playTrigger);
}

void PriceAnimationHandler::ReturnAnimation() {
    fw::Log::Info("StoppingAnimation");
    if (fw::Animator* a = relatedAnimator.Get()) a->SetTrigger(returnToIdleTrigger);
}

}  // namespace ferrowind
