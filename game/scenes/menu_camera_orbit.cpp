#include "game/scenes/menu_camera_orbit.h"

#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/time.h"

namespace ferrowind {

void MenuCameraOrbit::Place() {
    float a = angle * fw::kDeg2Rad;
    transform().SetPosition(centre + fw::Vec3{std::sin(a) * radius, height, std::cos(a) * radius});
    transform().LookAt(centre);
}

void MenuCameraOrbit::LateUpdate() {
    // Only while the menu shows: a hidden camera keeps its place for the next time.
    auto* cam = GetComponent<fw::Camera>();
    if (!cam || !cam->enabled()) return;
    angle = std::fmod(angle + degreesPerSecond * fw::Time::DeltaTime(), 360.0f);
    Place();
}

}  // namespace ferrowind
