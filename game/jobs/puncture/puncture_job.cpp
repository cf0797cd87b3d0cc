/*
 * Decides what the puncture job does when the player uses a held item on a wheel, the basin or the
 * vehicle. The handlers check the item kinds, report the use to the quests and pass the real work
 * to the wheel or basin component. In the methods that return bool, true means the use was dealt
 * with here, even if nothing changed, and false leaves it unclaimed. Progress lives in the wheel's
 * own state, so this class holds none.
 */
#include "game/jobs/puncture/puncture_job.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/puncture/tyre_data_holder.h"
#include "game/jobs/puncture/tyre_patch_show_handler.h"
#include "game/jobs/puncture/water_basin_interaction.h"
#include "game/missions/quests_manager.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_system.h"
#include "game/vehicles/car_data_holder.h"
#include "platform/anim/animator.h"

namespace ferrowind {

namespace {

GameManager* Hub() { return GameManager::instance.Get(); }

void ReportApplication(InteractableData& held, InteractableData& target) {
    if (QuestsManager* q = QuestsManager::instance.Get()) q->CheckApplication(&held, &target);
}

WaterBasinInteraction* Basin() {
    GameManager* hub = Hub();
    fw::Object* basin = hub ? hub->GetToolObject(InteractableType::WaterBasin) : nullptr;
    return basin ? basin->GetComponent<WaterBasinInteraction>() : nullptr;
}

CarDataHolder* CurrentVehicle() {
    GameManager* hub = Hub();
    fw::Object* car = hub ? hub->carObject.Get() : nullptr;
    return car ? car->GetComponent<CarDataHolder>() : nullptr;
}

bool Is(const InteractableData& d, InteractableType kind) { return d.interactableType == kind; }

// A patch pressed on a found leak, paid for from the patch stock; without stock the shop is offered.
void PatchWheel(InteractableData& patch, InteractableData& wheel) {
    auto* tyre = wheel.GetComponent<TyreDataHolder>();
    // These checks come before the stock is touched, so pressing a patch on an unfound or already
    // patched leak costs nothing and opens no shop panel.
    if (!tyre || tyre->CheckDonePatching() || tyre->punctureStatus != PunctureStatus::Visible) return;
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    if (stock && stock->CheckEntry(InteractableType::Patch) && stock->CheckAmount(InteractableType::Patch) > 0) {
        // The stock has to drop before the shelf refreshes, because UpdateTyrePatches reads the
        // amount afresh: with 3 in stock, the shelf then shows 2.
        stock->ConsumeItem(InteractableType::Patch);
        if (TyrePatchShowHandler* shelf = TyrePatchShowHandler::instance.Get()) shelf->UpdateTyrePatches();
        ReportApplication(patch, wheel);
        tyre->ApplyPatch();
        return;
    }
    GameManager* hub = Hub();
    if (!hub) return;
    // The panel's callback may run after this function has returned, so it captures a copy of the
    // kind and not the reference to the patch.
    InteractableType kind = patch.interactableType;
    hub->AssignConfirmationPanel("Not Enough Resources",
                                 "You need to buy more " + std::string(NameOf(kind)) + ". Open Shop?",
                                 [kind] { OpenShopWithHandOn(kind); }, {});
}

// The mended wheel goes back on its hub, and the patch tool back on its rest.
void RefitWheel(InteractionHandler& hands, InteractableData& wheel, InteractableData& vehicle) {
    // The hand lets go first, so that the wheel is no longer held when it gets a new parent and
    // starts its move back.
    hands.EmptyHand();
    wheel.object().transform.SetParent(&vehicle.object(), true);
    // This puts the wheel under the parent it recorded at its start, which replaces the vehicle
    // set above as its parent. A wheel without a TyreDataHolder stays directly under the vehicle.
    if (auto* tyre = wheel.GetComponent<TyreDataHolder>()) tyre->RevertToOriginalPosition();
    if (GameManager* hub = Hub()) hub->ReturnToolToRest(InteractableType::Patch);
}

}  // namespace

bool PunctureJob::CanUseOn(const InteractableData& held, const InteractableData& target) const {
    return Is(held, InteractableType::Patch) && Is(target, InteractableType::Wheel);
}

bool PunctureJob::UseOn(InteractionHandler&, InteractableData& held, InteractableData& target) {
    if (!CanUseOn(held, target)) return false;
    PatchWheel(held, target);
    // The pair counts as handled even when PatchWheel did nothing or only offered the shop.
    return true;
}

bool PunctureJob::UseInPlace(InteractionHandler& hands, InteractableData* held, InteractableData& fixed) {
    if (!Is(fixed, InteractableType::WaterBasin)) return false;
    // Using the basin with an empty hand or another item is claimed but has no effect.
    if (!held || !Is(*held, InteractableType::Wheel)) return true;
    auto* basin = fixed.GetComponent<WaterBasinInteraction>();
    // A patched wheel stays in hand: it has nothing more to do in the water.
    if (basin && !basin->TakesTyre(*held)) return true;
    ReportApplication(*held, fixed);
    // The hand is emptied before PlaceTyre makes the wheel a child of the basin's rest; the
    // pointer in held is still used afterwards.
    hands.EmptyHand();
    if (basin) basin->PlaceTyre(held);
    return true;
}

bool PunctureJob::UseOnVehicle(InteractionHandler& hands, InteractableData& held, InteractableData& vehicle) {
    if (Is(held, InteractableType::Wrench)) {
        ReportApplication(held, vehicle);
        // The vehicle's first animator is stopped before the view moves to the wheel, so it no
        // longer drives the parts the player is about to work on.
        if (auto* anim = vehicle.object().GetComponentInChildren<fw::Animator>()) anim->SetEnabled(false);
        if (CarDataHolder* car = CurrentVehicle()) car->SwitchToTyreCamera();
        return true;
    }
    if (Is(held, InteractableType::Wheel)) {
        ReportApplication(held, vehicle);
        RefitWheel(hands, held, vehicle);
        return true;
    }
    return false;
}

void PunctureJob::LookedAt(InteractionHandler& hands, InteractableData* target) {
    // The turn control shows while the player looks at the wheel lying in the basin.
    WaterBasinInteraction* basin = target && Is(*target, InteractableType::Wheel) ? Basin() : nullptr;
    // This runs for a null target too, and then passes false, so looking away hides the panel. It
    // also hides once the leak shows, since CanTurnTyre turns false.
    hands.ShowTyreRotationPanel(basin && basin->CanTurnTyre());
}

void PunctureJob::PrepareVehicle(CarDataHolder& car) { car.SetupForPunctureMission(); }

}  // namespace ferrowind
