/*
 * Sprays soap or water from a held tool and ties the spray to its supply. PlayEffect checks the
 * stock, aims, switches the spray on and then starts the consumption; LateUpdate re-aims it each
 * frame and ends it once the stock is gone. StopEffect reverses both halves. The spraying_ flag
 * links them: it makes a second start harmless and keeps a stop from ending consumption that was
 * not started.
 */
#include "game/jobs/wash/soap_machine_interaction.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/shop/consumables_data_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_effect.h"

namespace ferrowind {

namespace {

// Without a stock handler this gives -1, which the callers' `<= 0` tests treat like an empty tank.
int Stock(InteractableType kind) {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    return stock ? stock->CheckAmount(kind) : -1;
}

}  // namespace

void SoapMachineInteraction::Awake() { SetSpray(false); }

void SoapMachineInteraction::SetSpray(bool on) {
    spraying_ = on;
    fw::Object* spray = soapEffect.Get();
    if (!spray) return;
    if (auto* c = spray->GetComponent<fw::Collider>()) c->SetEnabled(on);
    if (auto* p = spray->GetComponent<fw::ParticleEffect>()) {
        if (on)
            p->Play();
        else
            p->Stop();
    }
    if (fw::AudioSource* a = audioSourceToPlay.Get()) {
        if (on)
            a->Play();
        else
            a->Stop();
    }
}

bool SoapMachineInteraction::PlayEffect() {
    if (spraying_) return true;
    if (Stock(Supply()) <= 0) {
        OfferShop();
        return false;
    }
    // Aimed before it is switched on, so the trigger volume and particles do not start where the
    // spray was last left.
    Aim();
    SetSpray(true);
    if (ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get()) stock->ConsumeItemOverTime(Supply(), false);
    return true;
}

void SoapMachineInteraction::StopEffect() {
    // Read before SetSpray clears the flag; the spray is forced off either way, but the supply is
    // told to stop only if it was running.
    const bool was = spraying_;
    SetSpray(false);
    if (!was) return;
    if (ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get()) stock->ConsumeItemOverTime(Supply(), true);
}

void SoapMachineInteraction::Aim() {
    fw::Object* spray = soapEffect.Get();
    GameManager* hub = GameManager::instance.Get();
    fw::Camera* view = hub ? hub->playerCamera.Get() : nullptr;
    if (!spray) return;
    if (!view) {
        spray->transform.SetPositionAndRotation(transform().Position(), transform().Rotation());
        return;
    }
    // From the nozzle, just ahead of the sprayer in the hand, at what the player looks at.
    fw::Vec3 eye = view->transform().Position(), forward = view->transform().Forward();
    fw::Vec3 nozzle = transform().Position() + forward * 0.2f;
    fw::Vec3 target = eye + forward * kAimDistance;
    fw::Object* player = hub->playerObject.Get();
    // Cast from the eye, not the nozzle, and blind to triggers and the player. A solid hit 3 units
    // away replaces the default point at 1.8; past 4 units the default stands.
    if (auto hit = fw::Physics::Raycast(eye, forward, 4.0f, fw::LayerMask::DefaultRaycastLayers,
                                        fw::QueryTriggerInteraction::Ignore, player))
        target = hit->point;
    fw::Vec3 d = target - nozzle;
    // A target almost on the nozzle gives no usable direction, so the view's rotation is used
    // instead.
    spray->transform.SetPositionAndRotation(nozzle, d.Length() > 1e-3f ? fw::Quat::LookRotation(d) : view->transform().Rotation());
}

void SoapMachineInteraction::OfferShop() const {
    GameManager* hub = GameManager::instance.Get();
    if (!hub) return;
    fw::Ref<GameManager> hubRef(hub);
    hub->AssignConfirmationPanel("Not Enough Resources",
                                 "You need to buy more " + std::string(NameOf(Supply())) + ". Open Shop?",
                                 [hubRef] {
                                     if (GameManager* h = hubRef.Get()) h->ShowShopPanel();
                                 },
                                 {});
}

void SoapMachineInteraction::LateUpdate() {
    if (!spraying_) return;
    // The tank ran dry in the player's hand: the spray stops, and the shop is offered.
    if (Stock(Supply()) <= 0) {
        // Stopping first clears spraying_, so the shop is offered once and not again every frame.
        StopEffect();
        OfferShop();
        return;
    }
    Aim();
}

}  // namespace ferrowind
