#pragma once
// The oil change played by the bot: a player past the opening at the level that brings oil customers opens
// the garage, meets the customer, takes a siphoning kit, drains the old oil and pours in the new with the
// hold-to-act buttons, and is paid, through the view ray, keys and interface buttons only.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// Stores a finished opening at `level` (2: oil customers come on bikes; 3: on cars and bikes) with a stock of
// siphoning kits.
void PrepareOilChange(int level = 2, int kits = 3);

// The whole job as a script, ending with one summary line.
// From the end of the customer's first talk to the payment: the kit, the siphoning, the new oil and the
// closing talk. The number of kits on the desk when one was taken is kept by the bot.
int& BuildOilChange(fw::Bot& bot, const std::function<void(const std::string&)>& say);
void BuildOilDemo(fw::Bot& bot, std::function<void(const std::string&)> say);

}  // namespace ferrowind
