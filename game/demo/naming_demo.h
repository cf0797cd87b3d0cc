#pragma once
// The garage named by the bot: a player past the opening walks to the name board above the door, opens the
// naming panel with E, types a name, picks a logo, presses done and steps back to see both on the garage
// front, through the view ray, keys and interface buttons only.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// The name the script types and the logo it picks.
inline constexpr const char* kNamingDemoName = "Rita's Tyres";
inline constexpr int kNamingDemoLogo = 4;

void BuildNamingDemo(fw::Bot& bot, std::function<void(const std::string&)> say);

}  // namespace ferrowind
