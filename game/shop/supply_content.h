#pragma once
// The supplies the garage stocks, from their records.
#include <vector>

#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_records.h"

namespace ferrowind {

// One holder per supply record, in order.
std::vector<ConsumableDataHolder> SupplyHolders(const SuppliesFile& file);

}  // namespace ferrowind
