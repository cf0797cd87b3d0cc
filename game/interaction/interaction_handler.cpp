/*
 * Finds what the player looks at each frame and turns the use and drop inputs into picking up,
 * using in place, applying and dropping. CheckInteraction casts the view ray, keeps its target in
 * currentInteractable and updates outlines, buttons and prompts; the on-screen pick button later
 * acts on that stored target. Interact then chooses by what the hand carries and by the target's
 * holding position, asking the registered jobs where the outcome belongs to a job.
 * holdingInteractable is the shared record of the hand: PickUp and the dedicated swap fill it,
 * while Drop, EmptyHand and DestroyHoldingInteractable clear it.
 */
#include "game/interaction/interaction_handler.h"

#include <algorithm>
#include <string>

#include "game/achievements/achievement_tracker.h"
#include "game/core/animations_database.h"
#include "game/core/game_manager.h"
#include "game/core/notice_toast.h"
#include "game/garage/garage_name_and_logo_handler.h"
#include "game/core/sound_manager.h"
#include "game/core/stored_keys.h"
#include "game/garage/area_unlock_handler.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/action_prompt.h"
#include "game/interaction/dedicated_holding_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/price_animation_handler.h"
#include "game/jobs/job.h"
#include "game/jobs/puncture/water_basin_interaction.h"
#include "game/missions/dialogues_handler.h"
#include "game/shop/amount_remaining_display.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_system.h"
#include "game/shop/stuff_bought_checker.h"
#include "game/vehicles/car_data_holder.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/scenes/workshop_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_actions.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::Log;

namespace {

constexpr int kCricketBuildIndex = 2;

QuestsManager* Quests() { return QuestsManager::instance.Get(); }
GameManager* Hub() { return GameManager::instance.Get(); }

// Only the event and the kind vary between reports; the count is fixed at 1, and the task type and
// the last flag are the same for each.
void Report(AchievementEvent evt, InteractableType kind) {
    if (AchievementTracker* t = AchievementTracker::Instance.Get())
        t->ReportEvent(evt, 1, kind, TaskType::PunctureFix, false);
}

void PlayWoosh() {
    if (SoundManager* s = SoundManager::instance.Get())
        if (fw::AudioSource* a = s->wooshSound.Get()) a->Play();
}

bool IsSprayer(InteractableType k) {
    return k == InteractableType::SoapMachine || k == InteractableType::WateringMachine;
}

// While held, the collider is off and the body is kinematic, so the physics does not pull the
// thing away from the hand it is parented to. Drop must undo both before it throws. Only
// components on the object itself are touched, and either may be absent.
void SetPhysicsHeld(fw::Object& o, bool held) {
    if (auto* c = o.GetComponent<fw::Collider>()) c->SetEnabled(!held);
    if (auto* b = o.GetComponent<fw::Rigidbody>()) b->isKinematic = held;
}

// Matches the very object, not its kind, so a second object of the same kind that is not in the
// database gives null. Drop uses this to tell a listed tool from other things.
ToolsData* ToolEntryOf(GameManager& hub, const fw::Object& o) {
    for (auto& entry : hub.toolsDatabase)
        if (entry.interactableObject.Get() == &o) return &entry;
    return nullptr;
}

ToolsData* ToolEntryOfKind(GameManager& hub, InteractableType kind) {
    for (auto& entry : hub.toolsDatabase)
        if (entry.interactableType == kind) return &entry;
    return nullptr;
}

}  // namespace

// Casts twice. The first ray looks only at the given layers; the second covers the other default
// layers and reaches no farther than the first hit. With a usable thing at 3 m and a wall at 2 m,
// the second ray meets the wall and the result is empty; with the wall at 4 m it is never reached
// and the hit stands.
std::optional<fw::RaycastHit> InteractionHandler::ViewRay(fw::Vec3 from, fw::Vec3 direction, float distance,
                                                          int layers, const fw::Object* self) {
    auto hit = fw::Physics::Raycast(from, direction, distance, layers, fw::QueryTriggerInteraction::Ignore, self);
    // Only usable things are looked for, but walls and other solid scenery still stand in the way.
    if (hit && fw::Physics::Raycast(from, direction, hit->distance, fw::LayerMask::DefaultRaycastLayers & ~layers,
                                    fw::QueryTriggerInteraction::Ignore, self))
        return std::nullopt;
    return hit;
}

void InteractionHandler::Start() {
    ShowPickButton(false);
    ShowDropButton(false);
}

