/*
 * Carries one wheel through the repair, driven by calls from the bolts, the basin and the job.
 * Bolts count themselves out here, and the last one frees the wheel and moves the quest on. The
 * basin then poses the wheel and calls ShowPuncture, which opens the way for ApplyPatch; before
 * that call a patch is refused. punctureStatus, patchVisible and the leak's donePatching flag
 * together record how far the wheel has come, and RevertToOriginalPosition uses the pose saved in
 * Start.
 */
#include "game/jobs/puncture/tyre_data_holder.h"

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/puncture/bolt_interaction.h"
#include "game/jobs/puncture/dummy_patch.h"
#include "game/missions/quests_manager.h"
#include "game/vehicles/car_data_holder.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tweens.h"

namespace ferrowind {

namespace {

void SetUsable(fw::Object* object, bool usable) {
    if (!object) return;
    if (auto* data = object->GetComponent<InteractableData>()) data->canBeInteractedWith = usable;
}

}  // namespace

void TyreDataHolder::Start() {
    // Position and angles are local to the parent saved below, so the three belong together and
    // mean nothing under another parent.
    originalPosition = transform().localPosition;
    originalRotation = transform().LocalEulerAngles();
    fw::Transform* parent = transform().Parent();
    originalParent = parent ? &parent->object() : nullptr;
}

void TyreDataHolder::EnablingBolts() {
    for (auto& boltRef : boltTransforms) {
        fw::Object* bolt = boltRef.Get();
        if (!bolt) continue;
        if (auto* collider = bolt->GetComponent<fw::Collider>()) collider->SetEnabled(true);
        if (auto* data = bolt->GetComponent<InteractableData>()) data->ShowOutlines(true);
        auto* interaction = bolt->GetComponent<BoltInteraction>();
        if (!interaction) continue;
        interaction->SetOutlineWidth(1);
        interaction->ShowHandSprite();
    }
}

void TyreDataHolder::UpdateBoltRemoved() {
    boltRemoved += 1;
    // The count is compared with the number of list entries: with four bolts, the first three
    // calls stop here and the fourth goes on.
    if (boltRemoved < int(boltTransforms.size())) return;

    GameManager* hub = GameManager::instance.Get();
    fw::Object* vehicle = hub ? hub->carObject.Get() : nullptr;
    if (vehicle) {
        if (auto* car = vehicle->GetComponent<CarDataHolder>()) car->SwitchToPlayerCamera();
        // The roles swap now: the vehicle stops accepting use while the wheel, and no longer the
        // wrench, becomes the thing to handle.
        if (auto* data = vehicle->GetComponentInChildren<InteractableData>()) data->canBeInteractedWith = false;
    }
    SetUsable(&object(), true);

    if (QuestsManager* quests = QuestsManager::instance.Get()) quests->MoveToNextTask(false);

    if (hub) SetUsable(hub->GetToolObject(InteractableType::Wrench), false);
    if (auto* data = GetComponent<InteractableData>()) data->ShowOutlines(true);
}

fw::Transform* TyreDataHolder::GetPunctureTransform() const {
    fw::Object* puncture = punctureObject.Get();
    return puncture ? &puncture->transform : nullptr;
}

void TyreDataHolder::ApplyRotationAndPositionForPuncture() {
    // The position is relative to the parent, so the wheel must already hang under the basin's
    // rest when this is called, as PlaceTyre arranges.
    transform().localPosition = placementPositionPuncture;
    transform().SetEulerAngles(placementRotationPuncture);
}

void TyreDataHolder::ShowPuncture() {
    // A patched wheel keeps its state, so finding the leak again cannot reopen it.
    if (CheckDonePatching()) return;
    punctureStatus = PunctureStatus::Visible;
    // CheckDonePatching returns false until this is set, whatever the leak's own flag says.
    patchVisible = true;
    if (fw::Object* puncture = punctureObject.Get()) puncture->SetActive(true);
    SetUsable(&object(), false);
}

bool TyreDataHolder::CheckDonePatching() const {
    if (!patchVisible) return false;
    fw::Object* puncture = punctureObject.Get();
    DummyPatch* patch = puncture ? puncture->GetComponent<DummyPatch>() : nullptr;
    return patch && patch->donePatching;
}

void TyreDataHolder::ApplyPatch() {
    if (punctureStatus == PunctureStatus::NotVisible) return;
    fw::Object* puncture = punctureObject.Get();
    if (!puncture) return;
    DummyPatch* patch = puncture->GetComponent<DummyPatch>();
    // SpawnDummyPatch sets donePatching at once, before its half-second flight ends, so a second
    // press during the flight stops here.
    if (!patch || patch->donePatching) return;

    patch->SpawnDummyPatch();

    GameManager* hub = GameManager::instance.Get();
    fw::Object* player = hub ? hub->playerObject.Get() : nullptr;
    InteractionHandler* hands = player ? player->GetComponentInChildren<InteractionHandler>(true) : nullptr;
    // The player's hands are told only after the patch is marked done, so code they run already
    // sees a patched wheel. The leak's own InteractableData is passed, not the wheel's.
    if (hands) hands->FixingPunctureInteraction(puncture->GetComponent<InteractableData>());

    // The leak is sealed for good: no more bubbles, and the mark no longer stops what touches it.
    if (auto* bubbles = puncture->GetComponentInChildren<fw::ParticleEffect>(true)) engine().Destroy(bubbles);
    if (auto* collider = puncture->GetComponent<fw::Collider>()) collider->isTrigger = true;

    if (AchievementTracker* tracker = AchievementTracker::Instance.Get())
        tracker->ReportEvent(AchievementEvent::InteractableUsed, 1, InteractableType::Patch, TaskType::PunctureFix,
                             false);
}

void TyreDataHolder::HidePuncture(fw::Transform* /*_patchTransform*/) {
    fw::Object* puncture = punctureObject.Get();
    if (!puncture) return;
    // Bubbles are stopped here but not destroyed, and the search covers every effect below the
    // leak, including inactive ones.
    for (auto* bubbles : puncture->GetComponentsInChildren<fw::ParticleEffect>(true)) bubbles->Stop();
    puncture->transform.SetParent(&transform());
}

void TyreDataHolder::RevertToOriginalPosition() {
    // The parent must be set before the tweens start, because their targets are local to it; under
    // another parent the same numbers would lead elsewhere.
    transform().SetParent(originalParent.Get());
    fw::Tweens::LocalMove(&object(), originalPosition, 0.5f);
    fw::Tweens::LocalRotate(&object(), fw::Quat::Euler(originalRotation), 0.5f);
}

void TyreDataHolder::SetRotationBool(bool value) { canBeRotated = value; }

}  // namespace ferrowind
