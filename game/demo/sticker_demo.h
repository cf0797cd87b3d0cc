#pragma once
// Sticker removal played by the bot: a player past the opening at the level that brings sticker customers,
// with the sticker desk's scraper and polish, opens the garage, meets the customer, takes the scraper, drags
// it over the sticker with the mouse in the close-up, switches to the polish and rubs the trace away, and
// is paid, through the view ray, keys, mouse drags and interface buttons only.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// Stores a finished opening at `level` (6: sticker customers come) with the sticker desk bought.
void PrepareStickerRemoval(int level = 6);

// The whole job as a script, ending with one summary line.
// From the end of the customer's first talk to the payment: the scraper, the polish, the closing talk.
// The opacity left after scraping is kept by the bot.
std::string& BuildStickerRemoval(fw::Bot& bot, const std::function<void(const std::string&)>& say);
void BuildStickerDemo(fw::Bot& bot, std::function<void(const std::string&)> say);

}  // namespace ferrowind
