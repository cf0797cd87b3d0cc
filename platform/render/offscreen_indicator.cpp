#include "platform/render/offscreen_indicator.h"

#include <algorithm>

namespace fw {

namespace {
std::vector<OffscreenIndicator*>& Live() {
    static std::vector<OffscreenIndicator*> live;
    return live;
}
}  // namespace

const std::vector<OffscreenIndicator*>& OffscreenIndicator::AllLive() { return Live(); }
void OffscreenIndicator::OnEnable() { Live().push_back(this); }
void OffscreenIndicator::OnDisable() { std::erase(Live(), this); }

OffscreenIndicator::Placement OffscreenIndicator::Compute(const Camera& camera, Vec2 screen) const {
    Placement p;
    Object* t = target.Get();
    if (!t || !t->activeInHierarchy() || screen.x <= 0 || screen.y <= 0) return p;
    Vec3 world = t->transform.Position();
    Vec3 local = camera.transform().Rotation().Inverse() * (world - camera.transform().Position());
    Vec2 centre = screen * 0.5f;
    Vec2 dir;
    if (local.z > 1e-4f) {
        Vec3 s = camera.WorldToScreenPoint(world);
        if (s.x >= 0 && s.x <= screen.x && s.y >= 0 && s.y <= screen.y) {
            p.targetOnScreen = true;
            if (hideWhenVisible) return p;
            p.shown = true;
            p.position = {s.x, s.y};
            p.angle = -kPi / 2;  // over the target, pointing down at it
            return p;
        }
        dir = Vec2{s.x, s.y} - centre;
    } else {
        // Behind the camera: point to the side it is on (straight behind reads as "turn around": down).
        dir = {local.x, local.y};
        if (dir.Length() < 1e-4f * std::max(1.0f, -local.z)) dir = {0, -1};
    }
    if (dir.Length() < 1e-6f) dir = {0, -1};
    float halfW = std::max(1.0f, centre.x - margin), halfH = std::max(1.0f, centre.y - margin);
    // Slide out along the direction until the inset rectangle's edge.
    float sx = std::fabs(dir.x) > 1e-9f ? halfW / std::fabs(dir.x) : 1e30f;
    float sy = std::fabs(dir.y) > 1e-9f ? halfH / std::fabs(dir.y) : 1e30f;
    p.shown = true;
    p.position = centre + dir * std::min(sx, sy);
    p.angle = std::atan2(dir.y, dir.x);
    return p;
}

}  // namespace fw
