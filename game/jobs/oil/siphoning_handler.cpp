/*
 * Runs the two halves of the oil change as a small state machine: NotStarted, Draining, Filling,
 * Done. SetForEngineOil lays out the parts, ChangeToEngineCamera enters Draining, and the two Done
 * methods each move one stage on, advance the mission and swap what is visible. The cameras,
 * panels and fill bar belong to the hub and are shared between vehicles, so each switch sets them
 * explicitly instead of relying on what was there before.
 */
#include "game/jobs/oil/siphoning_handler.h"

#include "game/core/game_manager.h"
#include "game/core/hood_opening_animation.h"
#include "game/missions/quests_manager.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"

namespace ferrowind {

namespace {

void Show(const fw::Ref<fw::Object>& o, bool shown) {
    if (fw::Object* obj = o.Get()) obj->SetActive(shown);
}

void ShowAll(const std::vector<fw::Ref<fw::Object>>& list, bool shown) {
    for (const auto& o : list) Show(o, shown);
}

void SetCameraOn(const fw::Ref<fw::Camera>& camera, bool on) {
    if (fw::Camera* c = camera.Get()) c->SetEnabled(on);
}

// Without a quests manager the stages still run through; just no mission task moves on.
void Advance() {
    if (QuestsManager* q = QuestsManager::instance.Get()) q->MoveToNextTask(true);
}

}  // namespace

// Has to run before SetForEngineOil, which shows the trigger volume again; in the reverse order
// the volume would stay hidden during the job.
void SiphoningHandler::Start() { Show(engineTriggerObject, false); }

void SiphoningHandler::SetForEngineOil() {
    Show(engineTriggerObject, true);
    ShowAll(objectsForSiphoning, true);
    ShowAll(objectsForGas, false);
}

void SiphoningHandler::ChangeToEngineCamera() {
    if (doneSiphoning) return;
    GameManager* hub = GameManager::instance.Get();
    if (hub) {
        // The close-up shots are separate objects on the vehicle, while the picture comes from the
        // hub's cameras, so both the camera and the shot have to be switched.
        SetCameraOn(hub->playerCamera, false);
        SetCameraOn(hub->animationCamera, true);
    }
    Show(siphoningCamera, true);
    Show(gasCamera, false);
    Show(siphoningTubeObject, true);
    Show(gasBottleObject, false);
    if (hub) {
        SetShown(hub->gameplayPanel, false);
        // The guide marker floats over the vehicle, right in the close-up; the next task that marks
        // something shows it again.
        SetShown(hub->navigationObject, false);
        // The bar starts empty with the draining button usable, whatever an earlier vehicle left.
        hub->ResetToolFill();
        hub->ChangeButtonToSiphoning();
        SetShown(hub->siphoningPanel, true);
    }
    stage_ = Stage::Draining;
}

void SiphoningHandler::DoneRemovingGas() {
    // Both the draining bar and the engine trigger may report it; only the first report while draining counts.
    if (stage_ != Stage::Draining) {
        fw::Log::Info("Old oil reported out while not draining; ignored");
        return;
    }
    // The stage changes before the mission is advanced, so a second report arriving from within
    // that call already fails the check above and cannot advance a task twice.
    stage_ = Stage::Filling;
    Advance();
    Show(siphoningTubeObject, false);
    Show(siphoningCamera, false);
    Show(gasCamera, true);
    ShowAll(objectsForSiphoning, false);
    ShowAll(objectsForGas, true);
    Show(gasBottleObject, true);
    if (GameManager* hub = GameManager::instance.Get()) {
        hub->ChangeButtonToGasCan();
        // The two halves share one bar: the filling starts from empty.
        hub->ResetToolFill();
    }
}

// Accepted in Filling alone: a report during Draining, or a repeated one after Done, changes
// nothing.
void SiphoningHandler::DoneAddingGas() {
    if (stage_ != Stage::Filling) {
        fw::Log::Info("New oil reported in before the old oil was out; ignored");
        return;
    }
    stage_ = Stage::Done;
    // From here CanInteract returns false and ChangeToEngineCamera returns at once, so the job
    // cannot be restarted on this vehicle.
    doneSiphoning = true;
    Show(gasBottleObject, false);
    Show(siphoningCamera, true);
    Show(gasCamera, false);
    GameManager* hub = GameManager::instance.Get();
    if (hub) SetShown(hub->siphoningPanel, false);
    ChangeToPlayerCamera();
    ShowAll(objectsForGas, false);
    Show(engineTriggerObject, false);
    if (auto* hood = GetComponent<HoodOpeningAnimation>()) hood->CloseHood();
    if (hub) hub->ChangeButtonToSiphoning();
    // The mission moves on last, once the player's view is back and the parts are put away, so the
    // next task begins from the normal view.
    Advance();
}

// Restores the view and panels without touching the stage or the mission; finishing the job is
// left to DoneAddingGas.
void SiphoningHandler::ChangeToPlayerCamera() {
    GameManager* hub = GameManager::instance.Get();
    if (hub) {
        SetCameraOn(hub->animationCamera, false);
        SetCameraOn(hub->playerCamera, true);
    }
    Show(siphoningCamera, false);
    Show(gasCamera, false);
    if (hub) {
        SetShown(hub->gameplayPanel, true);
        SetShown(hub->siphoningPanel, false);
    }
    Show(siphoningTubeObject, false);
    Show(gasBottleObject, false);
}

}  // namespace ferrowind
