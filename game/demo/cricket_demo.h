#pragma once
// The bot script "cricket": a player who has finished the opening but never played cricket accepts the
// invitation at the cricket spot, plays the match letting every ball pass, loses, goes back to the garage
// and finds the sign usable again. It plays through the view ray, the keys and the buttons only, tells each
// step and ends with one summary line.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// Stores a finished opening with cricket never played (level 1, the main area bought, no working day
// completed). Only ever into the data folder the run was given.
void PrepareCricketInvitation();

// "summary: cricket lost score 0 target 17 balls 6/6 day 1->2 played-cricket 1 sign usable"
void BuildCricketDemo(fw::Bot& bot, std::function<void(const std::string&)> say);

}  // namespace ferrowind
