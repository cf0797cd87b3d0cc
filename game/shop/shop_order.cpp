/*
 * Turns one order into JSON and back. Writing copies the members as they stand; reading takes
 * fallbacks from a default order, throws on a bad state or an empty id, and then brings the two
 * completion marks into line.
 */
#include "game/shop/shop_order.h"

#include <string>

namespace ferrowind {

void to_json(fw::Json& j, const ShopOrder& o) {
    j = fw::Json::object();
    j["orderId"] = o.orderId;
    j["entryType"] = static_cast<int32_t>(o.entryType);
    j["orderUnixTime"] = o.orderUnixTime;
    j["deliverySeconds"] = o.deliverySeconds;
    j["delivered"] = o.delivered;
    j["state"] = static_cast<int32_t>(o.state);
    fw::detail::WriteValue(j["progressionStartTime"], o.progressionStartTime);
}

void from_json(const fw::Json& j, ShopOrder& o) {
    fw::detail::RequireObject(j);
    const ShopOrder defaults{};
    fw::detail::ReadMember(j, "orderId", o.orderId, defaults.orderId);
    fw::detail::ReadMember(j, "entryType", o.entryType, defaults.entryType);
    fw::detail::ReadMember(j, "orderUnixTime", o.orderUnixTime, defaults.orderUnixTime);
    fw::detail::ReadMember(j, "deliverySeconds", o.deliverySeconds, defaults.deliverySeconds);
    fw::detail::ReadMember(j, "delivered", o.delivered, defaults.delivered);
    fw::detail::ReadMember(j, "state", o.state, defaults.state);
    fw::detail::ReadMember(j, "progressionStartTime", o.progressionStartTime, defaults.progressionStartTime);
    // The cast lets any stored integer through, so a 3 is refused here; a new OrderState needs
    // this upper bound raised.
    const int32_t state = static_cast<int32_t>(o.state);
    if (state < 0 || state > 2) throw fw::detail::JsonReadError("state " + std::to_string(state) + " is not an order state");
    if (o.orderId.empty()) throw fw::detail::JsonReadError("an order without an id");
    // The two marks of completion agree; either one means the order was delivered.
    if (o.delivered || o.state == ShopOrder::OrderState::Delivered) {
        // Delivered true with state 1 ends as state 2, for example, and LoadOrders then drops the
        // order by its flag.
        o.delivered = true;
        o.state = ShopOrder::OrderState::Delivered;
    }
}

}  // namespace ferrowind
