/*
 * Builds tweens from getter and setter closures and hands them to the live TweenSystem, returning
 * a handle around the id it gives back. Object tweens first get a checked Transform pointer, then
 * pass through a shared factory that wraps the closures and the end value in a TweenValue;
 * additive rotations and timers go to the system directly. Creating a tween moves nothing: the
 * closures run later, when the system steps it. A request that cannot be met logs an error and
 * returns an empty handle, while the kill and query calls at the end stay quiet without an engine.
 */
#include "platform/tween/tweens.h"

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_value.h"

namespace fw {

namespace {

// Logs on behalf of the caller named by what and still returns nullptr, so each caller has to test
// the result before using it.
TweenSystem* System(const char* what) {
    if (!TweenSystem::instance)
        Log::Error(std::string(what) +
                   ": no engine is running, so nothing can be tweened; create an Engine first");
    return TweenSystem::instance;
}

// T is spelled out at the call sites because a lambda cannot be deduced as a std::function<T()>.
template <class T>
Tween Make(const char* what, TweenTarget target, std::function<T()> get, std::function<void(T)> set, T end,
           float duration) {
    TweenSystem* s = System(what);
    if (!s) return {};
    // Calling an empty std::function throws, and that would only happen once the tween ran, so it
    // is caught here where what still names the culprit.
    if (!get || !set) {
        Log::Error(std::string(what) + ": a tween needs both a getter and a setter");
        return {};
    }
    // The start value is not read yet. It comes from get when the tween starts, so a tween placed
    // later in a sequence begins from wherever the earlier ones left the value.
    return Tween(s->AddTweener(std::make_unique<TypedValue<T>>(std::move(get), std::move(set), end), duration,
                               target));
}

// The result points into the object itself, and the closures built on it keep that raw pointer, so
// they may only run while the object exists. The destroyed check is made once, at creation, and
// the closures do not repeat it. Callers also pass the object as target so that its tweens can be
// found by it.
Transform* TransformOf(Object* object, const char* what) {
    if (!object || object->IsDestroyed()) {
        Log::Error(std::string(what) + ": there is no object to tween (it is missing or destroyed)");
        return nullptr;
    }
    return &object->transform;
}

// One axis of a Vec3 read and written through a transform's getter and setter.
template <class Get, class Set>
Tween Axis(const char* what, Object* object, int axis, float end, float duration, Get get, Set set) {
    Transform* t = TransformOf(object, what);
    if (!t) return {};
    return Make<float>(
        what, object, [t, axis, get] { return get(*t)[axis]; },
        [t, axis, get, set](float v) {
            // Reads the whole vector again on every write, so the other two axes keep what anyone
            // else has set meanwhile and MoveX and MoveY can run together. With (1, 2, 3), axis 0
            // and v = 5, it writes (5, 2, 3).
            Vec3 p = get(*t);
            p[axis] = v;
            set(*t, p);
        },
        end, duration);
}

// This function and the three after it give a getter and setter pair and a plain field the same
// shape, so one Axis body serves world and local space.
Vec3 WorldPosition(Transform& t) {
    return t.Position();
}
void SetWorldPosition(Transform& t, Vec3 p) {
    t.SetPosition(p);
}
Vec3 LocalPosition(Transform& t) {
    return t.localPosition;
}
void SetLocalPosition(Transform& t, Vec3 p) {
    t.localPosition = p;
}

// The space only decides which closures are built; the mode then decides what is interpolated
// through them.
Tween RotateWith(const char* what, Object* object, Vec3 euler, float duration, RotateMode mode, bool world) {
    Transform* t = TransformOf(object, what);
    if (!t) return {};
    std::function<Quat()> get;
    std::function<void(Quat)> set;
    if (world) {
        get = [t] { return t->Rotation(); };
        set = [t](Quat q) { t->SetRotation(q); };
    } else {
        get = [t] { return t->localRotation; };
        set = [t](Quat q) { t->localRotation = q; };
    }
    switch (mode) {
        // The end is a single orientation, so whole turns in the angles are lost: 370 degrees
        // about one axis ends where 10 does.
        case RotateMode::Fast:
            return Make<Quat>(what, object, std::move(get), std::move(set), Quat::Euler(euler), duration);
        case RotateMode::Beyond360:
            // Interpolates the three angles as plain numbers and rebuilds the rotation on each
            // write, so whole turns are kept: 0 to 720 passes 360 at half progress.
            return Make<Vec3>(
                what, object, [get] { return get().EulerAngles(); }, [set](Vec3 e) { set(Quat::Euler(e)); },
                euler, duration);
        // Skips Make because there is no end value to wrap: the angles are scaled by progress and
        // turned on top of the start rotation. An angle of 720 has turned 360 at half progress.
        case RotateMode::Add: {
            TweenSystem* s = System(what);
            if (!s) return {};
            return Tween(s->AddTweener(
                std::make_unique<AddRotationValue>(std::move(get), std::move(set), euler), duration, object));
        }
    }
    // Reached only when mode holds none of the values handled above.
    return {};
}

}  // namespace

Tween Tweens::Move(Object* object, Vec3 position, float duration) {
    Transform* t = TransformOf(object, "Tweens::Move");
    if (!t) return {};
    return Make<Vec3>(
        "Tweens::Move", object, [t] { return t->Position(); }, [t](Vec3 p) { t->SetPosition(p); }, position,
        duration);
}

Tween Tweens::LocalMove(Object* object, Vec3 localPosition, float duration) {
    Transform* t = TransformOf(object, "Tweens::LocalMove");
    if (!t) return {};
    return Make<Vec3>(
        "Tweens::LocalMove", object, [t] { return t->localPosition; }, [t](Vec3 p) { t->localPosition = p; },
        localPosition, duration);
}

// The number after the object is the Vec3 index: 0 for x, 1 for y, 2 for z, here and in the five
// functions below.
Tween Tweens::MoveX(Object* o, float x, float d) {
    return Axis("Tweens::MoveX", o, 0, x, d, WorldPosition, SetWorldPosition);
}
Tween Tweens::MoveY(Object* o, float y, float d) {
    return Axis("Tweens::MoveY", o, 1, y, d, WorldPosition, SetWorldPosition);
}
Tween Tweens::MoveZ(Object* o, float z, float d) {
    return Axis("Tweens::MoveZ", o, 2, z, d, WorldPosition, SetWorldPosition);
}
Tween Tweens::LocalMoveX(Object* o, float x, float d) {
    return Axis("Tweens::LocalMoveX", o, 0, x, d, LocalPosition, SetLocalPosition);
}
Tween Tweens::LocalMoveY(Object* o, float y, float d) {
    return Axis("Tweens::LocalMoveY", o, 1, y, d, LocalPosition, SetLocalPosition);
}
Tween Tweens::LocalMoveZ(Object* o, float z, float d) {
    return Axis("Tweens::LocalMoveZ", o, 2, z, d, LocalPosition, SetLocalPosition);
}

Tween Tweens::Rotate(Object* object, Vec3 euler, float duration, RotateMode mode) {
    return RotateWith("Tweens::Rotate", object, euler, duration, mode, true);
}

Tween Tweens::LocalRotate(Object* object, Vec3 euler, float duration, RotateMode mode) {
    return RotateWith("Tweens::LocalRotate", object, euler, duration, mode, false);
}

// The end is normalized because it is written unchanged when eased progress is exactly 1, so its
// length would otherwise reach the transform.
Tween Tweens::Rotate(Object* object, Quat rotation, float duration) {
    Transform* t = TransformOf(object, "Tweens::Rotate");
    if (!t) return {};
    return Make<Quat>(
        "Tweens::Rotate", object, [t] { return t->Rotation(); }, [t](Quat q) { t->SetRotation(q); },
        rotation.Normalized(), duration);
}

Tween Tweens::LocalRotate(Object* object, Quat rotation, float duration) {
    Transform* t = TransformOf(object, "Tweens::LocalRotate");
    if (!t) return {};
    return Make<Quat>(
        "Tweens::LocalRotate", object, [t] { return t->localRotation; },
        [t](Quat q) { t->localRotation = q; }, rotation.Normalized(), duration);
}

Tween Tweens::Scale(Object* object, Vec3 localScale, float duration) {
    Transform* t = TransformOf(object, "Tweens::Scale");
    if (!t) return {};
    return Make<Vec3>(
        "Tweens::Scale", object, [t] { return t->localScale; }, [t](Vec3 s) { t->localScale = s; },
        localScale, duration);
}

// A scale of 2 becomes (2, 2, 2); the checks are left to the other overload.
Tween Tweens::Scale(Object* object, float uniformScale, float duration) {
    return Scale(object, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

Tween Tweens::Tint(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                   float duration) {
    return Make<Color>("Tweens::Tint", target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::Fade(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
                   float alpha, float duration) {
    // Make cannot catch this case: the lambdas below are never empty themselves, even when the get
    // or set they capture is.
    if (!get || !set) {
        Log::Error("Tweens::Fade: a tween needs both a getter and a setter");
        return {};
    }
    return Make<float>(
        "Tweens::Fade", target, [get] { return get().a; },
        [get, set](float a) {
            // Starts from the current colour on each write, so a change made to the other channels
            // while fading is kept.
            Color c = get();
            c.a = a;
            set(c);
        },
        alpha, duration);
}

// The target is empty here and in the four overloads below. Use an overload that takes a target
// when Kill or IsTweening has to find the tween by it.
Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return Make<float>("Tweens::To", {}, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) {
    return Make<Vec2>("Tweens::To", {}, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) {
    return Make<Vec3>("Tweens::To", {}, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return Make<Color>("Tweens::To", {}, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Quat()> g, std::function<void(Quat)> s, Quat end, float d) {
    return Make<Quat>("Tweens::To", {}, std::move(g), std::move(s), end.Normalized(), d);
}
// The target is only a tag for finding the tween; values still travel through g and s alone.
Tween Tweens::To(TweenTarget t, std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return Make<float>("Tweens::To", t, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(TweenTarget t, std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) {
    return Make<Vec2>("Tweens::To", t, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(TweenTarget t, std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) {
    return Make<Vec3>("Tweens::To", t, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(TweenTarget t, std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return Make<Color>("Tweens::To", t, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(TweenTarget t, std::function<Quat()> g, std::function<void(Quat)> s, Quat end, float d) {
    return Make<Quat>("Tweens::To", t, std::move(g), std::move(s), end.Normalized(), d);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, TweenTarget target) {
    TweenSystem* s = System("Tweens::DelayedCall");
    if (!s) return {};
    // With no value to animate, the tween is a bare timer. The callback can be attached after
    // adding it, since the first step comes in a later tween phase.
    Tween t(s->AddTweener(nullptr, seconds, target));
    t.OnComplete(std::move(callback));
    return t;
}

Sequence Tweens::NewSequence() {
    TweenSystem* s = System("Tweens::NewSequence");
    return s ? Sequence(s->AddSequence()) : Sequence();
}

// Tests the instance directly instead of calling System, so with no engine it returns 0 without
// logging an error. The three functions below do the same.
int Tweens::Kill(TweenTarget target, bool complete) {
    return TweenSystem::instance ? TweenSystem::instance->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    return TweenSystem::instance ? TweenSystem::instance->KillAll(complete) : 0;
}

bool Tweens::IsTweening(TweenTarget target) {
    return TweenSystem::instance && TweenSystem::instance->IsTweening(target);
}

// One loose tween plus a sequence holding three tweens counts as 2.
int Tweens::ActiveCount() {
    return TweenSystem::instance ? TweenSystem::instance->ActiveCount() : 0;
}

}  // namespace fw
