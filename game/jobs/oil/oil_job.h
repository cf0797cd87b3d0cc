#pragma once
// The engine-oil change as the rest of the garage meets it: the siphoning kit used on the customer's
// vehicle, the hood opened and the job set up when the conversation ends, the siphoning panel laid out
// under the close-up, and every vehicle's engine rig (jar, tube, bottle, close-ups, trigger).
#include "game/jobs/job.h"

namespace ferrowind {

class OilJob final : public Job {
public:
    std::optional<TaskType> Kind() const override { return TaskType::ChangeEngineOil; }
    bool UseOnVehicle(InteractionHandler& hands, InteractableData& held, InteractableData& vehicle) override;
    void PrepareVehicle(CarDataHolder& car) override;
    void BuildStation(GameManager& hub, const WorkshopData& data) override;
    void BuildVehicleParts(fw::Object& vehicle, const VehicleProfile& profile) override;
};

}  // namespace ferrowind
