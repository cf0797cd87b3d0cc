#pragma once
// Draws a coloured rim around its object and every shape under it, to show what the player can use.
#include <vector>

#include "platform/core/component.h"

namespace fw {

class Outline final : public Component {
public:
    Color color{1.0f, 0.82f, 0.15f, 1};
    float width = 4;  // pixels on screen, whatever the distance

    // Every outline that is enabled on an active object.
    static const std::vector<Outline*>& AllLive();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fw
