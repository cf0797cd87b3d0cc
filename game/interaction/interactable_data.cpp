/*
 * Switches an object's outline parts on and off and places the shared navigation marker at the
 * object; the outlines start hidden, and each placement overwrites the marker's last one.
 */
#include "game/interaction/interactable_data.h"

#include "game/core/game_manager.h"
#include "platform/core/log.h"

namespace ferrowind {

void InteractableData::Start() { ShowOutlines(false); }

void InteractableData::ShowOutlines(bool value) {
    for (auto& outline : outlinedObjects)
        if (fw::Outline* o = outline.Get()) o->SetEnabled(value);
}

void InteractableData::ShowNavigationObject(bool value) {
    if (!value) return;
    GameManager* hub = GameManager::instance.Get();
    if (!hub) return;
    fw::Object* marker = hub->navigationObject.Get();
    if (!marker) return;
    marker->transform.SetPosition(transform().Position() + hub->navigationOffset);
    CheckSpecialOffsets();
    marker->SetActive(true);
}

// Adds to the marker's present height, so it must run once, after the base position is set: with
// the object at height 0 and a navigation offset of 0.5, the marker ends at 1.9.
void InteractableData::CheckSpecialOffsets() {
    if (interactableType != InteractableType::Person && interactableType != InteractableType::PlayCricket) return;
    fw::Log::Info("Checking for Playing Cricket Offset");
    GameManager* hub = GameManager::instance.Get();
    if (!hub) return;
    if (fw::Object* marker = hub->navigationObject.Get())
        // Well over the head, clear of the face.
        marker->transform.SetPosition(marker->transform.Position() + fw::Vec3{0, 1.4f, 0});
}

}  // namespace ferrowind
