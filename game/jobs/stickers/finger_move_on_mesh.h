#pragma once
// A tool of the sticker close-up that follows a finger (or the mouse) over the vehicle's body: a press
// on the body takes it there at once, a drag pulls it along that same surface, letting go leaves it.
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace fw {
class Collider;
}

namespace ferrowind {

class FingerMoveOnMesh : public fw::Component {
public:
    // The camera the finger is cast from; the hub's close-up camera when none is set.
    fw::Ref<fw::Camera> cam;
    // The layers of the body the tool can rest on.
    int hoodLayer = ~0;
    float surfaceOffset = 0.02f;
    float followSpeed = 20;
    float returnSpeed = 10;
    bool isDragging = false;
    fw::Collider* attachedCollider = nullptr;
    fw::Vec3 originalSurfacePoint{}, originalNormal{};

    void TryAttach(fw::Vec2 screenPosition);
    void Drag(fw::Vec2 screenPosition);
    void Detach();
    void SetPosition(fw::Vec3 point, fw::Vec3 normal);
    // The same control with the primary mouse button.
    void HandleMouse();

protected:
    void Update() override;
    void OnDisable() override { Detach(); }

private:
    fw::Camera* Cam() const;
};

}  // namespace ferrowind
