#pragma once
// Circles the live-menu camera slowly round the garage while it is the camera in use.
#include "platform/core/component.h"

namespace ferrowind {

class MenuCameraOrbit : public fw::Component {
public:
    fw::Vec3 centre{};
    float radius = 30;
    float height = 10;
    float degreesPerSecond = 4;
    float angle = 200;  // degrees round the centre, 0 on +z

    // Puts the camera at its current angle, looking at the centre.
    void Place();

protected:
    void Start() override { Place(); }
    void LateUpdate() override;
};

}  // namespace ferrowind
