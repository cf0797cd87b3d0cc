#pragma once
// Pulses a label: it grows and turns yellow, then returns to its own size and colour.
#include "platform/core/component.h"
#include "platform/tween/sequence.h"
#include "platform/ui/label.h"

namespace ferrowind {

class TextPulse : public fw::Component {
public:
    fw::Ref<fw::Label> text;  // the label on this object when left empty
    float targetScale = 1.1f;
    float duration = 0.25f;
    fw::Color pulseColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    fw::Color originalColor = fw::Color::White();
    fw::Vec3 originalScale{1, 1, 1};

    void Play();

protected:
    void Awake() override;

private:
    fw::Sequence running_;
};

}  // namespace ferrowind
