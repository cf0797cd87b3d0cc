/*
 * Connects the wash to the garage's job hooks: picking up and dropping a tool start and stop its
 * spray, and a vehicle is checked for dirt, driven in and given its visible spots through its own
 * components.
 */
#include "game/jobs/wash/wash_job.h"

#include "game/interaction/interactable_data.h"
#include "game/jobs/wash/bay_drive.h"
#include "game/jobs/wash/soap_machine_interaction.h"
#include "game/jobs/wash/soap_visibility_handler.h"
#include "game/vehicles/car_data_holder.h"
#include "platform/core/log.h"

namespace ferrowind {

void WashJob::PickedUp(InteractionHandler&, InteractableData& held) {
    auto* sprayer = held.GetComponent<SoapMachineInteraction>();
    // Held things that are not sprayers pass through untouched.
    if (!sprayer) return;
    held.transform().localScale = sprayer->inHandScale;
    sprayer->PlayEffect();
}

void WashJob::Dropped(InteractionHandler&, InteractableData& held) {
    if (auto* sprayer = held.GetComponent<SoapMachineInteraction>()) sprayer->StopEffect();
}

void WashJob::PrepareVehicle(CarDataHolder& car) {
    if (auto* dirt = car.GetComponent<SoapVisibilityHandler>())
        dirt->SetupSE();
    else
        fw::Log::Error("CarDataHolder: '" + car.name() + "' has no dirt to wash off");
}

bool WashJob::ParkVehicle(CarDataHolder& car, fw::Object& spot) {
    // An existing drive is reused, so parking the same car again only changes its spot.
    BayDrive* drive = car.GetComponent<BayDrive>();
    if (!drive) drive = car.object().AddComponent<BayDrive>();
    drive->spot = &spot;
    return true;
}

// Needs at least one spot, since the wash advances only when spots report in.
bool WashJob::CanServe(const fw::Object& vehicle) const {
    const auto* dirt = vehicle.GetComponent<SoapVisibilityHandler>();
    return dirt && !dirt->smokeEffects.empty();
}

}  // namespace ferrowind
