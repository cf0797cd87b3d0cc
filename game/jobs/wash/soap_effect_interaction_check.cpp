#include "game/jobs/wash/soap_effect_interaction_check.h"

#include "game/jobs/wash/soap_visibility_handler.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_effect.h"

namespace ferrowind {

void SoapEffectInteractionCheck::Awake() {
    if (!_soapVisHandler) _soapVisHandler = GetComponentInParent<SoapVisibilityHandler>(true);
    if (!_soapEffect) _soapEffect = GetComponentInChildren<fw::ParticleEffect>(true);
}

void SoapEffectInteractionCheck::OnTriggerEnter(fw::Collider& other) { Touched(other.object().tag); }

void SoapEffectInteractionCheck::Touched(const std::string& tag) {
    SoapVisibilityHandler* handler = _soapVisHandler.Get();
    if (tag == kSoapTag && !isSoaped) {
        isSoaped = true;
        if (fw::ParticleEffect* foam = _soapEffect.Get()) foam->Play();
        if (handler) handler->UpdateSEPositive(object());
        return;
    }
    // The nozzle rinses only once every spot foams: a spot rinsed early would stay counted as foaming and
    // could never be rinsed again, so the wash could not end.
    if (tag != kWaterTag || !isSoaped || isCleaned) return;
    if (!handler || handler->currentPhase != SoapVisibilityHandler::WashPhase::Rinsing) return;
    isCleaned = true;
    if (fw::ParticleEffect* foam = _soapEffect.Get()) foam->Stop(true);
    handler->UpdateSENegative(object());
    object().SetActive(false);
}

}  // namespace ferrowind
