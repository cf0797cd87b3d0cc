#pragma once
// Matrix helpers the renderer and its picking share: inverting a transform and reading its axes.
#include "platform/core/math.h"

namespace fw {

// The inverse of an affine matrix (rotation, scale, shear and translation; no projection). A matrix
// with a zero scale has no inverse: the identity is returned and `ok` set false.
inline Mat4 InverseAffine(const Mat4& m, bool* ok = nullptr) {
    float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
    float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
    float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (ok) *ok = std::fabs(det) > 1e-12f;
    if (std::fabs(det) <= 1e-12f) return Mat4::Identity();
    float s = 1.0f / det;
    Mat4 r;
    r.At(0, 0) = (e * i - f * h) * s; r.At(0, 1) = (c * h - b * i) * s; r.At(0, 2) = (b * f - c * e) * s;
    r.At(1, 0) = (f * g - d * i) * s; r.At(1, 1) = (a * i - c * g) * s; r.At(1, 2) = (c * d - a * f) * s;
    r.At(2, 0) = (d * h - e * g) * s; r.At(2, 1) = (b * g - a * h) * s; r.At(2, 2) = (a * e - b * d) * s;
    Vec3 t{m.At(0, 3), m.At(1, 3), m.At(2, 3)};
    for (int row = 0; row < 3; ++row)
        r.At(row, 3) = -(r.At(row, 0) * t.x + r.At(row, 1) * t.y + r.At(row, 2) * t.z);
    return r;
}

inline Vec3 MatrixColumn(const Mat4& m, int col) { return {m.At(0, col), m.At(1, col), m.At(2, col)}; }
inline Vec3 MatrixTranslation(const Mat4& m) { return MatrixColumn(m, 3); }
inline Vec3 MultiplyDirection(const Mat4& m, Vec3 d) {
    return {m.At(0, 0) * d.x + m.At(0, 1) * d.y + m.At(0, 2) * d.z,
            m.At(1, 0) * d.x + m.At(1, 1) * d.y + m.At(1, 2) * d.z,
            m.At(2, 0) * d.x + m.At(2, 1) * d.y + m.At(2, 2) * d.z};
}
// Radius of a sphere around the origin that holds the unit cube [-0.5, 0.5]^3 after the matrix.
inline float UnitCubeBoundingRadius(const Mat4& m) {
    Vec3 x = MatrixColumn(m, 0), y = MatrixColumn(m, 1), z = MatrixColumn(m, 2);
    return 0.5f * (x.Length() + y.Length() + z.Length());
}

}  // namespace fw
