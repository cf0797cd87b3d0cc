#pragma once
// Keeps the player still while the menu shows: walking and looking follow whether the player's own
// camera is the one in use.
#include "platform/core/camera.h"
#include "platform/core/component.h"

namespace ferrowind {

class PlayerViewGate : public fw::Component {
public:
    fw::Ref<fw::Camera> playerCamera;

protected:
    void Update() override;
};

}  // namespace ferrowind
