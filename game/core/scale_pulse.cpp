/*
 * Drives a looping scale tween whose handle is kept in pulseTween, so that starting, stopping and
 * disabling all act on the same one. Enabling resets the size first, since disabling kills the
 * tween wherever it happens to be.
 */
#include "game/core/scale_pulse.h"

#include "platform/core/log.h"
#include "platform/tween/tweens.h"

namespace ferrowind {

void ScalePulse::Validate() {
    if (minScale <= maxScale) return;
    // The upper limit wins: 1.5 and 1.2 become 1.2 and 1.2, which leaves no visible pulse.
    minScale = maxScale;
    fw::Log::Warning("Min Scale cannot be larger than Max Scale. Auto-corrected.");
}

void ScalePulse::OnEnable() {
    transform().localScale = fw::Vec3::One() * minScale;
    if (startOnEnable) StartPulse();
}

void ScalePulse::StartPulse() {
    pulseTween.Kill();
    pulseTween = fw::Tweens::Scale(&object(), maxScale, duration)
                     .SetEase(fw::Ease::InOutSine)
                     .SetLoops(-1, fw::LoopType::Yoyo)
                     .SetUpdate(true);
}

void ScalePulse::StopPulse() {
    // Without a running pulse the size is left alone, even if something else has set it.
    if (!pulseTween.IsActive()) return;
    pulseTween.Kill();
    transform().localScale = fw::Vec3::One() * minScale;
}

}  // namespace ferrowind
