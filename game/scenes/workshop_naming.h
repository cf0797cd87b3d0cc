#pragma once
// The naming panel (the garage's name field, the logo grid and the done button), the garage front's logo, the
// hub's rename button, and the garage's name and logo handler that ties them to the board above the door.
#include "game/scenes/workshop_data.h"
#include "platform/core/object.h"

namespace ferrowind {

class GameManager;
class GameOpeningHandler;

// Builds the panel under `dialogs` and hands it to the hub as its naming panel, and the rename button to the
// opening.
void BuildNamingPanel(GameManager& hub, GameOpeningHandler* opening, fw::Object& dialogs, const WorkshopData& data);

}  // namespace ferrowind
