#pragma once
// The patch that flies onto a wheel's leak when the player presses a patch on it, and the mark that the
// leak has been patched.
#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace ferrowind {

class DummyPatch : public fw::Component {
public:
    // Kept for the scene data; the flying patch is the first child of the spawn location instead.
    const fw::Template* dummyPatchTemplate = nullptr;
    fw::Ref<fw::Object> dummyPatchSpawnLocation;
    fw::Ref<fw::Object> spawnedPatch;
    bool donePatching = false;

    static constexpr float kFlightSeconds = 0.5f;

    // Marks the leak patched and sends the spawn location's first child onto the leak.
    void SpawnDummyPatch();
    // Hides the flown patch once it has landed.
    void HidePatch();
};

}  // namespace ferrowind
