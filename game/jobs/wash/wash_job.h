#pragma once
// The vehicle wash as the rest of the garage meets it: the sprayers spray exactly while they are held,
// the dirt spots appear when the conversation ends, the bay's two sprayers are fitted with their sprays,
// and every vehicle carries its dirt spots (a vehicle without any is never brought for a wash).
#include "game/jobs/job.h"

namespace ferrowind {

class WashJob final : public Job {
public:
    std::optional<TaskType> Kind() const override { return TaskType::CarWash; }
    void PickedUp(InteractionHandler& hands, InteractableData& held) override;
    void Dropped(InteractionHandler& hands, InteractableData& held) override;
    void PrepareVehicle(CarDataHolder& car) override;
    bool ParkVehicle(CarDataHolder& car, fw::Object& spot) override;
    bool CanServe(const fw::Object& vehicle) const override;
    void BuildStation(GameManager& hub, const WorkshopData& data) override;
    void BuildVehicleParts(fw::Object& vehicle, const VehicleProfile& profile) override;
};

}  // namespace ferrowind
