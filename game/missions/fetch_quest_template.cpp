/*
 * Points the player at one object when the task starts and takes the pointers away when it ends.
 * The target is looked up once at the start and kept in _toolToPick, which the later steps use to
 * clean up.
 */
#include "game/missions/fetch_quest_template.h"

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/vehicles/car_data_holder.h"

namespace ferrowind {

namespace {
// The customer who came with the current vehicle, once he has got out.
fw::Object* CurrentCustomer() {
    GameManager* hub = GameManager::instance.Get();
    fw::Object* car = hub ? hub->carObject.Get() : nullptr;
    auto* data = car ? car->GetComponent<CarDataHolder>() : nullptr;
    return data ? data->_spawnedCharacter.Get() : nullptr;
}
}  // namespace

void FetchQuestTemplate::OnMissionInit() {
    GameManager* hub = GameManager::instance.Get();
    fw::Object* tool = nullptr;
    // A person is reached through the current car, not the hub's tools. Without a car or a
    // customer who has got out, the target stays null and nothing is highlighted.
    if (interactableToFetch == InteractableType::Person)
        tool = CurrentCustomer();
    else if (hub)
        tool = hub->GetToolObject(interactableToFetch);
    _toolToPick = tool;
    if (!tool) return;
    if (auto* d = tool->GetComponent<InteractableData>()) {
        d->canBeInteractedWith = true;
        d->ShowOutlines(true);
        AttachMarker(*tool);
        d->ShowNavigationObject(true);
    } else {
        AttachMarker(*tool);
    }
    RotatePlayer(tool);
}

bool FetchQuestTemplate::CheckInteractables(InteractableData* picked) {
    return picked && picked->interactableType == interactableToFetch;
}

void FetchQuestTemplate::OnMissionUpdate() {
    // Copied before the base call, so the marker comes off the object this task started with even
    // if that call changes _toolToPick.
    fw::Ref<fw::Object> tool = _toolToPick;
    QuestsBase::OnMissionUpdate();
    RemoveMarker(tool.Get());
}

void FetchQuestTemplate::OnMissionFinish() {
    QuestsBase::OnMissionFinish();
    fw::Object* tool = _toolToPick.Get();
    if (!tool) return;
    RemoveMarker(tool);
    if (auto* d = tool->GetComponent<InteractableData>()) {
        d->ShowOutlines(false);
        d->canBeInteractedWith = false;
    }
}

}  // namespace ferrowind
