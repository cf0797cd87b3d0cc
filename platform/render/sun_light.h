#pragma once
// The scene's light: a sun shining along its object's forward direction, the sky and ground colours that
// fill the shadows, and the haze that fades far things into the camera's background. Without one the
// renderer uses a pleasant afternoon.
#include <vector>

#include "platform/core/component.h"

namespace fw {

class SunLight final : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    Color skyAmbient{0.55f, 0.62f, 0.72f, 1};     // light from above
    Color groundAmbient{0.33f, 0.30f, 0.27f, 1};  // light bounced up from the ground
    float fogStart = 60;                          // metres from the camera
    float fogEnd = 220;

    // The first enabled sun on an active object, or nullptr.
    static SunLight* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fw
