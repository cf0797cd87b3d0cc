#pragma once
// The shop's bot script: a player past the opening whose patches have run out opens the shop, orders
// patches and waits for the rider or skips the delivery for energy, through the view, the keys and the interface only. Each step is
// told as a player would describe it; the run ends with one summary line.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// The stored state the script starts from: the opening finished (every utility owned), no patches in stock,
// 3500 coins and 100 energy. Only ever into the data folder the run was given.
void PrepareShopDemo();

// Whether the player skips the delivery's wait for energy or waits by the delivery spot for the rider.
enum class ShopPlan { SkipForEnergy, WaitForTheRider };

// "summary: coins 3500->3350 energy 100->64 orders 1 delivered 1 patches 10/10" (skipped), energy 100->100
// when the rider was waited for.
void BuildShopDemo(fw::Bot& bot, std::function<void(const std::string&)> say,
                   ShopPlan plan = ShopPlan::SkipForEnergy);

// The same player with patches ordered earlier and due: enters the workshop, watches the rider bring them,
// carries the parcel to the patch shelf and unpacks it. "summary: orders 1 delivered 1 patches 10/10"
void PrepareDeliveryDemo();
void BuildDeliveryDemo(fw::Bot& bot, std::function<void(const std::string&)> say);

}  // namespace ferrowind
