#include "game/core/loader_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ferrowind {

void LoaderScript::Start() {
    if (sceneToLoad.empty()) {
        fw::Log::Error("LoaderScript: no scene to load is set; set sceneToLoad to a registered scene's name");
        return;
    }
    // An unknown name is refused and logged by the engine; the current scene stays.
    loadOperation = &engine().LoadSceneAsync(sceneToLoad);
}

}  // namespace ferrowind