void InteractionHandler::Update() { CheckInteraction(); }

void InteractionHandler::ShowPickButton(bool show) {
    if (GameManager* hub = Hub())
        if (fw::Button* b = hub->pickButton.Get()) b->interactable = show;
}

void InteractionHandler::ShowDropButton(bool show) {
    if (GameManager* hub = Hub())
        if (fw::Button* b = hub->dropButton.Get()) b->interactable = show;
}

void InteractionHandler::ShowTyreRotationPanel(bool value) {
    if (GameManager* hub = Hub()) SetShown(hub->tyreRotationPanel, value);
}

void InteractionHandler::CheckInteraction() {
    GameManager* hub = Hub();
    // Without an origin no ray is cast and hit stays empty, which is handled the same way as
    // looking at nothing.
    fw::Object* origin = raycastOrigin.Get();
    std::optional<fw::RaycastHit> hit;
    // Trigger volumes (a sealed leak, proximity zones) never stand between the eye and what it looks at.
    if (origin) hit = ViewRay(origin->transform.Position(), origin->transform.Forward(), raycastDistance,
                              interactionLayer, &object());

    // With a dialog or a conversation up the world reads no key and the name bar stays away.
    const bool keys = !WorldKeysBlocked();
    if (!hit) {
        if (hub) hub->HideNameBar();
        ShowPickButton(false);
        // Jobs get this null on each frame without a hit, not just when the gaze leaves something,
        // so LookedAt has to bear repeated calls.
        for (Job* job : RegisteredJobs()) job->LookedAt(*this, nullptr);
        if (InteractableData* raised = priceAnimatingInteractable.Get())
            if (auto* tag = raised->GetComponent<PriceAnimationHandler>()) tag->ReturnAnimation();
        priceAnimatingInteractable = {};
        if (InteractableData* current = currentInteractable.Get()) current->ShowOutlines(false);
        currentInteractable = {};
    } else {
        // The ray can hit an object that has no InteractableData, so from here on target may be
        // null even though there was a hit.
        InteractableData* target = hit->object ? hit->object->GetComponent<InteractableData>() : nullptr;
        if (hub) {
            if (target && keys) hub->ShowNameBar(target->GetNameToShow());
            else hub->HideNameBar();
        }

        // The price tag follows the gaze.
        if (target != priceAnimatingInteractable.Get()) {
            // The old tag is sent back before the new one plays, and only when the target changes,
            // so a steady gaze does not restart the animation. This comes before the check of
            // canBeInteractedWith, so things that can't be used now show their price too.
            if (InteractableData* old = priceAnimatingInteractable.Get())
                if (auto* tag = old->GetComponent<PriceAnimationHandler>()) tag->ReturnAnimation();
            priceAnimatingInteractable = target;
            if (target)
                if (auto* tag = target->GetComponent<PriceAnimationHandler>()) tag->PlayAnimation();
        }

        InteractableData* holding = holdingInteractable.Get();
        if (Job* leader = holding ? JobLeading(*holding) : nullptr) {
            // What leads the hands while carried is looked at without outline; only its own use counts, and
            // what it is pointed at without an interactable is no target. The drop key still works below.
            currentInteractable = target;
            // This decides the button and the prompt only. The use key hands any target to
            // Interact, where the leading job's UseOn receives it.
            bool usable = target && leader->CanUseOn(*holding, *target);
            ShowPickButton(usable);
            if (hub && usable && keys) hub->ShowActionPrompt(ActionPrompt(*target, holding));
            if (target && keys && fw::InputActions::GetDown(fw::actions::Use)) Interact(target);
        } else if (target && !target->canBeInteractedWith) {
            return;
        } else if (target) {
            // Outlines are touched only when the target changes: the old one goes dark before the
            // new one lights up, so at most these two are switched in a frame.
            if (target != currentInteractable.Get()) {
                if (InteractableData* old = currentInteractable.Get()) old->ShowOutlines(false);
                currentInteractable = target;
                target->ShowOutlines(true);
            }
            for (Job* job : RegisteredJobs()) job->LookedAt(*this, target);
            bool pressable = !holding || target->holdingPosition == HoldingPosition::None;
            // The order of the two operands matters: with an empty hand pressable is already true,
            // so the short circuit keeps the null holding from being dereferenced. With something
            // carried and a carryable target, it starts false and a single job's yes is enough to
            // turn it true.
            for (Job* job : RegisteredJobs()) pressable = pressable || job->CanUseOn(*holding, *target);
            ShowPickButton(pressable);
            if (hub && pressable && keys) hub->ShowActionPrompt(ActionPrompt(*target, holding));
            if (keys && fw::InputActions::GetDown(fw::actions::Use)) Interact(target);
        }
    }

    ShowDropButton(holdingInteractable.Get() != nullptr);
    if (keys && fw::InputActions::GetDown(fw::actions::Drop)) Drop();
}

