/*
 * Swaps the in-hand and in-scene models of the listed kinds; CheckInList tells a caller whether a
 * kind is listed, and CheckForDedicated leaves an unlisted kind alone.
 */
#include "game/interaction/dedicated_holding_manager.h"

namespace ferrowind {

bool DedicatedHoldingManager::CheckInList(InteractableType interactableToCheck) const {
    for (auto& d : dedicatedHolderDataList)
        if (d.interactableType == interactableToCheck) return true;
    return false;
}

void DedicatedHoldingManager::CheckForDedicated(InteractableType interactableToCheck, bool isGrabbing) {
    for (auto& d : dedicatedHolderDataList) {
        if (d.interactableType != interactableToCheck) continue;
        // Either reference may be empty; the other model is still switched.
        if (fw::Object* hand = d.objectInHand.Get()) hand->SetActive(isGrabbing);
        if (fw::Object* scene = d.objectInScene.Get()) scene->SetActive(!isGrabbing);
        return;  // the first entry of a kind is the one that counts
    }
}

}  // namespace ferrowind
