#pragma once
// Plays the workshop's shared animations that other code starts by name, such as the vehicle lift going up
// and down.
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class AnimationsDatabase : public fw::Component {
public:
    static inline fw::Ref<AnimationsDatabase> instance;  // set when created; empty once destroyed
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    fw::Ref<fw::Animator> liftAnimator;
    std::string liftUpTrigger;    // trigger names of the lift's controller
    std::string liftDownTrigger;

    void PlayLiftUpAnimation();
    void PlayLiftDownAnimation();
    // Clears lift triggers that were set but not yet taken, so a stale one cannot move the lift later.
    void ResetAnimatons();

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }

private:
    void Fire(const std::string& trigger);
};

}  // namespace ferrowind
