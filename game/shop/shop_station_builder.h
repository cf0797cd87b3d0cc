#pragma once
// Puts the shop into the workshop: the five utilities with their for-sale models and price tags, the shop
// panel's rows, the next-delivery panel, and the order manager's delivery list and entry template.
namespace ferrowind {

class GameManager;
struct WorkshopData;
class ShopOrderManager;

// The name the shop's row is registered under as a template.
inline constexpr const char* kShopRowTemplate = "Shop Row";

// Reads the workshop's "utilities" and assets/shop/shop.json. Needs the props, the interactables, the hub's
// interface and the delivery entry template built first. `orders` is this scene's order manager, whose list
// and template go to the surviving one when it is a copy.
void BuildShopStations(GameManager& hub, const WorkshopData& workshop, ShopOrderManager& orders);

}  // namespace ferrowind
