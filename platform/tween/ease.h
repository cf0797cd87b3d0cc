#pragma once
// The easing curves tweens shape their progress with, and the function that evaluates them.
#include <cstdint>

namespace fw {

// Every curve maps 0 to 0 and 1 to 1. "In" curves start slowly, "Out" curves end slowly, "InOut" do both.
// Back curves overshoot (go below 0 or above 1 on the way); elastic curves ring around the end.
// A tween that is given no ease uses OutQuad.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at t. t is clamped to [0, 1], so the end points are exact for every curve.
float EaseValue(Ease ease, float t);

}  // namespace fw
