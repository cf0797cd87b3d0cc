#pragma once
// Breathes an object's size between two scales, in real time so that it keeps pulsing while the game is
// paused (buttons and markers on pause and reward panels).
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace ferrowind {

class ScalePulse : public fw::Component {
public:
    float minScale = 0.8f;
    float maxScale = 1.2f;
    float duration = 1;  // seconds from small to large
    bool startOnEnable = true;
    fw::Tween pulseTween;

    // Restarts the pulse from the current size: to maxScale and back, for ever.
    void StartPulse();
    // Stops a running pulse and leaves the object at minScale.
    void StopPulse();
    // Keeps minScale at or below maxScale, with a warning when the scene data had them the wrong way round.
    void Validate();

protected:
    void Awake() override { Validate(); }
    void OnEnable() override;
    void OnDisable() override { pulseTween.Kill(); }
};

}  // namespace ferrowind
