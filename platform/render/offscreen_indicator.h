#pragma once
// An arrow at the edge of the screen that points at a target out of view (a waiting customer, the
// delivery spot), so the player knows which way to turn.
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/component.h"

namespace fw {

class OffscreenIndicator final : public Component {
public:
    Ref<Object> target;
    Color color{1.0f, 0.78f, 0.1f, 1};
    // The shape drawn: "arrow", "chevron" or "dot".
    std::string sprite = "arrow";
    float size = 40;    // pixels
    float margin = 56;  // pixels between the arrow's centre and the screen edge
    // While the target is on screen there is nothing to point at.
    bool hideWhenVisible = true;

    struct Placement {
        bool shown = false;
        bool targetOnScreen = false;
        Vec2 position;    // pixels, origin lower-left
        float angle = 0;  // radians: 0 points right, pi/2 up
    };
    // Where the arrow goes for this camera and screen, and which way it points.
    Placement Compute(const Camera& camera, Vec2 screenSize) const;

    // Every indicator that is enabled on an active object.
    static const std::vector<OffscreenIndicator*>& AllLive();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fw
