#pragma once
// The vehicle wash played by the bot: a player past the opening at the level that brings wash customers
// buys the wash bay if it is still shut, opens the garage, meets the customer, soaps every dirt spot with
// the foam sprayer, rinses every one with the water nozzle and is paid, through the view ray, keys and
// interface buttons only.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// Stores a finished opening at `level` (4: wash customers come in cars; 5: cars and bikes) with 3500 coins,
// the wash bay shut, and soap and water in stock.
void PrepareWash(int level = 4, int soap = 30, int water = 30);

// The whole job as a script, ending with one summary line.
// The soap and water in stock when the wash began.
struct WashStock {
    int soap = 0, water = 0;
};
// From the end of the customer's first talk to the payment: foam and rinse every spot, the closing talk.
WashStock& BuildWash(fw::Bot& bot, const std::function<void(const std::string&)>& say);
void BuildWashDemo(fw::Bot& bot, std::function<void(const std::string&)> say);

}  // namespace ferrowind
