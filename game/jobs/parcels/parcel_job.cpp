/*
 * Decides where a carried parcel may be used and what unpacking it does. The parcel's contentType
 * drives it all: CanUseOn compares it with the target, and UseOn compares again, checks the room
 * in stock, opens the parcel and then empties the hand. Each refusal leaves the parcel in the
 * hand, so the player can try elsewhere or later.
 */
#include "game/jobs/parcels/parcel_job.h"

#include "game/core/game_manager.h"
#include "game/garage/game_opening_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/missions/quests_manager.h"
#include "game/achievements/achievement_tracker.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/packages_database_handler.h"
#include "platform/core/log.h"

namespace ferrowind {

namespace {

// Null for an item of another type and also for a parcel without package data, which CanUseOn then
// allows on nothing.
const PackageDataHolder* ParcelOf(const InteractableData& held) {
    return held.interactableType == InteractableType::Parcel ? held.GetComponent<PackageDataHolder>() : nullptr;
}

void Refuse(const char* heading, const char* text) {
    if (GameManager* hub = GameManager::instance.Get()) hub->AssignConfirmationPanel(heading, text, {}, {});
}

}  // namespace

bool ParcelJob::LeadsWhileCarried(const InteractableData& held) const {
    return held.interactableType == InteractableType::Parcel;
}

bool ParcelJob::CanUseOn(const InteractableData& held, const InteractableData& target) const {
    const PackageDataHolder* parcel = ParcelOf(held);
    return parcel && target.interactableType == parcel->contentType;
}

bool ParcelJob::UseOn(InteractionHandler& hands, InteractableData& held, InteractableData& target) {
    auto* parcel = held.GetComponent<PackageDataHolder>();
    if (!parcel || held.interactableType != InteractableType::Parcel) return false;
    fw::Log::Info("CHECKING FOR INTERACTABLETYPE");
    const InteractableType kind = parcel->contentType;
    // The same match as in CanUseOn, repeated so that a call made without asking first gets a
    // message instead of unpacking in the wrong place.
    if (target.interactableType != kind) {
        Refuse("Wrong Delivery Spot", "This is not the correct spot to deliver this parcel.");
        return true;
    }
    fw::Log::Info("UNPACKING");
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    // With a maximum of 5, a stock of 5 is refused and a stock of 4 goes on to unpacking. With no
    // stock handler the check is skipped.
    if (stock && stock->CheckAmount(kind) == stock->CheckMaxAmount(kind)) {
        Refuse("MAX AMOUNT", "The item is already at max amount");
        return true;
    }
    if (!parcel->OpenParcel()) return true;  // no longer known: it stays in hand
    // The opening step ends and the hand is emptied after the parcel has really opened, so a
    // failed opening counts for nothing.
    GameOpeningHandler::EndStep(OpeningStep::UnpackParcel);
    hands.EmptyHand();
    hands.ShowDropButton(false);
    return true;
}

// The type check keeps the marker in place when something other than a parcel is picked up.
void ParcelJob::PickedUp(InteractionHandler&, InteractableData& held) {
    if (held.interactableType != InteractableType::Parcel) return;
    if (GameOpeningHandler* opening = GameOpeningHandler::instance.Get())
        if (fw::Object* marker = opening->deliveryAreaNavigationObject.Get()) marker->SetActive(false);
}

}  // namespace ferrowind
