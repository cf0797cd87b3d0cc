#include "platform/render/mesh_renderer.h"

#include <limits>

#include "platform/render/render_math.h"

namespace fw {

namespace {

std::vector<MeshRenderer*>& Live() {
    static std::vector<MeshRenderer*> live;
    return live;
}

constexpr float kNoHit = std::numeric_limits<float>::max();

// Smallest root t >= 0 of a t^2 + b t + c = 0 that passes `accept`, else kNoHit.
template <class Accept>
float QuadraticHit(float a, float b, float c, Accept accept) {
    if (std::fabs(a) < 1e-12f) return kNoHit;
    float disc = b * b - 4 * a * c;
    if (disc < 0) return kNoHit;
    float sq = std::sqrt(disc);
    float t0 = (-b - sq) / (2 * a), t1 = (-b + sq) / (2 * a);
    if (t0 > t1) std::swap(t0, t1);
    if (t0 >= 0 && accept(t0)) return t0;
    if (t1 >= 0 && accept(t1)) return t1;
    return kNoHit;
}

// A disc of radius 0.5 at height y.
float DiscHit(Vec3 o, Vec3 d, float y) {
    if (std::fabs(d.y) < 1e-12f) return kNoHit;
    float t = (y - o.y) / d.y;
    if (t < 0) return kNoHit;
    Vec3 p = o + d * t;
    return p.x * p.x + p.z * p.z <= 0.25f ? t : kNoHit;
}

// The first hit of the ray o + t d (t in the ray's own units) on a unit shape, or kNoHit.
float UnitShapeHit(MeshKind kind, Vec3 o, Vec3 d) {
    switch (kind) {
        case MeshKind::Box: {
            float tMin = 0, tMax = kNoHit;
            for (int axis = 0; axis < 3; ++axis) {
                float oa = o[axis], da = d[axis];
                if (std::fabs(da) < 1e-12f) {
                    if (oa < -0.5f || oa > 0.5f) return kNoHit;
                    continue;
                }
                float t1 = (-0.5f - oa) / da, t2 = (0.5f - oa) / da;
                if (t1 > t2) std::swap(t1, t2);
                tMin = std::max(tMin, t1);
                tMax = std::min(tMax, t2);
                if (tMin > tMax) return kNoHit;
            }
            return tMin;
        }
        // A hemisphere only ever caps a capsule's cylinder, which hides its lower half: test the whole sphere.
        case MeshKind::Hemisphere:
        case MeshKind::Sphere:
            return QuadraticHit(Vec3::Dot(d, d), 2 * Vec3::Dot(o, d), Vec3::Dot(o, o) - 0.25f,
                                [](float) { return true; });
        case MeshKind::Cylinder: {
            if (o.x * o.x + o.z * o.z <= 0.25f && std::fabs(o.y) <= 0.5f) return 0;  // starts inside
            float side = QuadraticHit(d.x * d.x + d.z * d.z, 2 * (o.x * d.x + o.z * d.z),
                                      o.x * o.x + o.z * o.z - 0.25f,
                                      [&](float t) { return std::fabs(o.y + d.y * t) <= 0.5f; });
            return std::min({side, DiscHit(o, d, 0.5f), DiscHit(o, d, -0.5f)});
        }
        case MeshKind::Cone: {
            // x^2 + z^2 = (r(y))^2 with r(y) = 0.5 (0.5 - y), for y in [-0.5, 0.5].
            auto r = [](float y) { return 0.5f * (0.5f - y); };
            if (std::fabs(o.y) <= 0.5f && o.x * o.x + o.z * o.z <= r(o.y) * r(o.y)) return 0;
            float ky = 0.25f, r0 = 0.25f - 0.5f * o.y;  // r(o.y + d.y t) = r0 - 0.5 d.y t
            float a = d.x * d.x + d.z * d.z - ky * d.y * d.y;
            float b = 2 * (o.x * d.x + o.z * d.z) + 2 * 0.5f * d.y * r0;
            float c = o.x * o.x + o.z * o.z - r0 * r0;
            float side = QuadraticHit(a, b, c, [&](float t) { return std::fabs(o.y + d.y * t) <= 0.5f; });
            return std::min(side, DiscHit(o, d, -0.5f));
        }
        case MeshKind::Plane: {
            if (std::fabs(d.y) < 1e-12f) return kNoHit;
            float t = -o.y / d.y;
            if (t < 0) return kNoHit;
            Vec3 p = o + d * t;
            return (std::fabs(p.x) <= 0.5f && std::fabs(p.z) <= 0.5f) ? t : kNoHit;
        }
        case MeshKind::Count: break;
    }
    return kNoHit;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::AllLive() { return Live(); }

void MeshRenderer::OnEnable() {
    liveIndex_ = int(Live().size());
    Live().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& live = Live();
    if (liveIndex_ < 0 || liveIndex_ >= int(live.size()) || live[size_t(liveIndex_)] != this) return;
    live[size_t(liveIndex_)] = live.back();
    live[size_t(liveIndex_)]->liveIndex_ = liveIndex_;
    live.pop_back();
    liveIndex_ = -1;
}

int MeshRenderer::Parts(MeshPart out[3]) const { return Parts(transform().LocalToWorld(), out); }

int MeshRenderer::Parts(const Mat4& m, MeshPart out[3]) const {
    switch (primitive) {
        case PrimitiveType::Box: out[0] = {MeshKind::Box, m}; return 1;
        case PrimitiveType::Cylinder: out[0] = {MeshKind::Cylinder, m}; return 1;
        case PrimitiveType::Sphere: out[0] = {MeshKind::Sphere, m}; return 1;
        case PrimitiveType::Plane: out[0] = {MeshKind::Plane, m}; return 1;
        case PrimitiveType::Cone: out[0] = {MeshKind::Cone, m}; return 1;
        case PrimitiveType::Capsule: break;
    }
    // Round ends as tall as the capsule is wide, and a straight middle for the rest of its height.
    float sx = MatrixColumn(m, 0).Length(), sy = MatrixColumn(m, 1).Length(), sz = MatrixColumn(m, 2).Length();
    if (sy < 1e-9f) {
        out[0] = {MeshKind::Sphere, m};
        return 1;
    }
    float capHeight = std::min({sx, sz, sy});
    float middle = (sy - capHeight) / sy;  // in the object's unit height
    float offset = middle * 0.5f;
    // The lower end is the upper one turned over (a turn, not a mirror, so its triangles still face out).
    out[0] = {MeshKind::Hemisphere, m * Mat4::TRS({0, offset, 0}, Quat::Identity(), {1, capHeight / sy, 1})};
    out[1] = {MeshKind::Hemisphere, m * Mat4::TRS({0, -offset, 0}, Quat::AngleAxis(180, Vec3::Right()),
                                                  {1, capHeight / sy, 1})};
    if (middle <= 1e-4f) return 2;
    out[2] = {MeshKind::Cylinder, m * Mat4::TRS({}, Quat::Identity(), {1, middle, 1})};
    return 3;
}

bool MeshRenderer::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    MeshPart parts[3];
    int n = Parts(parts);
    float best = kNoHit;
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        Mat4 inv = InverseAffine(parts[i].model, &ok);
        if (!ok) continue;
        // The ray keeps its parameter in the shape's own space: t is still the world distance.
        Vec3 o = inv.MultiplyPoint(ray.origin);
        Vec3 d = MultiplyDirection(inv, ray.direction);
        best = std::min(best, UnitShapeHit(parts[i].mesh, o, d));
    }
    if (best > maxDistance) return false;
    distance = best;
    return true;
}

MeshHit MeshRenderer::Pick(const Ray& ray, float maxDistance) {
    MeshHit hit;
    float best = maxDistance;
    for (MeshRenderer* r : Live()) {
        Mat4 m = r->transform().LocalToWorld();
        // Skip what the ray passes far from before solving the shape.
        Vec3 centre = MatrixTranslation(m);
        float radius = UnitCubeBoundingRadius(m);
        Vec3 toCentre = centre - ray.origin;
        float along = Vec3::Dot(toCentre, ray.direction);
        if (along < -radius || along - radius > best) continue;
        if ((toCentre - ray.direction * along).SqrLength() > radius * radius) continue;
        float d = 0;
        if (r->Raycast(ray, best, d) && d <= best) {
            best = d;
            hit = {r, d, ray.GetPoint(d)};
        }
    }
    return hit;
}

}  // namespace fw
