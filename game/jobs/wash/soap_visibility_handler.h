#pragma once
// The dirt of one vehicle and the two phases of its wash: every spot foams under the soap sprayer, then
// every foaming spot is rinsed off with the water nozzle; the mission moves on when each phase is done.
#include <vector>

#include "platform/core/component.h"

namespace ferrowind {

class SoapVisibilityHandler final : public fw::Component {
public:
    enum class WashPhase { Soaping = 0, Rinsing = 1 };

    WashPhase currentPhase = WashPhase::Soaping;
    // The dirt spots of the vehicle, built with it.
    std::vector<fw::Ref<fw::Object>> smokeEffects;
    // The spots foaming now, in the order they were sprayed.
    std::vector<fw::Ref<fw::Object>> activatedSmokeEffects;

    // Shows every spot for a wash that is about to start.
    void SetupSE();
    // A spot began to foam / was rinsed off.
    void UpdateSEPositive(fw::Object& interactedSE);
    void UpdateSENegative(fw::Object& interactedSE);

    bool Foaming(const fw::Object& spot) const;

protected:
    // A vehicle shows no dirt unless it comes for a wash.
    void Awake() override;
};

}  // namespace ferrowind
