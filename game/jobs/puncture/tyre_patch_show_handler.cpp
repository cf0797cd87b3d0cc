#include "game/jobs/puncture/tyre_patch_show_handler.h"

#include "game/core/vocabulary.h"
#include "game/shop/consumables_data_handler.h"

namespace ferrowind {

void TyrePatchShowHandler::Awake() { fw::PublishInstance(instance, this, kDuplicateRule); }

void TyrePatchShowHandler::Start() { StartRoutine(ShowAfterLoad()); }

fw::Routine TyrePatchShowHandler::ShowAfterLoad() {
    // The stock is read from the stored settings at start; the shelf waits until it has been.
    co_await fw::WaitRealSeconds(kFirstShowDelay);
    UpdateTyrePatches();
}

void TyrePatchShowHandler::UpdateTyrePatches() {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    int shown = stock ? stock->CheckAmount(InteractableType::Patch) : -1;
    for (auto& patch : tyrePatches)
        if (fw::Object* o = patch.Get()) o->SetActive(false);
    for (size_t i = 0; i < tyrePatches.size() && int(i) < shown; ++i)
        if (fw::Object* o = tyrePatches[i].Get()) o->SetActive(true);
}

}  // namespace ferrowind
