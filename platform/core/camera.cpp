/*
 * Keeps the enabled cameras in a list, in the order they were enabled, and chooses the main one
 * from it. The screen and world conversions read the transform and screen size on every call.
 */
#include "platform/core/camera.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace fw {

namespace {
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

const std::vector<Camera*>& Camera::AllLive() { return LiveCameras(); }

void Camera::OnEnable() { LiveCameras().push_back(this); }
void Camera::OnDisable() {
    auto& v = LiveCameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    // The comparison is strict, so of cameras with equal depth the one enabled first wins.
    for (Camera* c : LiveCameras())
        if (!c->IsDestroyed() && (!best || c->depth > best->depth)) best = c;
    return best;
}

Vec2 Camera::ViewportSize() const {
    Vec2 s = Engine::Current().ScreenSize();
    // At least one pixel each way, so the aspect ratio never divides by zero.
    return {std::max(1.0f, s.x), std::max(1.0f, s.y)};
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
    Vec2 size = ViewportSize();
    float aspect = size.x / size.y;
    float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float nx = 2.0f * p.x / size.x - 1.0f;
    float ny = 2.0f * p.y / size.y - 1.0f;
    Vec3 local{nx * tanHalf * aspect, ny * tanHalf, 1.0f};
    Quat rot = transform().Rotation();
    Vec3 dir = (rot * local).Normalized();
    // local.z is 1, so scaling by nearClipPlane puts the origin on the near plane. At 800 by 600,
    // pixel (400, 300) gives nx = ny = 0 and a ray straight ahead.
    Vec3 origin = transform().Position() + rot * (local * nearClipPlane);
    return {origin, dir};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 size = ViewportSize();
    float aspect = size.x / size.y;
    float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    Vec3 local = transform().Rotation().Inverse() * (world - transform().Position());
    // Keeps the divisions below finite for a point level with the camera, while its sign still
    // tells front from behind.
    if (std::fabs(local.z) < 1e-6f) local.z = local.z < 0 ? -1e-6f : 1e-6f;
    float nx = local.x / (local.z * tanHalf * aspect);
    float ny = local.y / (local.z * tanHalf);
    return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y, local.z};
}

Mat4 Camera::ViewMatrix() const { return Mat4::View(transform().Position(), transform().Rotation()); }

Mat4 Camera::ProjectionMatrix() const {
    Vec2 size = ViewportSize();
    return Mat4::Perspective(fieldOfView, size.x / size.y, nearClipPlane, farClipPlane);
}

}  // namespace fw
