#pragma once
// Starting tweens: moves, turns and scales of objects, colours and alpha of anything with a colour, any
// float, Vec2, Vec3, Color or rotation through a getter and a setter, delayed calls and sequences; and
// killing them by target.
//
// Every tween starts from the value it finds when its delay is over and plays in the tween phase of each
// frame. Each takes a target for liveness: once the target object or component is destroyed, the tween
// dies silently and never calls its getter or setter again, so they may capture raw pointers into it.
// Defaults: Ease::OutQuad, one loop, game time. See tween.h for the options.
#include <functional>

#include "platform/core/math.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace fw {

class Object;

class Tweens {
public:
    // ---- Transforms (the object is the target)
    static Tween Move(Object* object, Vec3 position, float duration);
    static Tween LocalMove(Object* object, Vec3 localPosition, float duration);
    // One axis of the position only, leaving the others free for other code or tweens.
    static Tween MoveX(Object* object, float x, float duration);
    static Tween MoveY(Object* object, float y, float duration);
    static Tween MoveZ(Object* object, float z, float duration);
    static Tween LocalMoveX(Object* object, float x, float duration);
    static Tween LocalMoveY(Object* object, float y, float duration);  // the local height
    static Tween LocalMoveZ(Object* object, float z, float duration);
    // Euler angles in degrees; see RotateMode.
    static Tween Rotate(Object* object, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Object* object, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Object* object, Quat rotation, float duration);
    static Tween LocalRotate(Object* object, Quat rotation, float duration);
    static Tween Scale(Object* object, Vec3 localScale, float duration);
    static Tween Scale(Object* object, float uniformScale, float duration);

    // ---- Colours and alpha of images, labels, materials, lights: whatever the getter and setter reach.
    static Tween Tint(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
                      Color end, float duration);
    // The alpha channel only; the other channels are read fresh every frame.
    static Tween Fade(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
                      float alpha, float duration);

    // ---- Any value. Interface code tweens anchored positions with the Vec2 form and canvas-group alpha
    // with the float form. Without a target the tween lives until it ends or is killed through its handle
    // (or SetTarget gives it one), so whatever the getter and setter reach must outlive it.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    static Tween To(std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration);
    static Tween To(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);
    static Tween To(TweenTarget target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                    float duration);
    static Tween To(TweenTarget target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                    float duration);
    static Tween To(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float duration);
    static Tween To(TweenTarget target, std::function<Quat()> get, std::function<void(Quat)> set, Quat end,
                    float duration);

    // Calls back after `seconds` (game time unless SetUpdate(true)); OnComplete-style, so Kill cancels it.
    static Tween DelayedCall(float seconds, std::function<void()> callback, TweenTarget target = {});

    static Sequence NewSequence();

    // ---- Control
    // Kills every tween and sequence whose target this is (not tweens inside sequences, which belong to
    // their sequence). Returns how many.
    static int Kill(TweenTarget target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(TweenTarget target);
    // Active tweens and sequences, not counting those inside sequences.
    static int ActiveCount();
};

}  // namespace fw
