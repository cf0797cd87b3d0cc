#pragma once
// A perspective camera. The enabled camera with the highest depth is the one that renders; its maths
// (screen rays, world-to-screen) are the same headless and windowed. Screen points are in pixels with the
// origin at the lower-left corner.
#include <vector>

#include "platform/core/component.h"

namespace fw {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000;
    float depth = 0;
    Color backgroundColor{0.45f, 0.62f, 0.85f, 1};

    // The enabled camera of highest depth on an active object, or nullptr.
    static Camera* Main();
    static const std::vector<Camera*>& AllLive();

    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // x, y in pixels; z is the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec2 ViewportSize() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fw
