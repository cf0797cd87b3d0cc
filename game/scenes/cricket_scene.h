#pragma once
// The cricket ground (build index 2), built from assets/cricket/cricket.json: the garage's "Play Cricket"
// loads it, and the match returns to the workshop (build index 1) or reloads itself for a rematch.
#include "platform/core/scene.h"

namespace ferrowind {

inline constexpr int kCricketBuildIndex = 2;
inline constexpr const char* kCricketSceneName = "Cricket";

void BuildCricketScene(fw::Scene& scene);

struct CricketData;
// The same from a record already read; missing entries fall back to a plain ground that still plays.
void BuildCricketFrom(const CricketData& data);

}  // namespace ferrowind
