#pragma once
// Starts loading a scene in the background as soon as its own scene runs (the boot scene uses it).
#include <string>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace ferrowind {

class LoaderScript : public fw::Component {
public:
    std::string sceneToLoad;
    // The load under way, for a progress display; the engine keeps it for its whole life.
    const fw::SceneLoadOperation* loadOperation = nullptr;

protected:
    void Start() override;
};

}  // namespace ferrowind
