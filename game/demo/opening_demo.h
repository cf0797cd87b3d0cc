#pragma once
// The first play by the bot: from a fresh data folder it answers the consent form, passes the welcome card
// and plays the whole opening through the view ray, keys and interface buttons (buys the garage, fits it
// out, names it, looks at the achievements and the daily challenges, orders patches, takes the delivery,
// unpacks it and opens the garage), then repairs the first customer's puncture to the payment. It starts at
// the opening step the data folder has stored, so a run stopped half-way finishes when started again.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// The name the script gives the garage.
inline constexpr const char* kOpeningDemoName = "First Gear Garage";

// `withSummary` false leaves out the closing summary line, for a longer script that goes on from here.
void BuildOpeningDemo(fw::Bot& bot, std::function<void(const std::string&)> say, bool withSummary = true);

}  // namespace ferrowind
