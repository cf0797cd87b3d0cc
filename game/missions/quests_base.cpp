/*
 * Supplies the default behaviour of a task: completing it asks the manager for the next one, and
 * finishing it can trigger a drop check on the player's interaction handler. The two are linked,
 * because OnMissionUpdate calls MoveToNextTask, which runs OnMissionFinish on the active task
 * before starting its successor. Both CheckInteractables forms answer false, so a task that does
 * not override them never advances through a pickup or an application.
 */
#include "game/missions/quests_base.h"

#include "game/core/game_manager.h"
#include "game/core/rotation_camera_spawner.h"
#include "game/interaction/interaction_handler.h"
#include "game/missions/quests_manager.h"
#include "platform/core/engine.h"
#include "platform/render/offscreen_indicator.h"

namespace ferrowind {

void QuestsBase::OnMissionUpdate() {
    if (QuestsManager* q = QuestsManager::instance.Get()) q->MoveToNextTask(true);
}

void QuestsBase::OnMissionFinish() {
    if (!shouldCheckDrop) return;
    GameManager* hub = GameManager::instance.Get();
    fw::Object* player = hub ? hub->playerObject.Get() : nullptr;
    if (auto* handler = player ? player->GetComponent<InteractionHandler>() : nullptr) handler->CheckDropInteraction();
}

bool QuestsBase::CheckInteractables(InteractableData*, InteractableData*) { return false; }
bool QuestsBase::CheckInteractables(InteractableData*) { return false; }

void QuestsBase::RotatePlayer(fw::Object* lookAtTransform) {
    QuestsManager* q = QuestsManager::instance.Get();
    if (!q || !q->CheckTaskTutorial()) return;
    if (RotationCameraSpawner* spawner = RotationCameraSpawner::instance.Get()) spawner->SpawnCamera(lookAtTransform);
}

void QuestsBase::AttachMarker(fw::Object& target) {
    // One arrow per object: a repeated call keeps the existing one, so a single RemoveMarker is
    // enough.
    if (target.GetComponent<fw::OffscreenIndicator>()) return;
    target.AddComponent<fw::OffscreenIndicator>()->target = &target;
}

void QuestsBase::RemoveMarker(fw::Object* target) {
    if (!target) return;
    if (auto* marker = target->GetComponent<fw::OffscreenIndicator>()) fw::Destroy(marker);
}

}  // namespace ferrowind
