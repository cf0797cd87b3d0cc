#pragma once
// Hands changed stored settings, and every stored file's commits of the frame, to the storage's writer
// thread at the end of every frame; waits for the writer when a scene goes and when the engine stops.
#include "platform/core/engine.h"

namespace fw {

class PrefsSystem final : public EngineSystem {
public:
    ~PrefsSystem() override;
    void OnEndOfFrame() override;
    void OnSceneUnloaded() override;
};

}  // namespace fw
