/*
 * Turns a fresh mouse press or touch into a ray from the animation camera and starts the removal
 * when that ray hits this bolt's own object. The removal runs animation, sound and slide side by
 * side, and a delayed call then reports to the wheel above the bolt and switches the bolt off.
 * isAnimating spans that time and keeps Update from reading input.
 */
#include "game/jobs/puncture/bolt_interaction.h"

#include "game/core/game_manager.h"
#include "game/jobs/puncture/tyre_data_holder.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/tween/tweens.h"

namespace ferrowind {

void BoltInteraction::Update() {
    if (isAnimating) return;
    if (fw::Input::GetMouseButtonDown(0)) HandleInput(fw::Input::MousePosition());
    if (fw::Input::TouchCount() > 0) {
        fw::Touch first = fw::Input::GetTouch(0);
        if (first.phase == fw::TouchPhase::Began) HandleInput(first.position);
    }
}

void BoltInteraction::ShowHandSprite() { SetShown(handSprite, true); }

void BoltInteraction::HandleInput(fw::Vec2 screenPosition) {
    GameManager* hub = GameManager::instance.Get();
    fw::Camera* camera = hub ? hub->animationCamera.Get() : nullptr;
    if (!camera) return;
    auto hit = fw::Physics::Raycast(camera->ScreenPointToRay(screenPosition), kRayLength);
    if (hit && hit->object == &object()) PlayRemovalAnimation();
}

void BoltInteraction::PlayRemovalAnimation() {
    SetShown(handSprite, false);
    isAnimating = true;
    if (fw::Animator* animator = boltAnimator.Get()) animator->SetTrigger(triggerName);
    if (fw::AudioSource* audio = boltingAudio.Get()) audio->Play();
    SetOutlineWidth(0);
    // With the collider off, later rays pass this bolt and can reach what lies behind it.
    if (auto* collider = GetComponent<fw::Collider>()) collider->SetEnabled(false);
    fw::Tweens::LocalMove(&object(), removalPosition, kSlideSeconds);
    // The slide takes 1 second and this call comes after 1.25, so the bolt rests at
    // removalPosition for about a quarter second before it disappears.
    Invoke(&BoltInteraction::DoneRemovalAnimation, kRemovalSeconds);
}

void BoltInteraction::DoneRemovalAnimation() {
    if (auto* wheel = object().GetComponentInParent<TyreDataHolder>(true)) wheel->UpdateBoltRemoved();
    object().SetActive(false);
    isAnimating = false;
}

void BoltInteraction::SetOutlineWidth(float width) {
    auto* renderer = object().GetComponentInChildren<fw::MeshRenderer>(true);
    if (!renderer) return;
    // The width acts only as a switch: 1 enables the outline, 0 disables it, and the outline's own
    // thickness is left alone.
    if (auto* outline = renderer->object().GetComponent<fw::Outline>()) outline->SetEnabled(width > 0);
}

}  // namespace ferrowind