// Casts no ray of its own but uses the target stored by the last CheckInteraction; with none
// stored the press does nothing.
void InteractionHandler::OnPickButtonPressed() {
    if (InteractableData* current = currentInteractable.Get()) Interact(current);
}

void InteractionHandler::OnDropButtonPressed() { Drop(); }

void InteractionHandler::Interact(InteractableData* hitObject) {
    Log::Info("Interacting");
    if (!hitObject) return;
    InteractableData* holding = holdingInteractable.Get();
    GameManager* hub = Hub();

    // A job that leads the hand takes the use before any other rule. The target is forgotten
    // afterwards whatever UseOn did, and the next CheckInteraction finds it afresh.
    if (Job* leader = holding ? JobLeading(*holding) : nullptr) {
        leader->UseOn(*this, *holding, *hitObject);
        currentInteractable = {};
        return;
    }

    if (!holding || hitObject->holdingPosition == HoldingPosition::None) {
        DedicatedHoldingManager* dedicated = DedicatedHoldingManager::instance.Get();
        if (dedicated && dedicated->CheckInList(hitObject->interactableType)) {
            Log::Info("CHECKING FOR DEDICATED INTERACTABLES");
            // A dedicated object is only recorded as held while its models are swapped: it is not
            // parented to a carry point and its physics is left as it is. Drop tests the same list
            // to take the matching way back.
            holdingInteractable = hitObject;
            dedicated->CheckForDedicated(hitObject->interactableType, true);
            return;
        }
        if (hitObject->interactableType == InteractableType::PlayCricket) {
            if (!hub) return;
            hub->AssignConfirmationPanel(
                "Play Cricket", "Do you want to play a quick cricket game?",
                [] {
                    fw::Engine& engine = fw::Engine::Current();
                    // The scene is looked for before anything else, so in a build without it
                    // neither SetDayNumber nor CheckPlayedCricket runs and the player stays where
                    // they are.
                    if (!engine.HasScene(kCricketBuildIndex)) {
                        Log::Warning("The cricket ground is not available in this build.");
                        return;
                    }
                    if (DayNightCycleHandler* day = DayNightCycleHandler::instance.Get()) day->SetDayNumber();
                    if (GameOpeningHandler* opening = GameOpeningHandler::instance.Get()) opening->CheckPlayedCricket();
                    engine.LoadScene(kCricketBuildIndex);
                },
                {});
            return;
        }
        if (hitObject->holdingPosition == HoldingPosition::None) {
            CheckUnInteractable(*hitObject);
            ShowPickButton(false);
            return;
        }
        // The target is carryable here, so the condition of this branch could only hold through an
        // empty hand. PickUp therefore never replaces something already carried.
        PickUp(*hitObject);
        return;
    }

    // Something carried and a carryable target: the jobs know what goes on what (a patch on a wheel).
    for (Job* job : RegisteredJobs())
        if (job->UseOn(*this, *holding, *hitObject)) return;
}

void InteractionHandler::PickUp(InteractableData& hitObject) {
    if (QuestsManager* q = Quests()) q->CheckPickup(&hitObject);
    holdingInteractable = &hitObject;
    fw::Object& o = hitObject.object();
    fw::Object* point = hitObject.holdingPosition == HoldingPosition::Middle ? carryOffsetMiddle.Get()
                                                                               : carryOffsetRight.Get();
    // Parenting comes before the settling routine starts, because that routine reads the pose
    // local to the new parent and eases it to zero.
    if (point) o.transform.SetParent(point, true);
    SetPhysicsHeld(o, true);
    // A routine left from an earlier pickup is stopped before the handle is overwritten; otherwise
    // it could no longer be stopped through settleRoutine.
    if (settleRoutine) StopRoutine(settleRoutine);
    settleRoutine = StartRoutine(SettleIntoCarryPoint(&o));
    PlayWoosh();
    // The sprayers keep their gauge in view while they spray.
    if (!IsSprayer(hitObject.interactableType)) ShowStockDisplay(o, false);
    ShowPickButton(false);
    ShowDropButton(true);
    for (Job* job : RegisteredJobs()) job->PickedUp(*this, hitObject);
}

