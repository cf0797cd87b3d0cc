#pragma once
// Puts every registered job's station and interface controls into the workshop.
namespace ferrowind {

class GameManager;
class SceneData;

// Call after the interactables and the hub's panels exist.
void BuildWorkshopJobs(GameManager& hub, const SceneData& data);

}  // namespace ferrowind
