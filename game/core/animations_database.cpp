/*
 * Both play calls go through Fire, which looks the lift animator up on every call and logs a
 * warning when there is none; the reset stays silent in that case.
 */
#include "game/core/animations_database.h"

#include "platform/core/log.h"

namespace ferrowind {

void AnimationsDatabase::Fire(const std::string& trigger) {
    fw::Animator* lift = liftAnimator.Get();
    if (!lift) {
        fw::Log::Warning("AnimationsDatabase: there is no lift animator to play '" + trigger + "'");
        return;
    }
    lift->SetTrigger(trigger);
}

void AnimationsDatabase::PlayLiftUpAnimation() { Fire(liftUpTrigger); }

void AnimationsDatabase::PlayLiftDownAnimation() { Fire(liftDownTrigger); }

void AnimationsDatabase::ResetAnimatons() {
    fw::Animator* lift = liftAnimator.Get();
    if (!lift) return;
    // Both triggers are cleared, since either direction may still be pending.
    lift->ResetTrigger(liftUpTrigger);
    lift->ResetTrigger(liftDownTrigger);
}

}  // namespace ferrowind
