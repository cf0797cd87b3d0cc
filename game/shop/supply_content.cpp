#include "game/shop/supply_content.h"

#include "platform/core/log.h"
#include "platform/storage/content_errors.h"

namespace ferrowind {

std::vector<ConsumableDataHolder> ReadSupplies(const fw::Json& list) {
    std::vector<ConsumableDataHolder> holders;
    if (!list.is_array()) {
        fw::ContentErrors::Report("Supplies: expected a list of supplies, got " + fw::detail::KindOf(list));
        return holders;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const fw::Json& entry = list[i];
        std::string where = "Supplies[" + std::to_string(i) + "]";
        const fw::Json* kindName = entry.is_object() && entry.contains("kind") ? &entry.at("kind") : nullptr;
        std::optional<InteractableType> kind;
        if (kindName && kindName->is_string()) kind = InteractableTypeFromName(kindName->get<std::string>());
        if (!kind) {
            fw::ContentErrors::Report(where + ": no known supply kind; the entry is left out");
            continue;
        }
        const fw::Json* capacity = entry.contains("capacity") ? &entry.at("capacity") : nullptr;
        if (!capacity || !capacity->is_number_integer() || capacity->get<int64_t>() < 0 ||
            capacity->get<int64_t>() > 1000000) {
            fw::ContentErrors::Report(where + " (" + std::string(NameOf(*kind)) +
                           "): the capacity must be a whole number from 0 to 1000000; the entry is left out");
            continue;
        }
        bool listed = false;
        for (const auto& h : holders) listed = listed || h.consumableType == *kind;
        if (listed) {
            fw::ContentErrors::Report(where + ": " + std::string(NameOf(*kind)) + " is listed twice; the first one is kept");
            continue;
        }
        ConsumableDataHolder holder;
        holder.consumableType = *kind;
        holder.maxAmount = int(capacity->get<int64_t>());
        holders.push_back(std::move(holder));
    }
    return holders;
}

}  // namespace ferrowind
