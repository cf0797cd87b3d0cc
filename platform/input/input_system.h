#pragma once
// Moves the input model to the next frame at the start of every frame.
#include "platform/core/engine.h"

namespace fw {

class InputSystem final : public EngineSystem {
public:
    // A new engine starts with no keys held and no touches.
    InputSystem();
    void OnFrameBegin() override;
};

}  // namespace fw