// Eases the carried thing from its present local pose to the carry point's own. Progress is
// elapsed time over kSettleSeconds: a quarter of the way through, t is 0.25, so a start 2 units
// off along one axis has 1.5 left. The object is looked up again after each wait because it may be
// destroyed in between.
fw::Routine InteractionHandler::SettleIntoCarryPoint(fw::Ref<fw::Object> carried) {
    fw::Object* o = carried.Get();
    if (!o) co_return;
    fw::Vec3 fromPosition = o->transform.localPosition;
    fw::Quat fromRotation = o->transform.localRotation;
    float elapsed = 0;
    while (elapsed < kSettleSeconds) {
        o = carried.Get();
        if (!o) co_return;
        float t = std::clamp(elapsed / kSettleSeconds, 0.0f, 1.0f);
        o->transform.localPosition = fw::Vec3::Lerp(fromPosition, fw::Vec3{}, t);
        o->transform.localRotation = fw::Quat::Slerp(fromRotation, fw::Quat::Identity(), t);
        co_await fw::WaitFrame{};
        elapsed += fw::Time::DeltaTime();
    }
    // The loop ends before t can reach 1, so the exact pose is set here; without this a small
    // offset would remain.
    if ((o = carried.Get())) {
        o->transform.localPosition = {};
        o->transform.localRotation = fw::Quat::Identity();
    }
}

// Handles things used where they stand. The jobs are asked first, and one that returns true keeps
// the switch from running, so a job can take over any kind listed below.
void InteractionHandler::CheckUnInteractable(InteractableData& hitObject) {
    if (!hitObject.canBeInteractedWith) return;
    Log::Info("HitObject: " + hitObject.object().name);
    InteractableData* holding = holdingInteractable.Get();
    GameManager* hub = Hub();
    QuestsManager* quests = Quests();
    for (Job* job : RegisteredJobs())
        if (job->UseInPlace(*this, holding, hitObject)) return;
    switch (hitObject.interactableType) {
        case InteractableType::Vehicle:
            // An empty hand does nothing to a vehicle here.
            if (holding) CarInteraction(hitObject);
            break;
        case InteractableType::Board:
            if (GarageNameAndLogoHandler* naming = GarageNameAndLogoHandler::instance.Get()) naming->SetNamingPanel();
            if (hub) SetShown(hub->chooseCompanyNamePanel, true);
            break;
        case InteractableType::LiftButton:
            // Switched off before the animation starts, so another press ends at the first line of
            // this method until something sets the flag again.
            hitObject.canBeInteractedWith = false;
            if (quests) quests->CheckPickup(&hitObject);
            if (AnimationsDatabase* anims = AnimationsDatabase::instance.Get()) anims->PlayLiftUpAnimation();
            break;
        case InteractableType::Person:
            Report(AchievementEvent::InteractableUsed, InteractableType::Person);
            PersonInteraction(hitObject);
            break;
        case InteractableType::AreaUnlock:
            if (quests) quests->CheckApplication(holding, &hitObject);
            OfferArea(hitObject);
            break;
        case InteractableType::StuffToBuy:
            if (quests) quests->CheckApplication(holding, &hitObject);
            OfferUtility(hitObject);
            break;
        case InteractableType::CloseSign:
            CloseSignInteraction(hitObject);
            break;
        default:
            break;
    }
}

// Only offers the area; the payment happens in the callback if the player accepts. The cost and
// name are copied when the question is asked, so the amount charged is the amount shown.
void InteractionHandler::OfferArea(InteractableData& board) {
    GameManager* hub = Hub();
    AreaUnlockHandler* areas = AreaUnlockHandler::instance.Get();
    auto* link = board.GetComponent<UnlockableAreaHandler>();
    if (!hub || !areas || !link) {
        Log::Warning("HitObject: " + board.object().name + " sells no area");
        return;
    }
    AreaType area = link->linkedArea;
    // An area already open is never offered, nor charged, again.
    if (areas->GetAreaUnlockStatus(area)) return;
    int cost = areas->GetAreaUnlockCost(area);
    const std::string name = board.GetNameToShow();
    fw::Ref<GameManager> hubRef(hub);
    hub->AssignConfirmationPanel(
        "UNLOCK AREA", "Do you want to unlock this area for " + std::to_string(cost) + " coins?",
        [hubRef, area, cost, name] {
            // The panel may be answered much later, so the managers are looked up again and the
            // area's status is checked a second time, which prevents a second charge. The callback
            // does not capture the handler itself, so it does not depend on it still existing.
            PlayerProgressManager* progress = PlayerProgressManager::instance.Get();
            AreaUnlockHandler* handler = AreaUnlockHandler::instance.Get();
            GameManager* h = hubRef.Get();
            if (!progress || !handler || !h || handler->GetAreaUnlockStatus(area)) return;
            // Having exactly the cost is enough: at a cost of 500, 499 coins bring up the refusal,
            // while 500 go on and UpdateCoins receives -500.
            if (progress->coinsCollected < cost) {
                h->AssignConfirmationPanel("NOT ENOUGH COINS", "You do not have enough coins to unlock this area.",
                                           {}, {});
                return;
            }
            progress->UpdateCoins(-cost);
            handler->UnlockArea(area);
            NoticeToast::Post("UNLOCKED: " + name, -cost);
        },
        {});
}

