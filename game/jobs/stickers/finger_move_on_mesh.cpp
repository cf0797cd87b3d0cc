/*
 * Turns a touch or the primary mouse button into a tool's position on a surface. Update sends a
 * press to TryAttach, which casts a ray against hoodLayer, remembers the collider it hits and
 * moves the tool there at once. Drag then follows that one collider until Detach forgets it.
 * isDragging is shared with StickerDisappearHandler, which fades the sticker only while it is
 * true.
 */
#include "game/jobs/stickers/finger_move_on_mesh.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace ferrowind {

namespace {
constexpr float kReach = 100;
}

fw::Camera* FingerMoveOnMesh::Cam() const {
    if (fw::Camera* c = cam.Get()) return c;
    GameManager* hub = GameManager::instance.Get();
    return hub ? hub->animationCamera.Get() : nullptr;
}

void FingerMoveOnMesh::Update() {
    if (fw::Input::TouchCount() > 0) {
        fw::Touch touch = fw::Input::GetTouch(0);
        if (touch.phase == fw::TouchPhase::Began) TryAttach(touch.position);
        else if ((touch.phase == fw::TouchPhase::Moved || touch.phase == fw::TouchPhase::Stationary) && isDragging)
            Drag(touch.position);
        // An ended or cancelled touch goes on past this return, so that it reaches the release
        // handling below.
        if (touch.phase != fw::TouchPhase::Ended && touch.phase != fw::TouchPhase::Canceled) return;
    }
    // On the desktop the mouse is the finger.
    if (fw::Input::GetMouseButton(0) || fw::Input::GetMouseButtonUp(0)) {
        HandleMouse();
        return;
    }
    Detach();
}

void FingerMoveOnMesh::HandleMouse() {
    const fw::Vec2 at = fw::Input::MousePosition();
    if (fw::Input::GetMouseButtonDown(0)) TryAttach(at);
    else if (fw::Input::GetMouseButton(0) && isDragging) Drag(at);
    if (fw::Input::GetMouseButtonUp(0)) Detach();
}

void FingerMoveOnMesh::TryAttach(fw::Vec2 screenPosition) {
    fw::Camera* c = Cam();
    if (!c) return;
    const fw::Ray ray = c->ScreenPointToRay(screenPosition);
    auto hit = fw::Physics::Raycast(ray, kReach, hoodLayer, fw::QueryTriggerInteraction::Ignore, &object());
    if (!hit) return;
    attachedCollider = hit->collider;
    isDragging = true;
    originalSurfacePoint = hit->point;
    originalNormal = hit->normal;
    SetPosition(hit->point, hit->normal);
}

void FingerMoveOnMesh::Drag(fw::Vec2 screenPosition) {
    fw::Camera* c = Cam();
    if (!c || !attachedCollider) return;
    const fw::Ray ray = c->ScreenPointToRay(screenPosition);
    // The ray looks through whatever lies in front and accepts only the collider that was grabbed;
    // if it misses that one, the tool stays put.
    for (const fw::RaycastHit& hit : fw::Physics::RaycastAll(ray.origin, ray.direction, kReach, ~0, fw::QueryTriggerInteraction::Ignore, &object())) {
        if (hit.collider != attachedCollider) continue;
        const fw::Vec3 goal = hit.point + hit.normal * surfaceOffset;
        // A share of the remaining gap: 0.02 s at speed 20 gives 0.4, so a gap of 0.1 shrinks to
        // 0.06. The cap at 1 keeps a frame longer than 0.05 s from overshooting.
        const float step = std::min(1.0f, fw::Time::DeltaTime() * followSpeed);
        const fw::Vec3 now = transform().Position();
        transform().SetPosition(now + (goal - now) * step);
        return;
    }
}

void FingerMoveOnMesh::Detach() {
    // Update comes here on each frame without a press, so a call with nothing held must change
    // nothing.
    if (!isDragging) return;
    attachedCollider = nullptr;
    isDragging = false;
}

void FingerMoveOnMesh::SetPosition(fw::Vec3 point, fw::Vec3 normal) {
    transform().SetPosition(point + normal * surfaceOffset);
}

}  // namespace ferrowind
