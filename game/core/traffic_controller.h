#pragma once
// Sends a passing car along the road: the road's animation calls SpwanController, which swaps the last
// car for a randomly chosen one placed on the animated spawn point.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace ferrowind {

// One kind of passing car and how it sits on the spawn point.
struct TraficCarData {
    const fw::Template* car = nullptr;
    fw::Quat rotation{};  // local, on the spawn point
    fw::Vec3 position{};  // local, on the spawn point
};

class TrafficController : public fw::Component {
public:
    std::vector<TraficCarData> cars;
    fw::Ref<fw::Object> spwanLocation;
    fw::Ref<fw::Object> instantiatedCarModel;  // the car passing now

    void SpwanController();

protected:
    // The road's animation reaches it by name.
    void Awake() override;
};

}  // namespace ferrowind
