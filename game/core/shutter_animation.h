#pragma once
// Rolls up the shutter of an area when the player unlocks it.
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace ferrowind {

class ShutterAnimation : public fw::Component {
public:
    fw::Vec3 openPosition{};  // only the height is used: the shutter rises in place
    float openDuration = 1;

    void OpenShutter();

private:
    fw::Tween openTween_;
};

}  // namespace ferrowind
