#pragma once
// Reads the supplies the garage stocks, and how much of each it can hold, from content.
#include <vector>

#include "game/shop/consumables_data_handler.h"
#include "platform/storage/json.h"

namespace ferrowind {

// One record per entry of `list` ({"kind": "Patch", "capacity": 10}). An entry with an unknown kind, a
// kind already listed or a capacity that is not a whole number from 0 up is left out with an error.
std::vector<ConsumableDataHolder> ReadSupplies(const fw::Json& list);

}  // namespace ferrowind
