#pragma once
// The customer's car driving itself from the garage's front into the wash bay once the wash is agreed, and
// parking on the bay's spot. A car that finds no way in, or takes too long, is parked there at once.
#include "platform/core/component.h"

namespace ferrowind {

class BayDrive final : public fw::Component {
public:
    static constexpr float kMostSeconds = 25;
    static constexpr float kCloseEnough = 0.6f;

    fw::Ref<fw::Object> spot;
    bool parked = false;
    // Seconds on the way; whether it got there on its own wheels.
    float Elapsed() const { return elapsed_; }
    bool droveIn = false;

protected:
    void Start() override;
    void Update() override;

private:
    void Park();
    float elapsed_ = 0;
};

}  // namespace ferrowind
