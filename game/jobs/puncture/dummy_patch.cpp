#include "game/jobs/puncture/dummy_patch.h"

#include "platform/tween/tweens.h"

namespace ferrowind {

void DummyPatch::SpawnDummyPatch() {
    donePatching = true;
    fw::Object* location = dummyPatchSpawnLocation.Get();
    if (!location || location->transform.ChildCount() == 0) return;
    fw::Object* patch = &location->transform.GetChild(0)->object();
    spawnedPatch = patch;
    patch->SetActive(true);
    // The flight belongs to the patch; it lands where the leak is now.
    fw::Ref<DummyPatch> self(this);
    fw::Tweens::Move(patch, transform().Position(), kFlightSeconds).OnComplete([self] {
        if (DummyPatch* d = self.Get()) d->HidePatch();
    });
}

void DummyPatch::HidePatch() {
    if (fw::Object* patch = spawnedPatch.Get()) patch->SetActive(false);
}

}  // namespace ferrowind
