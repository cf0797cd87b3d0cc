#include "platform/render/render_list.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/offscreen_indicator.h"
#include "platform/render/outline.h"
#include "platform/render/particle_effect.h"
#include "platform/render/picture_quad.h"
#include "platform/render/render_math.h"
#include "platform/render/sun_light.h"

namespace fw {

namespace {

// The height of whatever a shape rests on or hangs over: the first solid surface under its bottom (a shelf, a
// bench, the parcel below), or the ground. A shape at ground level needs no look.
float SurfaceBelow(const Object& caster, Vec3 bottom) {
    constexpr float kOnTheGround = 0.01f, kFarthestDrop = 50.0f, kFromInside = 0.02f;
    if (bottom.y <= kOnTheGround) return 0;
    auto hit = Physics::Raycast({bottom.x, bottom.y + kFromInside, bottom.z}, {0, -1, 0}, kFarthestDrop,
                                LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, &caster);
    return hit ? std::min(hit->point.y, bottom.y) : 0.0f;
}

// The six planes of the view volume, from the combined matrix; a point p is inside when every
// dot(plane.xyz, p) + plane.w >= 0.
struct Frustum {
    std::array<std::array<float, 4>, 6> planes{};

    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 3; ++i)
            for (int sign = 0; sign < 2; ++sign) {
                auto& p = planes[size_t(i * 2 + sign)];
                float s = sign == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) p[size_t(c)] = vp.At(3, c) + s * vp.At(i, c);
                float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (len > 1e-12f)
                    for (float& v : p) v /= len;
            }
    }
    bool SphereVisible(Vec3 c, float r) const {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
        return true;
    }
};

LightState ReadLight(const Camera& cam) {
    LightState l;
    l.fog = cam.backgroundColor;
    if (const SunLight* sun = SunLight::Main()) {
        // The sun shines along its forward; the shading wants the way back to it.
        l.toSun = (-sun->transform().Forward()).Normalized();
        if (l.toSun.SqrLength() < 0.5f) l.toSun = LightState{}.toSun;
        l.sun = sun->color * sun->intensity;
        l.sky = sun->skyAmbient;
        l.ground = sun->groundAmbient;
        l.fogStart = sun->fogStart;
        l.fogEnd = std::max(sun->fogEnd, sun->fogStart + 0.01f);
    } else {
        l.toSun = l.toSun.Normalized();
    }
    return l;
}

}  // namespace

void RenderList::Clear() {
    hasCamera = false;
    camera = nullptr;
    for (auto& v : opaque) v.clear();
    transparent.clear();
    outlines.clear();
    blobs.clear();
    billboards.clear();
    pictures.clear();
    indicators.clear();
    shapesVisible = shapesCulled = 0;
}

size_t RenderList::OpaqueInstanceCount() const {
    size_t n = 0;
    for (auto& v : opaque) n += v.size();
    return n;
}