void InteractionHandler::CloseSignInteraction(InteractableData& sign) {
    QuestsManager* quests = Quests();
    GameOpeningHandler* opening = GameOpeningHandler::instance.Get();
    // A missing opening handler counts as not having played, so the report and the opening step
    // run in that case as well.
    if (!(opening && opening->GetPlayedCricketPref())) {
        Report(AchievementEvent::OpenShop, InteractableType::Vehicle);
        // Only the opening's own step moves the mission on from the sign: after the opening, turning the sign
        // must never skip a step of a customer's job. Its end completes the opening before the garage opens.
        GameOpeningHandler::EndStep(OpeningStep::OpenGarage);
    }
    // These three run on each use of the sign, during the opening or after it, with the quest
    // check ahead of the day start and the garage status.
    if (quests) quests->CheckApplication(holdingInteractable.Get(), &sign);
    if (DayNightCycleHandler* day = DayNightCycleHandler::instance.Get()) day->StartDay();
    if (ShopStatusHandler* shop = ShopStatusHandler::instance.Get()) shop->ToggleGarageStatus();
}

void InteractionHandler::PersonInteraction(InteractableData& person) {
    if (QuestsManager* q = Quests()) q->CheckApplication(holdingInteractable.Get(), &person);
    StartCustomerConversation();
}

void InteractionHandler::CarInteraction(InteractableData& vehicle) {
    InteractableData* holding = holdingInteractable.Get();
    if (!holding) return;
    // Reported before the jobs are asked, so the use counts even when no job accepts what is held.
    Report(AchievementEvent::InteractableUsed, holding->interactableType);
    // The wrench, the wheel, the scraper and the siphoning kit each belong to their job.
    for (Job* job : RegisteredJobs())
        if (job->UseOnVehicle(*this, *holding, vehicle)) return;
}

// Returns a dedicated object by swapping its models back, and throws anything else forward. A
// thrown object listed in the tools database is then put back at its original place under the
// tools' parent. With an empty hand nothing happens.
void InteractionHandler::Drop() {
    InteractableData* holding = holdingInteractable.Get();
    if (!holding) return;
    DedicatedHoldingManager* dedicated = DedicatedHoldingManager::instance.Get();
    if (dedicated && dedicated->CheckInList(holding->interactableType)) {
        Log::Info("CHECKING FOR DEDICATED INTERACTABLES");
        dedicated->CheckForDedicated(holding->interactableType, false);
        holdingInteractable = {};
        return;
    }
    // The jobs are told while the thing is still recorded as held and still parented, before its
    // physics comes back.
    for (Job* job : RegisteredJobs()) job->Dropped(*this, *holding);
    GameManager* hub = Hub();
    fw::Object& o = holding->object();
    // Settling must stop before the parent is removed: the routine writes a local pose, and
    // without a parent that is a world pose, so the object would be drawn to the world's origin.
    if (settleRoutine) {
        StopRoutine(settleRoutine);
        settleRoutine = {};
    }
    o.transform.SetParent(static_cast<fw::Transform*>(nullptr), true);
    SetPhysicsHeld(o, false);
    fw::Camera* view = hub ? hub->playerCamera.Get() : nullptr;
    // The throw follows the camera; without one it follows the ray origin, and without that this
    // component's own transform.
    fw::Vec3 forward = view ? view->transform().Forward()
                            : (raycastOrigin ? raycastOrigin->transform.Forward() : transform().Forward());
    // This relies on SetPhysicsHeld having run, since a kinematic body ignores forces. As an
    // impulse the resulting speed depends on mass: a throwingForce of 6 gives a 2 kg body 3 m/s.
    if (auto* body = o.GetComponent<fw::Rigidbody>()) body->AddForce(forward * throwingForce, fw::ForceMode::Impulse);
    if (!IsSprayer(holding->interactableType)) ShowStockDisplay(o, true);

    if (hub)
        if (ToolsData* tool = ToolEntryOf(*hub, o)) {
            if (fw::Object* rack = hub->toolsParent.Get()) o.transform.SetParent(rack, true);
            tool->RevertToOriginalPosition();
            if (QuestsManager* q = Quests())
                if (ToolsData* needed = ToolEntryOfKind(*hub, q->GetCurrentInteractableType()))
                    if (fw::Object* n = needed->interactableObject.Get())
                        if (auto* d = n->GetComponent<InteractableData>()) d->canBeInteractedWith = true;
        }
    holdingInteractable = {};
    PlayWoosh();
    ShowDropButton(false);
}

