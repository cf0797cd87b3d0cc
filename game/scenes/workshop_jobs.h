#pragma once
// Puts the puncture job's fixed parts into the workshop: the basin's wheel rest and patch hint, the turn
// control on the tyre rotation panel, and the spare patches on the patch shelf.
namespace ferrowind {

class GameManager;
class SceneData;

// Call after the interactables and the hub's panels exist.
void BuildWorkshopJobs(GameManager& hub, const SceneData& data);

}  // namespace ferrowind
