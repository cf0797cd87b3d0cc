#pragma once
// The stored keys of the shop, the utilities and the orders, declared once.
#include <string>
#include <string_view>

namespace ferrowind::shop_keys {

// string, JSON {"orders": [...]}: every order placed, completed ones included, oldest first.
inline constexpr const char* kShopOrders = "SHOP_ORDERS";
// string: an unreadable orders value as it was found, kept aside before the list started afresh.
inline constexpr const char* kShopOrdersUnreadable = "SHOP_ORDERS_UNREADABLE";
// int: 1 once the next-delivery panel showed its one-time hint.
inline constexpr const char* kShownTutorialDelivery = "ShownTutorialDelivery";
// int: 1 once the utility was bought; "{name}_Bought" with the utility's name (ToolsDesk1_Bought ...).
inline std::string BoughtKey(std::string_view utilityName) { return std::string(utilityName) + "_Bought"; }

}  // namespace ferrowind::shop_keys
