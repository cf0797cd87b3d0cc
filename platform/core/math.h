/*
 * Inline vector, colour, quaternion, matrix, rectangle and scalar arithmetic that holds no shared
 * state. Directions and angles become a Quat through AngleAxis, Euler, LookRotation or
 * FromToRotation; quaternions then combine by multiplication, rotate vectors, or enter a Mat4
 * through TRS and View. Products read right to left: the right operand acts first. Rotating a
 * vector and building a matrix both expect a unit quaternion. Several functions test for near-zero
 * lengths and return a fixed fallback instead of dividing.
 */
#pragma once
// Small value types for positions, directions, rotations and colours, with the conventions the game uses:
// y is up, z is forward, angles in degrees, Euler rotations applied in Z, X, Y order (roll, pitch, yaw).
#include <algorithm>
#include <cmath>

namespace fw {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // A vector of length 1e-12 or less gives zero, so callers can't assume that the result has
    // length 1.
    Vec2 Normalized() const { float l = Length(); return l > 1e-12f ? *this / l : Vec2{}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // t isn't clamped: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // There is no range check: every index other than 0 and 1 selects z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const { float l = Length(); return l > 1e-12f ? *this / l : Vec3{}; }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Returns the exact target once it is within maxStep, so repeated calls land on it without
    // overshooting. From x = 0 to 10 with step 3, x goes 3, 6, 9, 10.
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
        Vec3 d = to - from;
        float l = d.Length();
        return (l <= maxStep || l < 1e-9f) ? to : from + d / l * maxStep;
    }
    // Angle in degrees between two directions.
    static float Angle(Vec3 a, Vec3 b) {
        float d = a.Length() * b.Length();
        if (d < 1e-12f) return 0;
        // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN,
        // hence the clamp.
        return std::acos(std::clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
    }
    // Removes the part of v that lies along n. Dividing by the squared length means n need not be
    // unit: v = (3, 4, 0) and n = (0, 2, 0) give 8 / 4 = 2, so the result is (3, 0, 0). A zero n
    // leaves v unchanged.
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 n) {
        float sq = n.SqrLength();
        return sq < 1e-12f ? v : v - n * (Dot(v, n) / sq);
    }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled too, and nothing is clamped to 1; follow with WithAlpha to keep a chosen
    // opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0..255 components.
    static constexpr Color Rgb(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Rotation as a quaternion, identity by default. q and -q stand for the same rotation, which is
// why Angle and SlerpUnclamped deal with the sign of the dot product, while operator== tells the
// two apart.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    // The axis may have any length. A quaternion stores half the angle: 90 degrees around y gives
    // sin 45 and cos 45, so y = w = 0.7071. A zero axis leaves x, y and z at 0, which turns no
    // vector.
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 n = axis.Normalized();
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Rotation of z degrees around Z, then x around X, then y around Y.
    static Quat Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vec3::Up()) * AngleAxis(ex, Vec3::Right()) * AngleAxis(ez, Vec3::Forward());
    }
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) gives the same rotation.
    Vec3 EulerAngles() const {
        // Rotation matrix entries of R = Ry * Rx * Rz.
        float m12 = 2 * (y * z - w * x);  // row 1, col 2 = -sin(pitch)
        // Rounding may carry the sine slightly outside -1..1, where asin gives NaN.
        float sp = std::clamp(-m12, -1.0f, 1.0f);
        float pitch = std::asin(sp);
        float yaw, roll;
        if (std::fabs(sp) < 0.99999f) {
            float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
            float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
            yaw = std::atan2(m02, m22);
            roll = std::atan2(m10, m11);
        } else {
            // Close to straight up or down, yaw and roll turn around the same line, so only their
            // combination can be recovered. It all goes into yaw: Euler(90, 30, 10) reads back as
            // pitch 90, yaw 20, roll 0.
            float m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
            yaw = std::atan2(-m20, m00);
            roll = 0;
        }
        auto wrap = [](float deg) {
            float r = std::fmod(deg, 360.0f);
            // fmod keeps the sign of its input, so -30 needs this step to become 330.
            if (r < 0) r += 360.0f;
            // Noise just below zero would otherwise read as almost a full turn: -0.0001 becomes
            // 359.9999, then 0.
            if (r >= 359.9995f) r = 0;
            return r;
        };
        return {wrap(pitch * kRad2Deg), wrap(yaw * kRad2Deg), wrap(roll * kRad2Deg)};
    }
    // Combined rotation that applies q first, then this one. The result isn't renormalised, so
    // rounding error grows over long chains unless the caller normalises, as Transform does.
    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives the same result as q * v * inverse(q) with two cross products, but only for a unit
    // quaternion.
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    Quat Inverse() const {
        // Dividing by the squared length keeps the inverse correct for quaternions that aren't
        // unit length.
        float n = x * x + y * y + z * z + w * w;
        if (n < 1e-12f) return Identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quat Normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n < 1e-12f) return Identity();
        return {x / n, y / n, z / n, w / n};
    }
    static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(const Quat& a, const Quat& b) {
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // A dot above 0.999999, a difference under about 0.16 degrees, counts as no difference.
        return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
    }
    static Quat Slerp(Quat a, Quat b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return SlerpUnclamped(a, b, t);
    }
    static Quat SlerpUnclamped(Quat a, Quat b, float t) {
        float d = Dot(a, b);
        // Flipping b keeps its rotation but makes the blend take the shorter way round.
        if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
        // For nearly equal rotations sin(th) approaches zero and the division below loses
        // precision, so blend linearly and restore the length.
        if (d > 0.9995f) {
            Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
            return r.Normalized();
        }
        float th = std::acos(std::clamp(d, -1.0f, 1.0f));
        float s = std::sin(th);
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
            .Normalized();
    }
    // Turns the fraction maxDegrees / angle of the way: 30 of 90 degrees gives t = 1/3. The cap at
    // 1 prevents overshoot, and when Angle reports 0 the target is returned before the division.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
        float angle = Angle(from, to);
        if (angle < 1e-6f) return to;
        return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
    }
    // Rotation whose forward (+z) looks along `forward` with `up` as near to up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up()) {
        Vec3 f = forward.Normalized();
        if (f.SqrLength() < 1e-12f) return Identity();
        Vec3 r = Vec3::Cross(up, f);
        // When up is parallel to f, or zero, the cross product vanishes. Another reference axis is
        // used: z if f is nearly vertical, otherwise y.
        if (r.SqrLength() < 1e-12f) r = Vec3::Cross(std::fabs(f.y) > 0.9f ? Vec3::Forward() : Vec3::Up(), f);
        r = r.Normalized();
        // f and r are perpendicular unit vectors, so u already has length 1.
        Vec3 u = Vec3::Cross(f, r);
        // Columns r, u, f form the rotation matrix.
        float m00 = r.x, m01 = u.x, m02 = f.x;
        float m10 = r.y, m11 = u.y, m12 = f.y;
        float m20 = r.z, m21 = u.z, m22 = f.z;
        float tr = m00 + m11 + m22;
        Quat q;
        // Each branch takes its square root from a component known to be large, so s, four times
        // that component, is never a tiny divisor. Looking along -z gives m00 = -1, m11 = 1, m22 =
        // -1: the trace is -1, the m11 branch runs with s = 4, and y = 1, a half turn around y.
        if (tr > 0) {
            float s = std::sqrt(tr + 1.0f) * 2;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.Normalized();
    }
    static Quat FromToRotation(Vec3 from, Vec3 to) {
        Vec3 a = from.Normalized(), b = to.Normalized();
        float d = Vec3::Dot(a, b);
        if (d > 0.999999f) return Identity();
        // Opposite directions have no unique turning axis and their cross product vanishes, so any
        // perpendicular axis serves. The second choice covers a vector lying along x.
        if (d < -0.999999f) {
            Vec3 axis = Vec3::Cross(Vec3::Right(), a);
            if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
            return AngleAxis(180, axis);
        }
        Vec3 c = Vec3::Cross(a, b);
        // The cross product with 1 + d points along the half-angle quaternion, so normalising is
        // enough. Forward to right gives (0, 1, 0, 1), which becomes 90 degrees around y.
        return Quat{c.x, c.y, c.z, 1 + d}.Normalized();
    }
};

