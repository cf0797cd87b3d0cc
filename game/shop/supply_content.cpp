/*
 * Turns the loaded supply records into the holders the shop works with.
 */
#include "game/shop/supply_content.h"

namespace ferrowind {

std::vector<ConsumableDataHolder> SupplyHolders(const SuppliesFile& file) {
    std::vector<ConsumableDataHolder> holders;
    for (const SupplyRecord& r : file.supplies) {
        ConsumableDataHolder holder;
        // An unrecognised kind becomes a Patch, so its record still yields a holder.
        holder.consumableType = InteractableTypeFromName(r.kind).value_or(InteractableType::Patch);
        holder.maxAmount = r.capacity;
        holders.push_back(std::move(holder));
    }
    return holders;
}

}  // namespace ferrowind
