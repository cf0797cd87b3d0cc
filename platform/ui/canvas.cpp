/*
 * Converts between canvas units, screen pixels and the world for both kinds of canvas. RootFrame
 * takes its scale from ScaleFactor, and SurfaceToWorld and ScreenToSurface both go through
 * SurfaceRotation, so placing and picking agree even when the surface turns to the camera.
 * Canvases join the current UiSystem while enabled. The interface scale is one static value shared
 * by all canvases.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace fw {

namespace {
// Starts at 1, so a creation order of 0 means Awake has not run.
uint64_t gNextCanvasOrder = 1;
}

Canvas* Canvas::RootOf(const Object& object) {
    Canvas* found = nullptr;
    // Keeps overwriting the result on the way up, so the canvas nearest the top of the tree wins
    // over nested ones.
    for (const Object* o = &object; o; o = o->transform.Parent() ? &o->transform.Parent()->object() : nullptr)
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

bool Canvas::IsRootCanvas() const { return RootOf(object()) == this; }

void Canvas::Awake() { creationOrder_ = gNextCanvasOrder++; }

void Canvas::OnEnable() {
    if (auto* ui = UiSystem::Current()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* ui = UiSystem::Current()) ui->RemoveCanvas(this);
}

void Canvas::SetInterfaceScale(float scale) {
    // NaN would pass straight through std::clamp, so non-finite input becomes 1 first.
    if (!std::isfinite(scale)) scale = 1;
    scale = std::clamp(scale, kMinInterfaceScale, kMaxInterfaceScale);
    if (scale == interfaceScale_) return;
    interfaceScale_ = scale;
    // Layouts worked out for the old size are stale.
    if (Engine* e = Engine::CurrentOrNull()) e->HierarchyChanged();
}

float Canvas::ScaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1;
    if (!scaleWithScreenSize) return (constantScaleFactor > 0 ? constantScaleFactor : 1) * interfaceScale_;
    Vec2 screen = engine().ScreenSize();
    // Both sides are held to at least 1, which keeps the ratios positive for the logarithms below.
    float rw = std::max(1.0f, screen.x) / std::max(1.0f, referenceResolution.x);
    float rh = std::max(1.0f, screen.y) / std::max(1.0f, referenceResolution.y);
    float m = Clamp01(matchWidthOrHeight);
    // Blending logarithms gives a geometric mean: ratios of 2 and 1 with m = 0.5 give 2^0.5, about
    // 1.41, not 1.5.
    float k = std::exp2(Lerp(std::log2(rw), std::log2(rh), m)) * interfaceScale_;
    // A larger interface never squeezes the layout below four fifths of its reference size, so panels
    // written for the reference still fit on the screen.
    if (interfaceScale_ > 1)
        k = std::min(k, std::max(std::exp2(Lerp(std::log2(rw), std::log2(rh), m)),
                                 std::min(rw, rh) / 0.8f));
    return k;
}

UiFrame Canvas::RootFrame() const {
    UiFrame f;
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rt = GetComponent<RectTransform>();
        Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
        Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
        // The pivot sits at the surface origin: a 100x100 canvas with a centred pivot spans -50 to
        // 50 on both axes.
        f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        return f;
    }
    float k = ScaleFactor();
    Vec2 screen = engine().ScreenSize();
    // Dividing by the scale gives the size in canvas units: 1920x1080 at k = 1.5 is a 1280x720
    // layout.
    f.rect = {0, 0, std::max(0.0f, screen.x) / k, std::max(0.0f, screen.y) / k};
    f.scale = {k, k};
    return f;
}

Quat Canvas::SurfaceRotation() const {
    if (faceCamera)
        if (Camera* cam = Camera::Main()) return cam->transform().Rotation();
    return transform().Rotation();
}

Vec3 Canvas::SurfaceToWorld(Vec2 surface) const {
    Vec3 s = transform().LossyScale();
    Vec3 local{surface.x * worldUnitsPerPixel * s.x, surface.y * worldUnitsPerPixel * s.y, 0};
    return transform().Position() + SurfaceRotation() * local;
}

// World-space case: intersects the camera ray with the canvas plane, then undoes SurfaceToWorld by
// inverse rotation and division by the units per pixel. The outputs are written only on success.
bool Canvas::ScreenToSurface(Vec2 screenPoint, Vec2& surface, float* distance) const {
    if (renderMode != CanvasRenderMode::WorldSpace) {
        surface = screenPoint;
        if (distance) *distance = 0;
        return true;
    }
    Camera* cam = Camera::Main();
    if (!cam) return false;
    Ray ray = cam->ScreenPointToRay(screenPoint);
    Quat rot = SurfaceRotation();
    Vec3 origin = transform().Position();
    Vec3 normal = rot * Vec3::Forward();
    float denom = Vec3::Dot(ray.direction, normal);
    // A ray parallel to the plane has no single hit, and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vec3::Dot(origin - ray.origin, normal) / denom;
    // A negative t puts the plane behind the ray's start.
    if (t < 0) return false;
    Vec3 local = rot.Inverse() * (ray.GetPoint(t) - origin);
    Vec3 s = transform().LossyScale();
    float ux = worldUnitsPerPixel * s.x, uy = worldUnitsPerPixel * s.y;
    if (std::fabs(ux) < 1e-12f || std::fabs(uy) < 1e-12f) return false;
    surface = {local.x / ux, local.y / uy};
    if (distance) *distance = t;
    return true;
}

bool Canvas::SurfaceToScreen(Vec2 surface, Vec2& screenPoint) const {
    if (renderMode != CanvasRenderMode::WorldSpace) {
        screenPoint = surface;
        return true;
    }
    Camera* cam = Camera::Main();
    if (!cam) return false;
    Vec3 p = cam->WorldToScreenPoint(SurfaceToWorld(surface));
    if (p.z <= 0) return false;
    screenPoint = {p.x, p.y};
    return true;
}

}  // namespace fw
