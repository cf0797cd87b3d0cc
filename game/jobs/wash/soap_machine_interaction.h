#pragma once
// The soap sprayer and the water nozzle of the wash bay: while the player holds one it sprays where the
// player looks, its spray volume tagged for the dirt spots, and uses up its supply one unit a second. With
// nothing in stock it does not spray and offers the shop instead.
#include "game/core/vocabulary.h"
#include "platform/core/component.h"

namespace fw {
class AudioSource;
}

namespace ferrowind {

class SoapMachineInteraction final : public fw::Component {
public:
    // How far ahead of the view the spray aims when the view meets nothing nearer.
    static constexpr float kAimDistance = 1.8f;

    // The spray: a particle effect with a trigger collider tagged "SoapEnabler" or "SoapDisabler".
    fw::Ref<fw::Object> soapEffect;
    fw::Ref<fw::AudioSource> audioSourceToPlay;
    bool isSoapMachine = true;
    // Its size in the hand, close to the eye; the stand's size comes back when it is put back.
    fw::Vec3 inHandScale{0.1f, 0.24f, 0.1f};

    InteractableType Supply() const {
        return isSoapMachine ? InteractableType::SoapMachine : InteractableType::WateringMachine;
    }
    // Starts the spray and its use of the supply; false (and the shop offered) when there is none.
    bool PlayEffect();
    // Stops the spray and its use of the supply, which is stored.
    void StopEffect();
    bool IsSpraying() const { return spraying_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void SetSpray(bool on);
    // Puts the spray at the nozzle, aimed where the player looks.
    void Aim();
    void OfferShop() const;
    bool spraying_ = false;
};

}  // namespace ferrowind
