#pragma once
// Builds the workshop's conversation panel, the objective panel's contents, the mission skip button and
// the delivery list's entry, and the supply registry with the stock gauges at the stations.
#include "game/scenes/workshop_data.h"

namespace ferrowind {

class GameManager;

// The name the delivery list's entry is registered under as a template.
inline constexpr const char* kDeliveryEntryTemplate = "Delivery Entry";

// Reads assets/dialogues/dialogues.json and assets/shop/supplies.json. Needs the hub's interface built
// first (the gameplay panel and the objective view), and the stations of `workshop` with their gauges.
void BuildWorkshopDialogues(GameManager& hub, const WorkshopData& workshop);

}  // namespace ferrowind
