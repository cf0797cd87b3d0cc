/*
 * Runs a task that ends when the right held thing is used on the right target. OnMissionInit finds
 * the target, makes it usable and points the player to it; CheckInteractables judges an attempt by
 * kind alone; the update and finish steps take the marker off again, and the finish also clears
 * the outline.
 */
#include "game/missions/apply_quest_template.h"

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/jobs/puncture/water_basin_interaction.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ferrowind {

InteractableData* ApplyQuestTemplate::FindTarget() const {
    if (interactableCurrent == InteractableType::Wheel) {
        // The wheel to patch is whichever lies in the basin now.
        GameManager* hub = GameManager::instance.Get();
        fw::Object* basin = hub ? hub->GetToolObject(InteractableType::WaterBasin) : nullptr;
        auto* water = basin ? basin->GetComponent<WaterBasinInteraction>() : nullptr;
        return water ? water->GetWheelInteractable() : nullptr;
    }
    // Other kinds take the first match found, so with several of a kind the engine's order
    // decides.
    for (InteractableData* d : fw::Engine::Current().FindObjectsOfType<InteractableData>())
        if (d->interactableType == interactableCurrent) return d;
    return nullptr;
}

void ApplyQuestTemplate::OnMissionInit() {
    InteractableData* target = FindTarget();
    // Stored even when null, so the later steps find no target and skip their cleanup.
    targetInteractable = target;
    if (!target) {
        fw::Log::Warning("No object found with interactable type " + std::string(NameOf(interactableCurrent)));
        return;
    }
    target->canBeInteractedWith = true;
    target->ShowOutlines(true);
    target->ShowNavigationObject(true);
    AttachMarker(target->object());
    RotatePlayer(&target->object());
}

bool ApplyQuestTemplate::CheckInteractables(InteractableData* held, InteractableData* target) {
    return held && target && held->interactableType == interactableRequired &&
           target->interactableType == interactableCurrent;
}

void ApplyQuestTemplate::OnMissionUpdate() {
    // Kept from before the base call, so the marker comes off this target even if that call
    // changes the field.
    fw::Ref<InteractableData> target = targetInteractable;
    QuestsBase::OnMissionUpdate();
    if (InteractableData* t = target.Get()) RemoveMarker(&t->object());
}

void ApplyQuestTemplate::OnMissionFinish() {
    QuestsBase::OnMissionFinish();
    if (InteractableData* t = targetInteractable.Get()) {
        RemoveMarker(&t->object());
        t->ShowOutlines(false);
    }
}

}  // namespace ferrowind
