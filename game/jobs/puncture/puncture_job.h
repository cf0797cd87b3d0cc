#pragma once
// The puncture repair as the rest of the garage meets it: the wrench and the refitted wheel on the vehicle,
// the wheel laid in the water basin, the patch pressed on a found leak, the basin's turn control following
// the gaze, the punctured wheel chosen when the customer's conversation ends, and the basin, its turn
// control and the patch shelf put into the workshop.
#include "game/jobs/job.h"

namespace ferrowind {

class PunctureJob final : public Job {
public:
    std::optional<TaskType> Kind() const override { return TaskType::PunctureFix; }
    bool CanUseOn(const InteractableData& held, const InteractableData& target) const override;
    bool UseOn(InteractionHandler& hands, InteractableData& held, InteractableData& target) override;
    bool UseInPlace(InteractionHandler& hands, InteractableData* held, InteractableData& fixed) override;
    bool UseOnVehicle(InteractionHandler& hands, InteractableData& held, InteractableData& vehicle) override;
    void LookedAt(InteractionHandler& hands, InteractableData* target) override;
    void PrepareVehicle(CarDataHolder& car) override;
    void BuildStation(GameManager& hub, const WorkshopData& data) override;
};

}  // namespace ferrowind
