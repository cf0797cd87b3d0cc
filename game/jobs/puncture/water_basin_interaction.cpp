/*
 * Holds a wheel in the water and reveals its leak after it has been turned for long enough.
 * PlaceTyre parents and poses the wheel and resets the search; RotateTyre runs one eased step and
 * keeps isRotating true meanwhile. Update adds up time only while that flag is set, and on
 * reaching requiredRotationTime it shows the leak and advances the quest once. The rest itself is
 * what turns, and the wheel follows as its child.
 */
#include "game/jobs/puncture/water_basin_interaction.h"

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/jobs/puncture/tyre_data_holder.h"
#include "game/missions/quests_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/tween/tweens.h"

namespace ferrowind {

namespace {

TyreDataHolder* TyreOf(const InteractableData& wheel) {
    return wheel.object().GetComponent<TyreDataHolder>();
}

}  // namespace

bool WaterBasinInteraction::TakesTyre(const InteractableData& tyreInteractable) const {
    const TyreDataHolder* tyre = TyreOf(tyreInteractable);
    // A wheel without a TyreDataHolder is accepted, since only a finished patch is a reason to
    // refuse.
    return !(tyre && tyre->CheckDonePatching());
}

void WaterBasinInteraction::PlaceTyre(InteractableData* tyreInteractable) {
    fw::Object* location = tyrePlacementLocation.Get();
    if (!tyreInteractable || !location) return;
    if (!TakesTyre(*tyreInteractable)) {
        fw::Log::Info("The wheel is already patched; the basin does not take it again");
        return;
    }
    fw::Object& wheel = tyreInteractable->object();
    // Parenting comes first because the basin pose set below uses a local position, measured from
    // this rest.
    wheel.transform.SetParent(location);
    // The wheel settles into its basin pose first, so the hint marks where the leak lies in the water rather
    // than where it was in the player's hands.
    auto* tyre = wheel.GetComponent<TyreDataHolder>();
    if (tyre) {
        tyre->ApplyRotationAndPositionForPuncture();
        ApplyPatchPosition(tyre->GetPunctureTransform());
    }
    if (GameManager* hub = GameManager::instance.Get())
        if (fw::Object* patchTool = hub->GetToolObject(InteractableType::Patch))
            if (auto* data = patchTool->GetComponent<InteractableData>()) data->canBeInteractedWith = true;
    // The gaze and the turn control need to find the wheel in the basin, so its collider is
    // switched on again here.
    if (auto* collider = wheel.GetComponent<fw::Collider>()) collider->SetEnabled(true);
    _tyreTransform = &wheel;
    rotationTimer = 0;
    // A wheel whose leak was found before is not searched again, so it cannot move the job on twice.
    cycleCompleted = tyre && tyre->punctureStatus == PunctureStatus::Visible;
    // Time starts counting only with the first turn, not when the wheel is laid down.
    isRotating = false;
}

bool WaterBasinInteraction::CanTurnTyre() const {
    InteractableData* wheel = GetWheelInteractable();
    const TyreDataHolder* tyre = wheel ? TyreOf(*wheel) : nullptr;
    // Turning ends as soon as the leak is visible, so the player can press a patch on a wheel that
    // no longer starts new turns.
    return wheel && !(tyre && (tyre->CheckDonePatching() || tyre->punctureStatus == PunctureStatus::Visible));
}

void WaterBasinInteraction::RotateTyre() {
    fw::Object* location = tyrePlacementLocation.Get();
    if (!location || !CanTurnTyre()) return;
    // A running turn is cut short where it stands (its end is never reached, so it never clears the flag).
    fw::Tweens::Kill(location, false);
    isRotating = true;
    // Read after the old turn is killed, so a new step begins from the angle reached so far.
    // Interrupting a 90 degree step at 30, for example, would end at 120 and not at 180.
    fw::Quat from = location->transform.localRotation;
    fw::Ref<WaterBasinInteraction> self(this);
    fw::Tweens::To(
        location, [] { return 0.0f; },
        [location, from](float degrees) {
            // Each update applies the whole angle so far to the starting rotation instead of
            // adding small pieces, so frame rate and rounding do not change where the step ends.
            location->transform.localRotation = from * fw::Quat::AngleAxis(degrees, fw::Vec3::Right());
        },
        rotationStep, kTurnSeconds)
        .OnComplete([self] {
            // The weak reference covers a basin that is destroyed before the turn ends.
            if (WaterBasinInteraction* basin = self.Get()) basin->isRotating = false;
        });
}

void WaterBasinInteraction::ResetRotationState() {
    rotationTimer = 0;
    cycleCompleted = false;
    isRotating = false;
}

bool WaterBasinInteraction::HasTyre() const {
    fw::Object* location = tyrePlacementLocation.Get();
    return location && location->transform.ChildCount() > 0;
}

InteractableData* WaterBasinInteraction::GetWheelInteractable() const {
    if (!HasTyre()) return nullptr;
    // HasTyre has already proved that the rest exists, so it can be used here without another
    // check. The result is still null if nothing below it carries InteractableData.
    return tyrePlacementLocation->GetComponentInChildren<InteractableData>();
}

void WaterBasinInteraction::ApplyPatch(InteractableData* /*patchInteractable*/) {
    // The hint stops pulsing even when no wheel is recorded; the leak is only handled after that.
    if (fw::Animator* animator = patchAnimator.Get()) animator->SetEnabled(false);
    fw::Object* wheel = _tyreTransform.Get();
    auto* tyre = wheel ? wheel->GetComponent<TyreDataHolder>() : nullptr;
    if (!tyre) return;
    fw::Object* patch = _patchTransform.Get();
    tyre->HidePuncture(patch ? &patch->transform : nullptr);
}

void WaterBasinInteraction::ApplyPatchPosition(fw::Transform* punctureTransform) {
    fw::Object* hint = patchPlacementTransform.Get();
    if (!hint || !punctureTransform) return;
    // While the hint is a child of the leak, a zero local position and identity rotation mean the
    // leak's own place. It is detached afterwards so that it does not follow the wheel's later
    // moves.
    hint->transform.SetParent(punctureTransform);
    hint->transform.localPosition = fw::Vec3::Zero();
    hint->transform.localRotation = fw::Quat::Identity();
    hint->transform.SetParent(static_cast<fw::Transform*>(nullptr));
}

void WaterBasinInteraction::Update() {
    if (cycleCompleted || !isRotating) return;
    // Time adds up across separate turns and pauses between them. If 2 seconds were required and
    // each turn lasted 0.5, about four turns would do.
    rotationTimer += fw::Time::DeltaTime();
    if (rotationTimer < requiredRotationTime) return;
    // Set before the callback, so the leak is revealed and the quest advanced once per search;
    // PlaceTyre or ResetRotationState can start another.
    cycleCompleted = true;
    OnRotationCycleCompleted();
}

void WaterBasinInteraction::OnRotationCycleCompleted() {
    if (fw::Object* location = tyrePlacementLocation.Get())
        if (auto* tyre = location->GetComponentInChildren<TyreDataHolder>()) tyre->ShowPuncture();
    // The leak is shown before the quest moves on, so the next task starts with a wheel that can
    // already be patched.
    if (QuestsManager* quests = QuestsManager::instance.Get()) quests->MoveToNextTask(true);
    fw::Log::Info("Rotation time completed!");
}

}  // namespace ferrowind
