#pragma once
// A clip an animator state plays: its length, whether it loops, the events it fires at set times, and
// keyframed local transforms it moves on the animated object or on a child found by path.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace fw {

// A call the clip makes when its time passes `time`: the named operation of a component on the
// animator's object, with an optional argument the receiver may read.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

enum class TrackProperty { Position, Rotation, Scale };

struct Keyframe {
    float time = 0;
    Vec3 value{};
};

// One local property of one transform over time, linearly interpolated between keys and held flat
// before the first and after the last. Rotation keys are Euler angles in degrees.
struct TransformTrack {
    std::string path;  // empty for the animated object itself, "Arm/Hand" for a descendant
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;

    TransformTrack& AddKey(float time, Vec3 value);
    Vec3 Sample(float time) const;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<TransformTrack> tracks;

    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop = false);

    AnimationClip& AddEvent(float time, std::string functionName);
    AnimationClip& AddEvent(AnimationEvent event);
    // The new track; add its keys with AddKey.
    TransformTrack& AddTrack(std::string path, TrackProperty property);

    // The time within the clip after a state has played it for `stateTime` seconds: wrapped for a
    // looping clip, held at the end for one that does not loop.
    float LocalTime(double stateTime) const;
    // Sorts events and keys by time and keeps every time inside [0, length], so the animator can walk
    // them in order. Controllers do this to every clip they are given.
    void Normalize();
};

}  // namespace fw
