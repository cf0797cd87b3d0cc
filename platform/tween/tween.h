#pragma once
// Handles to running tweens: small id-based values that game code may keep across frames. Every call on
// the handle of a tween that finished, was killed or lost its target does nothing.
//
// Each option returns the handle, so a tween reads as one statement:
//     Tweens::Move(door, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).OnComplete([]
//     {...});
// Defaults: ease OutQuad, one loop, no delay, absolute end value, game time, and the tween removes itself
// when it completes.
#include <cstdint>
#include <functional>

#include "platform/core/ref.h"
#include "platform/tween/ease.h"

namespace fw {

class Object;
class Component;

// Which tween a handle names: its slot in the tween system and a serial number that is never reused,
// so a handle kept from a finished tween (or an earlier engine) can never reach a newer one.
struct TweenId {
    uint32_t slot = 0;
    uint64_t serial = 0;
    bool operator==(const TweenId&) const = default;
};

// What a tween animates, for liveness and for killing by target: an object or a component. Once the
// target is destroyed the tween dies silently. An empty target means the tween lives until it ends.
struct TweenTarget {
    HandleId id{};
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const Object* object);
    TweenTarget(const Component* component);
    template <class T>
    TweenTarget(const Ref<T>& ref) : id(ref.Id()) {}
    bool Empty() const { return id.index == 0; }
    bool Alive() const { return Empty() || HandleTable::Resolve(id.index, id.generation) != nullptr; }
    bool operator==(const TweenTarget&) const = default;
};

enum class LoopType : uint8_t {
    Restart,      // every loop plays from the start value again
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop goes on from where the last one ended, by the same change
};

enum class RotateMode : uint8_t {
    Fast,       // the shortest way to the end rotation; 360 degrees is no turn at all
    Beyond360,  // Euler angles as given, from the current ones: 720 degrees on y spins twice
    Add,        // the angles are turned on top of the current rotation, about the world (or parent) axes
};

// The options and controls every tween and sequence has. Self is the handle type, so chains keep it.
template <class Self>
class TweenControls {
public:
    // Seconds to wait before the first loop starts (it does not repeat with the loops).
    Self& SetDelay(float seconds);
    // loops: how many times it plays; -1 plays forever. 0 and 1 both play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on real time, so it goes on while the game is paused (time scale 0).
    Self& SetUpdate(bool realTime);
    Self& SetTarget(TweenTarget target);
    // When the first loop starts, after the delay.
    Self& OnStart(std::function<void()> callback);
    // Every frame it moves, after the new value was set.
    Self& OnUpdate(std::function<void()> callback);
    // At the end of every loop, the last one included.
    Self& OnStepComplete(std::function<void()> callback);
    // Once, when it completes (also when killed with completing). Not when it is killed without, or dies
    // because its target was destroyed.
    Self& OnComplete(std::function<void()> callback);
    Self& Pause();
    Self& Play();

    // Stops it for good. With complete, it first jumps to the end: the end value is set, the callbacks
    // still due fire in order, then OnComplete. An endless tween completes at the end of its current loop.
    void Kill(bool complete = false);
    // Same as Kill(true).
    void Complete() { Kill(true); }

    // Not yet finished, killed, or left without its target. A tween inside a sequence is active while its
    // sequence is.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    TweenId Id() const { return id_; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}
    Self& self() { return static_cast<Self&>(*this); }
    TweenId id_{};
};

// A tween of one value (a position, a colour, a float...) from its value when the tween starts to an end.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControls(id) {}

    Tween& SetEase(Ease ease);
    // The end value counts from the start value (end = start + given). Read when the tween starts.
    Tween& SetRelative(bool relative = true);
};

extern template class TweenControls<Tween>;

}  // namespace fw