// Column-major 4x4 matrix, as the renderer uploads it.
struct Mat4 {
    // Element (row, col) sits at col * 4 + row, so the translation is in m[12], m[13] and m[14].
    // Starting as identity lets the builders below set just the entries that differ.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    static Mat4 Identity() { return {}; }
    // The product applies o to a point first, then this matrix.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
                r.At(rr, c) = s;
            }
        return r;
    }
    Vec3 MultiplyPoint(Vec3 p) const {
        float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
        float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
        float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
        float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
        // The division by w matters for projections; matrices from TRS have w = 1. A point with w
        // near zero is returned undivided.
        return std::fabs(w) > 1e-12f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
    }
    // Scales first, then rotates, then translates: each rotation column is multiplied by its own
    // axis scale. q must be unit length, or the columns are distorted.
    static Mat4 TRS(Vec3 t, Quat q, Vec3 s) {
        Mat4 r;
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x; r.At(0, 1) = 2 * (xy - wz) * s.y; r.At(0, 2) = 2 * (xz + wy) * s.z;
        r.At(1, 0) = 2 * (xy + wz) * s.x; r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y; r.At(1, 2) = 2 * (yz - wx) * s.z;
        r.At(2, 0) = 2 * (xz - wy) * s.x; r.At(2, 1) = 2 * (yz + wx) * s.y; r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
        r.At(0, 3) = t.x; r.At(1, 3) = t.y; r.At(2, 3) = t.z;
        return r;
    }
    // GL view matrix (looking down -z) for a camera whose forward is +z and right +x. The world is left-handed,
    // so this mirrors z: triangles wound clockwise in the world face the camera counter-clockwise.
    static Mat4 View(Vec3 eye, Quat rotation) {
        Quat inv = rotation.Inverse();
        // A view undoes the camera pose: inv * (p - eye) equals inv * p + inv * (-eye), so the
        // translation is the rotated, negated eye.
        Vec3 t = inv * (-eye);
        Mat4 r = TRS(t, inv, Vec3::One());
        // Flip z so the camera's +z forward becomes the GL -z forward.
        for (int c = 0; c < 4; ++c) r.At(2, c) = -r.At(2, c);
        return r;
    }
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
        Mat4 r;
        float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
        // The -1 copies -z into w, which makes distant points shrink on division. With near 1 and
        // far 3, m[10] = -2 and m[14] = -3, so z = -1 maps to depth -1 and z = -3 to depth 1.
        // aspect must not be zero, nor nearZ equal farZ.
        r.m[0] = f / aspect; r.m[5] = f; r.m[10] = (farZ + nearZ) / (nearZ - farZ); r.m[11] = -1;
        r.m[14] = 2 * farZ * nearZ / (nearZ - farZ); r.m[15] = 0;
        return r;
    }
    static Mat4 Ortho(float l, float r_, float b, float t, float n, float f) {
        Mat4 r;
        // Each range maps to -1..1: with l = 0 and r_ = 800, x = 200 lands at -0.5. Opposite
        // bounds must differ.
        r.m[0] = 2 / (r_ - l); r.m[5] = 2 / (t - b); r.m[10] = -2 / (f - n);
        r.m[12] = -(r_ + l) / (r_ - l); r.m[13] = -(t + b) / (t - b); r.m[14] = -(f + n) / (f - n);
        return r;
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner (y up, pixels)
    // All four edges count as inside, so rectangles that touch both contain a point on the shared
    // edge.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Not clamped: for 10 to 20, v = 25 gives 1.5. Equal bounds give 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : (v - a) / (b - a); }
inline float MoveTowards(float cur, float target, float maxStep) {
    return std::fabs(target - cur) <= maxStep ? target : cur + (target > cur ? maxStep : -maxStep);
}
// floor makes negative input wrap upwards: Repeat(-30, 360) is 330. The clamp absorbs rounding at
// either end; length must be positive.
inline float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Shortest signed turn from a to b, above -180 and up to 180: 350 to 10 gives 20, and 10 to 350
// gives -20.
inline float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline bool Approximately(float a, float b) {
    // The tolerance is absolute below magnitude 1 and grows with the larger value above it: about
    // 0.001 at 1000.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace fw
