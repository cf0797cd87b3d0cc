/*
 * Carries one customer vehicle through its visit. When enabled it registers as the hub's current
 * vehicle, and at start it draws one character, from which both the seated figure and the standing
 * driver come. CarMovement calls SpawnCharacter on arrival; parking, the wheel close-up and the
 * departure then share the driver and chosen-wheel references kept here. The wheel methods have no
 * wheel to act on until SetupForPunctureMission has picked one. ChangeCarLocationLeave ends the
 * visit by undoing the parking, sending the vehicle off and scheduling both its removal and the
 * next mission.
 */
#include "game/vehicles/car_data_holder.h"

#include "game/core/animations_database.h"
#include "game/core/game_manager.h"
#include "game/core/hood_opening_animation.h"
#include "game/interaction/interactable_data.h"
#include "game/jobs/job.h"
#include "game/jobs/puncture/tyre_data_holder.h"
#include "game/missions/quests_manager.h"
#include "game/vehicles/car_movement.h"
#include "game/vehicles/car_spawn_handler.h"
#include "game/vehicles/decoy_spawn_handler.h"
#include "game/vehicles/tyre_rotation_local.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

namespace ferrowind {

using fw::Log;

namespace {

// Both delays count from the same call in ChangeCarLocationLeave. With 10 against 5, the old
// vehicle is gone before the next mission starts.
constexpr float kNextMissionDelay = 10;
constexpr float kRemovalDelay = 5;

GameManager* Hub() {
    return GameManager::instance.Get();
}

// Does nothing for a null object or an animator without the parameter, so callers need not check
// which figure they hold.
void SetAnimatorBoolIfKnown(fw::Object* o, const char* parameter, bool value) {
    fw::Animator* animator = o ? o->GetComponentInChildren<fw::Animator>(true) : nullptr;
    if (animator && animator->HasParameter(parameter)) animator->SetBool(parameter, value);
}

void SetCameraOn(const fw::Ref<fw::Camera>& camera, bool on) {
    if (fw::Camera* c = camera.Get()) c->SetEnabled(on);
}

void SetColliderOn(fw::Object* o, bool on) {
    if (!o) return;
    if (auto* collider = o->GetComponent<fw::Collider>()) collider->SetEnabled(on);
}

}  // namespace

void CarDataHolder::OnEnable() {
    // EndFailedVisit clears this field again, but only while it still names the vehicle being
    // removed.
    if (GameManager* hub = Hub()) hub->carObject = &object();
}

void CarDataHolder::Start() {
    SetRandomCharacter();
    // The draw has to come first, because the seated figure is looked up by the character it
    // stored.
    GameManager* hub = Hub();
    SetDummyCharacter(hub ? hub->GetRandomCharacterDummy(_choosenRandomCharacter) : nullptr);
}

void CarDataHolder::SetRandomCharacter() {
    GameManager* hub = Hub();
    // Stays null without a hub, and SpawnCharacter then has nobody to bring out.
    _choosenRandomCharacter = hub ? hub->GetRandomCharacter() : nullptr;
    if (!_choosenRandomCharacter)
        Log::Warning("CarDataHolder: there is no customer to drive '" + name() + "'");
}

// The figure is created under the seat, so it travels with the vehicle. Without a template or a
// seat the vehicle simply drives with nobody visible in it.
void CarDataHolder::SetDummyCharacter(const fw::Template* dummyTemplate) {
    fw::Object* seat = characterSitTransform.Get();
    if (!dummyTemplate || !seat) return;
    // Facing the way the vehicle faces, whichever way that is.
    fw::Object* figure =
        engine().Instantiate(*dummyTemplate, seat->transform.Position(), seat->transform.Rotation(), seat);
    // Every seated figure sits the same way; the trigger's name says so for cars too.
    if (auto* animator = figure->GetComponentInChildren<fw::Animator>(true))
        if (animator->HasParameter("Bike")) animator->SetTrigger("Bike");
    _spawnedDummyCharacter = figure;
}

void CarDataHolder::SpawnCharacter() {
    Log::Info("Spawning Character");
    // Hidden rather than destroyed, because ChangeCarLocationLeave shows the same figure again for
    // the drive away.
    SetShown(_spawnedDummyCharacter, false);
    fw::Object* door = carLeaveTransform.Get();
    // Returning here leaves _spawnedCharacter unset; the later steps that use the driver test for
    // that and skip him.
    if (!_choosenRandomCharacter || !door) {
        Log::Error("CarDataHolder: '" + name() + "' has no driver to get out");
        return;
    }
    fw::Object* driver =
        engine().Instantiate(*_choosenRandomCharacter, door->transform.Position(), fw::Quat::Identity());
    // The customer is there to be talked to.
    if (auto* data = driver->GetComponent<InteractableData>()) data->canBeInteractedWith = true;
    _spawnedCharacter = driver;
}

void CarDataHolder::PlayCharacterAnimation(bool value) {
    SetAnimatorBoolIfKnown(_spawnedCharacter.Get(), "IsTalking", value);
}

// Driver and vehicle get opposite flags, so one click target is open at a time. The vehicle's flag
// is set even when no driver is standing outside.
void CarDataHolder::ChangeInteractability(bool value) {
    if (fw::Object* driver = _spawnedCharacter.Get())
        if (auto* data = driver->GetComponent<InteractableData>()) data->canBeInteractedWith = value;
    ChangeInteractable(!value);
}

void CarDataHolder::ChangeInteractable(bool value) {
    if (auto* data = object().GetComponentInChildren<InteractableData>(true))
        data->canBeInteractedWith = value;
}

void CarDataHolder::CheckMissionType() {
    QuestsManager* quests = QuestsManager::instance.Get();
    if (!quests || !quests->ActiveTaskList()) return;
    // Each job readies the vehicle its own way (the oil change opens the hood before the engine is readied).
    if (Job* job = JobFor(quests->GetTaskType())) job->PrepareVehicle(*this);
}

// Picks the wheel that the other wheel methods work on, marks it punctured and stops its spin.
void CarDataHolder::SetupForPunctureMission() {
    if (carTyreHolders.empty()) {
        Log::Warning("CarDataHolder: '" + name() + "' has no wheels to puncture");
        return;
    }
    // The index relies on Range leaving out its upper end: with four wheels, Range(0, 4) has to
    // give 0 to 3.
    TyreDataHolder* wheel = carTyreHolders[size_t(fw::Random::Range(0, int(carTyreHolders.size())))].Get();
    _choosenTyreHolder = wheel;
    if (!wheel) return;
    wheel->wheelStatus = WheelStatus::Punctured;
    // ChangeCarLocationLeave enables the spin again when the vehicle drives off.
    if (auto* spin = wheel->GetComponent<TyreRotationLocal>()) spin->SetEnabled(false);
}

fw::Transform* CarDataHolder::GetChoosenTyre() const {
    TyreDataHolder* wheel = _choosenTyreHolder.Get();
    return wheel ? &wheel->transform() : nullptr;
}

// Answers no question despite its name: it opens the chosen wheel to interaction by turning on its
// collider and its flag.
void CarDataHolder::CanBeRemoved() {
    TyreDataHolder* wheel = _choosenTyreHolder.Get();
    if (!wheel) return;
    SetColliderOn(&wheel->object(), true);
    if (auto* data = wheel->GetComponent<InteractableData>()) data->canBeInteractedWith = true;
}

// Swaps the player's view for the animation camera and hides the gameplay panel. That happens even
// with no wheel chosen; the wheel's own camera and its bolts need one.
void CarDataHolder::SwitchToTyreCamera() {
    GameManager* hub = Hub();
    if (hub) {
        SetCameraOn(hub->playerCamera, false);
        SetCameraOn(hub->animationCamera, true);
        SetShown(hub->gameplayPanel, false);
    }
    TyreDataHolder* wheel = _choosenTyreHolder.Get();
    if (!wheel) return;
    SetShown(wheel->relatedVirtualCamera, true);
    wheel->EnablingBolts();
}

// Reverses the view changes of SwitchToTyreCamera. It leaves the bolts alone and makes sure the
// wheel's collider is on.
void CarDataHolder::SwitchToPlayerCamera() {
    GameManager* hub = Hub();
    if (hub) {
        SetCameraOn(hub->animationCamera, false);
        SetCameraOn(hub->playerCamera, true);
        SetShown(hub->gameplayPanel, true);
    }
    TyreDataHolder* wheel = _choosenTyreHolder.Get();
    if (!wheel) return;
    SetShown(wheel->relatedVirtualCamera, false);
    SetColliderOn(&wheel->object(), true);
}

void CarDataHolder::PlayAnimation() {
    if (fw::Animator* animator = carAnimator.Get()) animator->SetTrigger(triggerName);
}

// Chooses the parking spot, lets the wash job park the vehicle itself if it can, and otherwise
// places it directly. The driver is then moved to the waiting place in either case.
void CarDataHolder::ChangeCarLocationFix() {
    GameManager* hub = Hub();
    fw::Object* spot = nullptr;
    // A wash is done in the bay, bike or car, and never on the lift.
    QuestsManager* quests = QuestsManager::instance.Get();
    const bool washing = quests && quests->ActiveTaskList() && quests->GetTaskType() == TaskType::CarWash;
    // A bike goes to the bike spot for every job but a wash; a bike to be washed and any car go to
    // the hub's fixing location. Without a hub there is no spot at all.
    if (hub) spot = isBike && !washing ? hub->bikePunctureFixLocation.Get() : hub->GetFixingLocation();
    if (!spot) {
        Log::Error("CarDataHolder: there is no spot to park '" + name() +
                   "' for this job; it stays where it is");
        return;
    }
    // A job may bring the vehicle to its spot its own way (the wash drives it into the bay); otherwise it is
    // put there, the lift rising under a car.
    Job* job = washing ? JobFor(TaskType::CarWash) : nullptr;
    // A false result from ParkVehicle means the job did not take over, so the ordinary placement
    // below is used for the wash too.
    if (!job || !job->ParkVehicle(*this, *spot)) {
        // An enabled agent moves the transform itself and would work against the placement below,
        // so it goes off first.
        if (auto* agent = GetComponent<fw::NavMeshAgent>()) agent->SetEnabled(false);
        if (!isBike && !washing)
            if (AnimationsDatabase* animations = AnimationsDatabase::instance.Get())
                animations->PlayLiftUpAnimation();
        transform().SetPositionAndRotation(spot->transform.Position(), spot->transform.Rotation());
        // As a child of the spot the vehicle follows any movement the spot makes.
        // ChangeCarLocationLeave detaches it again.
        transform().SetParent(spot);
        if (auto* audio = GetComponent<fw::AudioSource>()) audio->mute = true;
    }
    if (fw::Object* driver = _spawnedCharacter.Get()) {
        driver->transform.SetParent(static_cast<fw::Transform*>(nullptr));
        // The hub needs no check here: without one, spot would be null and the method would have
        // returned above.
        if (fw::Object* wait = hub->personWaitLocation.Get())
            driver->transform.SetPosition(wait->transform.Position());
    }
}

void CarDataHolder::ChangeCarLocationLeave() {
    GameManager* hub = Hub();
    CarSpawnHandler* spawner = CarSpawnHandler::instance.Get();

    // Detached first, so the spot no longer carries the vehicle once it is on its way.
    transform().SetParent(static_cast<fw::Transform*>(nullptr));
    if (auto* audio = GetComponent<fw::AudioSource>()) audio->mute = false;
    // Placed in front of the garage before the agent is back on, so it joins the mesh there.
    if (fw::Object* start = spawner ? spawner->carFixLocation.Get() : nullptr)
        transform().SetPositionAndRotation(start->transform.Position(), fw::Quat::Identity());
    if (auto* agent = GetComponent<fw::NavMeshAgent>()) agent->SetEnabled(true);
    if (AnimationsDatabase* animations = AnimationsDatabase::instance.Get())
        animations->PlayLiftDownAnimation();

    // The driver seems to get back in: the standing one vanishes as the seated figure reappears.
    SetShown(_spawnedCharacter, false);
    SetShown(_spawnedDummyCharacter, true);

    if (auto* movement = GetComponent<CarMovement>()) {
        if (auto* agent = movement->navigationAgent.Get(); agent && movement->leavingSpeed > 0)
            agent->speed = movement->leavingSpeed;
        // CarMovement disabled itself on arrival, so this call only gives the agent a new
        // destination. Its Update stays idle, and reaching the exit does not count as a second
        // arrival.
        movement->MoveToLocation(hub ? hub->carLeaveToTransform.Get() : nullptr);
    }

    if (auto* hood = GetComponent<HoodOpeningAnimation>()) hood->CloseHood();
    if (TyreDataHolder* wheel = _choosenTyreHolder.Get())
        if (auto* spin = wheel->GetComponent<TyreRotationLocal>()) spin->SetEnabled(true);

    // Scheduled on the QuestsManager and not on this component, which is destroyed before the
    // delay has run out.
    if (QuestsManager* quests = QuestsManager::instance.Get())
        quests->Invoke(&QuestsManager::StartRandomMission, kNextMissionDelay);
    if (DecoySpawnHandler* decoy = DecoySpawnHandler::instance.Get()) decoy->ResetDecoy();

    // The driver was created without a parent, so removing the vehicle would not remove him.
    if (fw::Object* driver = _spawnedCharacter.Get()) engine().Destroy(driver);
    engine().Destroy(&object(), kRemovalDelay);
}

}  // namespace ferrowind
