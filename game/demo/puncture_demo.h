#pragma once
// The headless demo of the play command and the end-to-end test: a player who has finished the opening
// (and played cricket once) starts the game, opens the garage and repairs a customer's puncture, using only
// the view ray, keys and interface buttons. Each step is told as a player would describe it; the run ends
// with one summary line of the numbers before and after.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

struct PunctureDemoState {
    int coins = 0, experience = 0, level = 0, missions = 0, day = 0;
};

// Stores the settings and the save file of a player past the opening: the opening and cricket played, the
// main area bought, level 1, a stock of patches. Only ever into the data folder the run was given.
void PrepareFinishedOpening(int patches = 5);

// The numbers the summary compares.
PunctureDemoState ReadPunctureDemoState();

// "summary: coins 3500->3620 experience 0->40 level 1->1 missions 1 day 1"
std::string PunctureDemoSummary(const PunctureDemoState& before, const PunctureDemoState& after);

// From the main menu to the open garage; `before` (kept by the bot, see Bot::Keep) receives the numbers
// read at the main menu, and `inWorkshop` adds the steps played in the workshop before the sign is turned.
void BuildPunctureStart(fw::Bot& bot, const std::function<void(const std::string&)>& say, PunctureDemoState& before,
                        const std::function<void(fw::Bot&)>& inWorkshop = {});
// One customer's puncture, from his arrival to the payment.
void BuildPunctureRepair(fw::Bot& bot, const std::function<void(const std::string&)>& say);
// The same from the end of the customer's first talk: the wheel off, patched in the basin, back on, and paid.
void BuildPunctureJob(fw::Bot& bot, const std::function<void(const std::string&)>& say);

// The whole job as a script; `say` hears the player's account of each step, and the summary line last.
void BuildPunctureDemo(fw::Bot& bot, std::function<void(const std::string&)> say);

}  // namespace ferrowind
