#pragma once
// Writes changed stored settings at the end of every frame, and once more when the engine stops.
#include "platform/core/engine.h"

namespace fw {

class PrefsSystem final : public EngineSystem {
public:
    ~PrefsSystem() override;
    void OnEndOfFrame() override;
};

}  // namespace fw
