/*
 * Connects the carried scraper to the sticker close-up: UseOnVehicle checks the tool and the
 * vehicle, tells the mission, frees the hand and hands control to the vehicle's CarStickerHandler.
 */
#include "game/jobs/stickers/sticker_job.h"

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/stickers/car_sticker_handler.h"
#include "game/missions/quests_manager.h"
#include "game/vehicles/car_data_holder.h"
#include "platform/core/log.h"

namespace ferrowind {

// Returns false only for another tool; a vehicle with no sticker, or with one already removed,
// gives a message and still returns true.
bool StickerJob::UseOnVehicle(InteractionHandler& hands, InteractableData& held, InteractableData& vehicle) {
    if (held.interactableType != InteractableType::StickerRemover) return false;
    auto* stickers = vehicle.GetComponent<CarStickerHandler>();
    if (!stickers) {
        fw::Log::Warning("This vehicle has no sticker to scrape off");
        return true;
    }
    GameManager* hub = GameManager::instance.Get();
    if (!stickers->CanInteract()) {
        if (hub) hub->AssignConfirmationPanel("ALREADY COMPLETED", "Do you want to scrape off the paint as well?", {}, {});
        return true;
    }
    // The mission checks the held tool before the hand is emptied and the tool goes back to its
    // rest.
    if (QuestsManager* q = QuestsManager::instance.Get()) q->CheckApplication(&held, &vehicle);
    // The close-up has its own scraper and polish; the one carried goes back on its desk.
    hands.EmptyHand();
    if (hub) hub->ReturnToolToRest(InteractableType::StickerRemover);
    stickers->ChangeToStickerCamera();
    return true;
}

void StickerJob::PrepareVehicle(CarDataHolder& car) {
    if (auto* stickers = car.GetComponent<CarStickerHandler>()) stickers->SetForSticker();
}

bool StickerJob::CanServe(const fw::Object& vehicle) const {
    // BuildVehicleParts adds the handler only to a body with a part that can carry a sticker, so
    // its presence decides.
    return vehicle.GetComponent<CarStickerHandler>() != nullptr;
}

}  // namespace ferrowind
