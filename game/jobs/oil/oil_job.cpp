/*
 * Brings the oil change to the point where the close-ups take over. PrepareVehicle opens the hood
 * and sets up the engine parts; UseOnVehicle then checks the held item, the vehicle, its progress
 * and the stock, in that order, before it spends a kit and passes control to the vehicle's
 * SiphoningHandler. From there the handler keeps the state of the job, and this class holds none.
 */
#include "game/jobs/oil/oil_job.h"

#include "game/core/game_manager.h"
#include "game/core/hood_opening_animation.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/oil/siphoning_handler.h"
#include "game/missions/quests_manager.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_system.h"
#include "game/vehicles/car_data_holder.h"
#include "platform/core/log.h"

namespace ferrowind {

// False is returned just for a held item that is no siphoning kit; each refusal returns true, as
// the matter is settled. Completion is checked before stock, so a vehicle already served never
// costs a kit or leads to the shop.
bool OilJob::UseOnVehicle(InteractionHandler& hands, InteractableData& held, InteractableData& vehicle) {
    if (held.interactableType != InteractableType::SiphoningKit) return false;
    GameManager* hub = GameManager::instance.Get();
    auto* oil = vehicle.GetComponent<SiphoningHandler>();
    if (!oil) {
        fw::Log::Warning("This vehicle has no engine to change the oil of");
        return true;
    }
    if (!oil->CanInteract()) {
        if (hub) hub->AssignConfirmationPanel("ALREADY COMPLETED", "You don't need to fill it twice.", {}, {});
        return true;
    }
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    // A missing stock handler counts as an empty stock and ends in the shop offer below.
    if (stock && stock->CheckAmount(InteractableType::SiphoningKit) > 0) {
        if (QuestsManager* q = QuestsManager::instance.Get()) q->CheckApplication(&held, &vehicle);
        stock->ConsumeItem(InteractableType::SiphoningKit);
        // The kit is used up on this engine; its stand-in goes back on the desk for the next one.
        hands.EmptyHand();
        if (hub) hub->ReturnToolToRest(InteractableType::SiphoningKit);
        oil->ChangeToEngineCamera();
        return true;
    }
    if (hub)
        hub->AssignConfirmationPanel("NOT ENOUGHT RESOURCES", "You don't have enough resources for this action. Go to shop?",
                                     [] { OpenShopWithHandOn(InteractableType::SiphoningKit); }, {});
    return true;
}

void OilJob::PrepareVehicle(CarDataHolder& car) {
    if (auto* hood = car.GetComponent<HoodOpeningAnimation>()) hood->OpenHood();
    if (auto* oil = car.GetComponent<SiphoningHandler>()) oil->SetForEngineOil();
}

}  // namespace ferrowind
