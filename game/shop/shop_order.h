#pragma once
// One supply order, as the order list stores it: what was ordered, when, how long its delivery takes and
// how far it has come.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/storage/json.h"

namespace ferrowind {

class ShopOrder {
public:
    enum class OrderState : int32_t { Waiting = 0, InProgress = 1, Delivered = 2 };

    std::string orderId;  // version-4 UUID, lowercase hyphenated
    InteractableType entryType = InteractableType::Patch;
    int64_t orderUnixTime = 0;  // when placed, Unix seconds (UTC)
    int32_t deliverySeconds = 0;
    bool delivered = false;  // true exactly when state is Delivered
    OrderState state = OrderState::Waiting;
    std::optional<int64_t> progressionStartTime;  // when its countdown started; none while waiting

    bool Pending() const { return !delivered; }
};

// The stored form of the whole list.
struct ShopOrderListWrapper {
    std::vector<ShopOrder> orders;
};

// Members in the stored order; enumerations as integers; no start time is written as null, and read back
// from null or from a missing member alike.
void to_json(fw::Json& j, const ShopOrder& order);
void from_json(const fw::Json& j, ShopOrder& order);
FW_JSON_RECORD(ShopOrderListWrapper, orders)

}  // namespace ferrowind
