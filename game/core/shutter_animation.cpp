/*
 * Tweens the shutter's local height to openPosition.y, dropping an earlier tween first so that two
 * never compete for it.
 */
#include "game/core/shutter_animation.h"

#include "platform/core/log.h"
#include "platform/tween/tweens.h"

namespace ferrowind {

void ShutterAnimation::OpenShutter() {
    fw::Log::Info("Moving To Open Position");
    openTween_.Kill();
    openTween_ = fw::Tweens::LocalMoveY(&object(), openPosition.y, openDuration).SetEase(fw::Ease::InOutSine);
}

}  // namespace ferrowind
