#pragma once
// An axis-aligned box in world space, as colliders report their extent (centre and half size).
#include <algorithm>

#include "platform/core/math.h"

namespace fw {

struct Bounds {
    Vec3 center{};
    Vec3 extents{};  // half the size on each axis

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }

    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    bool Contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // Grows the box so it holds p.
    void Encapsulate(Vec3 p) {
        Vec3 lo = min(), hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = FromMinMax(lo, hi);
    }
};

}  // namespace fw
