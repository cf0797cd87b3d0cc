#pragma once
// Sticker removal as the rest of the garage meets it: the scraper used on the customer's vehicle opens
// the close-up with the tools panel, the sticker is placed when the conversation ends, every vehicle
// carries its sticker rig, and the tools panel carries the scraper and polish buttons.
#include "game/jobs/job.h"

namespace ferrowind {

class StickerJob final : public Job {
public:
    std::optional<TaskType> Kind() const override { return TaskType::StickerRemove; }
    bool UseOnVehicle(InteractionHandler& hands, InteractableData& held, InteractableData& vehicle) override;
    void PrepareVehicle(CarDataHolder& car) override;
    bool CanServe(const fw::Object& vehicle) const override;
    void BuildStation(GameManager& hub, const WorkshopData& data) override;
    void BuildVehicleParts(fw::Object& vehicle, const VehicleProfile& profile) override;
};

}  // namespace ferrowind
