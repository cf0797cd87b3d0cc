#pragma once
// The game's scenes as the front end registers them: the boot scene (build index 0), which starts the ad
// service and loads the workshop in the background, and the workshop itself (build index 1), built from
// assets/workshop/.
#include <string>

#include "platform/core/scene.h"

namespace ferrowind {

inline constexpr int kBootBuildIndex = 0;
inline constexpr int kWorkshopBuildIndex = 1;
inline constexpr const char* kBootSceneName = "Boot";
inline constexpr const char* kWorkshopSceneName = "Workshop";
// The physics layer of everything the player can look at and use.
inline constexpr int kInteractableLayer = 8;
inline constexpr const char* kInteractableLayerName = "Interactable";

// Builds the boot scene: a title card, the ad service (which outlives scene loads) unless `startAds` is
// false (the engine's demo scenes run without it), and a loader that loads `sceneToLoad` by name in the
// background.
void BuildBootScene(const std::string& sceneToLoad, bool startAds = true);

// Builds the workshop into the active scene: the place, the player, the cameras, the hub with all of its
// panels, the customers' looks and the managers.
void BuildWorkshopScene(fw::Scene& scene);

struct WorkshopData;
struct CustomerLooksFile;
// The same from records already read; what they leave out (all of it, for a file that could not be read)
// falls back to a plain place that still works.
void BuildWorkshopFrom(const WorkshopData& data, const CustomerLooksFile& looks);

}  // namespace ferrowind
