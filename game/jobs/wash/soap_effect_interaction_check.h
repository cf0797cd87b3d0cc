#pragma once
// One dirt spot of a vehicle: a trigger volume that foams when the soap spray ("SoapEnabler") first enters
// it and is rinsed off when the water spray ("SoapDisabler") first enters it once the rinsing has begun.
#include "platform/core/component.h"

namespace fw {
class ParticleEffect;
}

namespace ferrowind {

class SoapVisibilityHandler;

class SoapEffectInteractionCheck final : public fw::Component {
public:
    static constexpr const char* kSoapTag = "SoapEnabler";
    static constexpr const char* kWaterTag = "SoapDisabler";

    fw::Ref<SoapVisibilityHandler> _soapVisHandler;  // found on the spot or above it
    fw::Ref<fw::ParticleEffect> _soapEffect;         // the foam, found on the spot or below it
    bool isSoaped = false;
    bool isCleaned = false;

    // What a spray entering the volume does; the trigger calls it with the spray's tag.
    void Touched(const std::string& tag);

protected:
    void Awake() override;
    void OnTriggerEnter(fw::Collider& other) override;
};

}  // namespace ferrowind
