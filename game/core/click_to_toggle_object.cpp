/*
 * Takes at most one press a frame, mouse before touch, casts a ray through it from the main camera
 * and shows or hides the object by what the ray hits. Changes go through SetVisible, which sets
 * the flag and the object together.
 */
#include "game/core/click_to_toggle_object.h"

#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace ferrowind {

void ClickToToggleObject::Start() { SetVisible(false); }

void ClickToToggleObject::SetVisible(bool visible) {
    isVisible = visible;
    if (fw::Object* o = objectToToggle.Get()) o->SetActive(visible);
}

void ClickToToggleObject::Update() {
    fw::Vec2 pointer;
    if (fw::Input::GetMouseButtonDown(0)) {
        pointer = fw::Input::MousePosition();
    } else if (fw::Input::TouchCount() > 0 && fw::Input::GetTouch(0).phase == fw::TouchPhase::Began) {
        pointer = fw::Input::GetTouch(0).position;
    } else {
        return;
    }
    fw::Camera* camera = fw::Camera::Main();
    if (!camera) return;
    auto hit = fw::Physics::Raycast(camera->ScreenPointToRay(pointer));
    // A press that hits nothing at all changes nothing; closing needs a hit on some other object.
    if (!hit) return;
    fw::Object* clicked = hit->object;
    fw::Object* p = objectP.Get();
    bool onP = p && clicked && (clicked == p || clicked->transform.IsChildOf(p->transform));
    if (!onP) {
        SetVisible(false);
        return;
    }
    // Read from the object itself, so a show or hide by other code is not undone by a stale flag.
    fw::Object* toggled = objectToToggle.Get();
    SetVisible(!(toggled ? toggled->activeSelf() : isVisible));
}

}  // namespace ferrowind