void RenderList::Gather(Vec2 viewportSize) {
    Clear();
    viewport = {std::max(1.0f, viewportSize.x), std::max(1.0f, viewportSize.y)};
    const Camera* cam = Camera::Main();
    if (!cam) return;
    hasCamera = true;
    camera = cam;
    clearColor = cam->backgroundColor;
    view = cam->ViewMatrix();
    float aspect = viewport.x / viewport.y;
    projection = Mat4::Perspective(cam->fieldOfView, aspect, cam->nearClipPlane, cam->farClipPlane);
    viewProjection = projection * view;
    Quat rot = cam->transform().Rotation();
    cameraPosition = cam->transform().Position();
    cameraRight = rot * Vec3::Right();
    cameraUp = rot * Vec3::Up();
    cameraForward = rot * Vec3::Forward();
    light = ReadLight(*cam);
    Frustum frustum(viewProjection);

    // How many pixels a metre covers at one metre's distance, for choosing the level of detail.
    const float pixelsPerMetre = viewport.y * 0.5f / std::tan(cam->fieldOfView * kDeg2Rad * 0.5f);
    auto detailFor = [&](MeshKind mesh, Vec3 centre, float radius) {
        if (mesh == MeshKind::Box) return 0;
        // Only grounds big enough for the haze to change across them need the plane's grid.
        if (mesh == MeshKind::Plane) return radius > kGridPlaneAbove ? 0 : 1;
        float distance = std::max(1e-3f, Vec3::Dot(centre - cameraPosition, cameraForward));
        float pixels = radius * pixelsPerMetre / distance;
        return pixels < kRoughBelowPixels ? 2 : (pixels < kCoarseBelowPixels ? 1 : 0);
    };
    for (auto& d : opaqueDepth_) d.clear();

    // Shapes.
    MeshPart parts[3];
    for (MeshRenderer* r : MeshRenderer::AllLive()) {
        if (r->IsDestroyed()) continue;
        Mat4 m = r->transform().LocalToWorld();
        Vec3 centre = MatrixTranslation(m);
        float radius = UnitCubeBoundingRadius(m);
        if (!frustum.SphereVisible(centre, radius)) {
            ++shapesCulled;
        } else {
            ++shapesVisible;
            Color emissive = r->emissive.WithAlpha(r->unlit ? 1.0f : 0.0f);
            int n = r->Parts(m, parts);
            float depth = Vec3::Dot(centre - cameraPosition, cameraForward);
            for (int i = 0; i < n; ++i) {
                MeshInstance inst{parts[i].model, r->color, emissive};
                int slot = Slot(parts[i].mesh, detailFor(parts[i].mesh, centre, radius));
                if (r->color.a < 0.999f) {
                    transparent.push_back({slot, inst, depth});
                } else {
                    opaque[size_t(slot)].push_back(inst);
                    opaqueDepth_[size_t(slot)].push_back(depth);
                }
            }
        }
        if (r->castShadow) {
            // A blob as wide as the shape's footprint, fading as the shape rises off the ground.
            float ex = 0.5f * (std::fabs(m.At(0, 0)) + std::fabs(m.At(0, 1)) + std::fabs(m.At(0, 2)));
            float ey = 0.5f * (std::fabs(m.At(1, 0)) + std::fabs(m.At(1, 1)) + std::fabs(m.At(1, 2)));
            float ez = 0.5f * (std::fabs(m.At(2, 0)) + std::fabs(m.At(2, 1)) + std::fabs(m.At(2, 2)));
            float blobRadius = std::max(ex, ez) * 1.15f;
            const float ground = SurfaceBelow(r->object(), {centre.x, centre.y - ey, centre.z});
            float height = std::max(0.0f, centre.y - ey - ground);
            float strength = std::clamp(1.0f - height / std::max(0.5f, 3 * blobRadius), 0.0f, 1.0f);
            Vec3 at{centre.x, ground, centre.z};
            if (strength > 0.01f && frustum.SphereVisible(at, blobRadius)) blobs.push_back({at, blobRadius, strength});
        }
    }
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });
    // Near to far, so hidden pixels fail the depth test before any shading is spent on them.
    for (int slot = 0; slot < kMeshSlots; ++slot) {
        auto& inst = opaque[size_t(slot)];
        auto& depth = opaqueDepth_[size_t(slot)];
        order_.resize(inst.size());
        for (size_t i = 0; i < order_.size(); ++i) order_[i] = uint32_t(i);
        std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return depth[a] < depth[b]; });
        sorted_.clear();
        for (uint32_t i : order_) sorted_.push_back(inst[i]);
        inst.swap(sorted_);
    }

    // Outlines cover every enabled shape under their object.
    for (Outline* o : Outline::AllLive()) {
        if (o->IsDestroyed() || o->width <= 0 || o->color.a <= 0) continue;
        for (MeshRenderer* r : o->object().GetComponentsInChildren<MeshRenderer>()) {
            if (!r->isActiveAndEnabled()) continue;
            Mat4 m = r->transform().LocalToWorld();
            if (!frustum.SphereVisible(MatrixTranslation(m), UnitCubeBoundingRadius(m) + 0.1f)) continue;
            Vec3 centre = MatrixTranslation(m);
            float radius = UnitCubeBoundingRadius(m);
            int n = r->Parts(m, parts);
            for (int i = 0; i < n; ++i)
                outlines.push_back({Slot(parts[i].mesh, detailFor(parts[i].mesh, centre, radius)), parts[i].model,
                                    o->color, o->width});
        }
    }

    // Particles.
    for (ParticleEffect* e : ParticleEffect::AllLive()) {
        if (e->IsDestroyed()) continue;
        int style = e->kind == ParticleKind::Bubbles ? 1 : (e->kind == ParticleKind::Spray ? 2 : 0);
        for (const auto& p : e->Particles()) {
            float s = e->ParticleSize(p);
            if (!frustum.SphereVisible(p.position, s)) continue;
            Color c = e->ParticleColor(p);
            if (c.a <= 0.003f) continue;
            billboards.push_back({p.position, s, c, style});
        }
    }
    std::sort(billboards.begin(), billboards.end(), [&](const Billboard& a, const Billboard& b) {
        return Vec3::Dot(a.position - cameraPosition, cameraForward) > Vec3::Dot(b.position - cameraPosition, cameraForward);
    });

    // Pictures on squares: decals first, so the quads' see-through edges blend over them; each kind grouped
    // by picture, one draw call for every group.
    for (PictureQuad* q : PictureQuad::AllLive()) {
        if (q->IsDestroyed() || !q->Visible() || q->picture.empty()) continue;  // no picture given: nothing shown
        Mat4 m = q->transform().LocalToWorld();
        if (!frustum.SphereVisible(MatrixTranslation(m), UnitCubeBoundingRadius(m))) continue;
        pictures.push_back({m, q->tint, q->ShownRef(), q->decal});
    }
    std::stable_sort(pictures.begin(), pictures.end(), [](const PictureItem& a, const PictureItem& b) {
        if (a.decal != b.decal) return a.decal;
        return a.picture->serial < b.picture->serial;
    });

    // Screen-edge arrows.
    for (OffscreenIndicator* ind : OffscreenIndicator::AllLive()) {
        if (ind->IsDestroyed()) continue;
        auto place = ind->Compute(*cam, viewport);
        if (!place.shown) continue;
        indicators.push_back({place.position, place.angle, ind->size, ind->color, ind->sprite});
    }
}

}  // namespace fw
