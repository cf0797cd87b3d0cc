/*
 * Builds animation clips and samples their tracks. Sampling relies on keys in time order: AddKey
 * maintains it, and Normalize restores it for keys filled in directly. Events are appended as they
 * come and are ordered only by Normalize.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace fw {

TransformTrack& TransformTrack::AddKey(float time, Vec3 value) {
    Keyframe key;
    key.time = time;
    key.value = value;
    // Keep keys in time order as they come, so hand-written tracks need no care.
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // A key with the same time as an existing one goes after it.
    keys.insert(at, key);
    return *this;
}

Vec3 TransformTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave a time strictly inside the keys, so next and prev both exist. Keys at
    // 1 and 3 sampled at 1.5 give t = 0.5 / 2 = 0.25. Rotations blend as plain numbers: halfway
    // from 350 to 10 is 180, not 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float t = span > 0 ? (time - prev->time) / span : 1.0f;
    return Vec3::Lerp(prev->value, next->value, t);
}

AnimationClip::AnimationClip(std::string name_, float length_, bool loop_)
    : name(std::move(name_)), length(length_), loop(loop_) {}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    events.push_back(std::move(event));
    return *this;
}

TransformTrack& AnimationClip::AddTrack(std::string path, TrackProperty property) {
    // The reference points into the vector, so adding another track may invalidate it; finish one
    // track's keys first.
    TransformTrack& track = tracks.emplace_back();
    track.path = std::move(path);
    track.property = property;
    return track;
}

float AnimationClip::LocalTime(double stateTime) const {
    if (length <= 0 || stateTime <= 0) return 0;
    if (!loop) return float(std::min(stateTime, double(length)));
    // The remainder is taken in double before narrowing, which keeps long-running loops precise.
    // With length 2, a state time of 5 gives 1, and exactly 4 gives 0.
    return float(std::fmod(stateTime, double(length)));
}

void AnimationClip::Normalize() {
    // Must come first, as the clamp below needs an upper bound that is not negative.
    if (!(length >= 0)) length = 0;  // also catches NaN
    auto clampTime = [this](float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, length) : 0.0f; };
    for (auto& e : events) e.time = clampTime(e.time);
    // Stable, so events sharing a time, including those clamped to the same end, keep the order
    // they were added in.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (auto& track : tracks) {
        for (auto& k : track.keys) k.time = clampTime(k.time);
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
}

}  // namespace fw