// Passes on only the kind of what is held; the hand itself is not emptied here.
void InteractionHandler::CheckDropInteraction() {
    if (InteractableData* holding = holdingInteractable.Get())
        if (GameManager* hub = Hub()) hub->CheckDrop(holding->interactableType);
}

// Unlike Drop, this tells no job and restores no physics, since the object is going away. The
// reference is cleared even if it no longer led to anything.
void InteractionHandler::DestroyHoldingInteractable() {
    if (InteractableData* holding = holdingInteractable.Get()) fw::Destroy(&holding->object());
    holdingInteractable = {};
}

}  // namespace ferrowind

namespace ferrowind {

namespace {

CarDataHolder* CurrentVehicle() {
    GameManager* hub = GameManager::instance.Get();
    fw::Object* car = hub ? hub->carObject.Get() : nullptr;
    return car ? car->GetComponent<CarDataHolder>() : nullptr;
}

}  // namespace

// The first registered job that claims the held thing wins. Null means that none leads, and the
// ordinary rules of CheckInteraction and Interact apply.
Job* InteractionHandler::JobLeading(const InteractableData& held) {
    for (Job* job : RegisteredJobs())
        if (job->LeadsWhileCarried(held)) return job;
    return nullptr;
}

// Forgets the carried thing without moving, unparenting or destroying it, so the caller decides
// what becomes of it. Settling is stopped first so that the routine does not go on moving an
// object placed elsewhere.
void InteractionHandler::EmptyHand() {
    if (settleRoutine) {
        StopRoutine(settleRoutine);
        settleRoutine = {};
    }
    holdingInteractable = {};
}

void InteractionHandler::FixingPunctureInteraction(InteractableData*) {
    Log::Info("APPLYTING PATCH TO THE TYRE");
    GameManager* hub = Hub();
    fw::Object* basin = hub ? hub->GetToolObject(InteractableType::WaterBasin) : nullptr;
    if (auto* water = basin ? basin->GetComponent<WaterBasinInteraction>() : nullptr) water->ApplyPatch(nullptr);
    // This does not depend on the basin: the car's interactable is made usable even when no basin
    // was found to take the patch.
    if (fw::Object* car = hub ? hub->carObject.Get() : nullptr)
        if (auto* d = car->GetComponentInChildren<InteractableData>()) d->canBeInteractedWith = true;
}

void InteractionHandler::StartCustomerConversation() {
    CarDataHolder* car = CurrentVehicle();
    if (car) car->PlayCharacterAnimation(true);
    DialoguesHandler* dialogues = DialoguesHandler::instance.Get();
    if (!dialogues) return;
    // The callback holds a reference rather than the bare pointer, because the car may be gone by
    // the time it runs. With no current car the conversation still starts, and the callback
    // returns at its null check.
    fw::Ref<CarDataHolder> carRef(car);
    dialogues->StartDialogue([carRef] {
        CarDataHolder* c = carRef.Get();
        if (!c) return;
        c->ChangeCarLocationFix();
        c->PlayCharacterAnimation(false);
        c->ChangeInteractability(false);
        c->CheckMissionType();
    });
}

void InteractionHandler::ShowStockDisplay(fw::Object& o, bool shown) {
    // The true argument includes inactive children. Without it, a display hidden by PickUp could
    // not be found again when Drop wants to show it.
    if (auto* display = o.GetComponentInChildren<AmountRemainingDisplay>(true)) display->object().SetActive(shown);
}


}  // namespace ferrowind
