#pragma once
// The animated value of one tween, behind a small interface: it reads its start through a getter when
// the tween starts and writes eased values through a setter. Internal to the tween module.
#include <cmath>
#include <functional>
#include <utility>

#include "platform/core/math.h"

namespace fw {

class TweenValue {
public:
    virtual ~TweenValue() = default;
    // Reads the start value; with relative, the end counts from it.
    virtual void Capture(bool relative) = 0;
    // Writes the value at eased progress e, moved on by `shift` whole changes (incremental loops).
    virtual void Apply(float e, int shift) = 0;
};

// Arithmetic of the tweened types. Lerps are unclamped so overshooting curves overshoot.
template <class T>
struct TweenMath {
    static T Add(T a, T b) { return a + b; }
    static T At(const T& from, const T& to, float e, int shift) {
        T change = to - from;
        if (shift == 0) return e == 1 ? to : (e == 0 ? from : from + change * e);
        return from + change * (float(shift) + e);
    }
};

template <>
struct TweenMath<Quat> {
    // A relative rotation is turned on top of the start one.
    static Quat Add(Quat start, Quat by) { return (by * start).Normalized(); }
    static Quat At(const Quat& from, const Quat& to, float e, int shift) {
        Quat q = e == 1 ? to : Quat::SlerpUnclamped(from, to, e);
        if (shift == 0) return q;
        // The change from start to end, repeated `shift` times on top.
        Quat change = (to * from.Inverse()).Normalized();
        if (change.w < 0) change = {-change.x, -change.y, -change.z, -change.w};
        float half = std::acos(std::clamp(change.w, -1.0f, 1.0f));
        float s = std::sin(half);
        if (s < 1e-6f) return q;
        Vec3 axis{change.x / s, change.y / s, change.z / s};
        return (Quat::AngleAxis(2 * half * kRad2Deg * float(shift), axis) * q).Normalized();
    }
};

template <class T>
class TypedValue final : public TweenValue {
public:
    TypedValue(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Capture(bool relative) override {
        from_ = get_();
        to_ = relative ? TweenMath<T>::Add(from_, end_) : end_;
    }
    void Apply(float e, int shift) override { set_(TweenMath<T>::At(from_, to_, e, shift)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_{};
    T from_{};
    T to_{};
};

// Turns Euler angles on top of the rotation it found at the start, about the axes of the space the
// getter and setter work in. The angles are never read back, so any number of turns survives.
class AddRotationValue final : public TweenValue {
public:
    AddRotationValue(std::function<Quat()> get, std::function<void(Quat)> set, Vec3 angles)
        : get_(std::move(get)), set_(std::move(set)), angles_(angles) {}
    void Capture(bool /*relative: always*/) override { start_ = get_(); }
    void Apply(float e, int shift) override {
        set_((Quat::Euler(angles_ * (float(shift) + e)) * start_).Normalized());
    }

private:
    std::function<Quat()> get_;
    std::function<void(Quat)> set_;
    Vec3 angles_{};
    Quat start_{};
};

}  // namespace fw
