/*
 * Builds a two-step tween sequence, out and back, in which scale and tint run side by side. Each
 * step lasts duration, so the default 0.25 gives a pulse of half a second.
 */
#include "game/core/text_pulse.h"

#include "platform/tween/tweens.h"

namespace ferrowind {

void TextPulse::Awake() {
    if (!text) text = GetComponent<fw::Label>();
    if (fw::Label* l = text.Get()) {
        // Remembered once here and not in Play, so a replay during a pulse still returns to the
        // label's own look instead of a half-changed one.
        originalColor = l->color;
        originalScale = l->transform().localScale;
    }
}

void TextPulse::Play() {
    fw::Label* label = text.Get();
    if (!label) return;
    running_.Kill();
    fw::Object* o = &label->object();
    fw::Ref<fw::Label> ref(label);
    // The accessors hold a reference that is tested on each use, because the label may be
    // destroyed while the tween runs.
    auto getColor = [ref] { return ref ? ref->color : fw::Color::White(); };
    auto setColor = [ref](fw::Color c) {
        if (ref) ref->color = c;
    };
    running_ = fw::Tweens::NewSequence();
    running_.Append(fw::Tweens::Scale(o, fw::Vec3::One() * targetScale, duration).SetEase(fw::Ease::OutSine))
        .Join(fw::Tweens::Tint(o, getColor, setColor, pulseColor, duration))
        .Append(fw::Tweens::Scale(o, originalScale, duration).SetEase(fw::Ease::InSine))
        .Join(fw::Tweens::Tint(o, getColor, setColor, originalColor, duration));
}

}  // namespace ferrowind
