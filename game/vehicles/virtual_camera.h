#pragma once
// A camera shot: while its object is active, the workshop's animation camera looks from here, so a
// close-up is switched on by activating the shot that belongs to it.
#include "platform/core/component.h"

namespace ferrowind {

class VirtualCamera : public fw::Component {
public:
    float fieldOfView = 50;

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace ferrowind
