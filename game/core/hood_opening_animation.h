#pragma once
// Swings a vehicle's hood open for the oil change and shuts it again afterwards.
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace ferrowind {

class HoodOpeningAnimation : public fw::Component {
public:
    fw::Ref<fw::Object> hoodTransform;
    fw::Vec3 rotationValues{};     // the open hood's local rotation, degrees
    fw::Quat originalRotation{};   // the closed hood's local rotation, remembered on opening
    float swingDuration = 1;

    // Opening it again while it is open or still shutting keeps the closed rotation remembered before, so
    // it always shuts properly.
    void OpenHood();
    // Does nothing until the hood has been opened.
    void CloseHood();
    bool IsOpen() const { return open_; }

private:
    fw::Tween swingTween_;
    bool open_ = false;
};

}  // namespace ferrowind
