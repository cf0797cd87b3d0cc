#pragma once
// Puts every registered job's station and interface controls into the workshop.
namespace ferrowind {

class GameManager;
struct WorkshopData;

// Call after the interactables and the hub's panels exist.
void BuildWorkshopJobs(GameManager& hub, const WorkshopData& data);

}  // namespace ferrowind
