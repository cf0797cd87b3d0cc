#pragma once
// Puts the opening sequence into the workshop: the pointing hands over the hub buttons, the guide markers
// over the garage's sign and the parcel stack, the cut-scene view, and the wiring of the buttons, boards,
// utilities and panels the opening teaches to its handler. Where they stand comes from the scene data.
#include "game/scenes/workshop_data.h"

namespace ferrowind {

class GameManager;
class GameOpeningHandler;

// Run once the rest of the workshop (interface, achievements, naming, shop and utilities) is built.
void BuildWorkshopOpening(GameManager& hub, GameOpeningHandler& opening, const WorkshopData& data);

}  // namespace ferrowind
