/*
 * Runs a task that may guide the player to an object. The target is found once at the start and
 * remembered, so the finish switches off the same guide that was switched on.
 */
#include "game/missions/performing_quest_template.h"

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "platform/core/log.h"

namespace ferrowind {

InteractableData* PerformingQuestTemplate::GetNavigationTarget(InteractableType kind) const {
    GameManager* hub = GameManager::instance.Get();
    if (!hub) return nullptr;
    // A tool object with interactable data wins for every kind; the current car is tried only when
    // that fails and the kind is Vehicle.
    if (fw::Object* tool = hub->GetToolObject(kind))
        if (auto* d = tool->GetComponent<InteractableData>()) return d;
    if (kind == InteractableType::Vehicle)
        if (fw::Object* car = hub->carObject.Get()) return car->GetComponent<InteractableData>();
    return nullptr;
}

void PerformingQuestTemplate::OnMissionInit() {
    if (!shouldNavigate) return;
    InteractableData* target = GetNavigationTarget(navigationToInteractable);
    navigationInteractable = target;
    if (target)
        target->ShowNavigationObject(true);
    else
        fw::Log::Warning("No navigation target found for " + std::string(NameOf(navigationToInteractable)));
}

void PerformingQuestTemplate::OnMissionFinish() {
    QuestsBase::OnMissionFinish();
    if (InteractableData* t = navigationInteractable.Get()) {
        t->ShowNavigationObject(false);
        // Cleared so that a second finish does not touch the old target again.
        navigationInteractable = {};
    }
}

}  // namespace ferrowind
