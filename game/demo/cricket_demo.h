#pragma once
// The bot script "cricket": a player who has finished the opening but never played cricket accepts the
// invitation at the cricket spot, bats through the match, goes back to the garage and finds the sign usable
// again. It bats as a player does: it reads the side from the swing cue, watches the ball come down the
// pitch in the view and presses the arrow key of that side when the ball is where the stroke it wants is
// played (a lofted stroke to win; the wrong side to lose; ground strokes and misses to tie the target). It
// plays through the view ray, the keys and the buttons only, tells each step and ends with one summary line.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// Stores a finished opening with cricket never played (level 1, the main area bought, no working day
// completed). Only ever into the data folder the run was given.
void PrepareCricketInvitation();

enum class CricketPlan { Win, Lose, Draw };

// The batting eye for a bot step: each frame it watches the ball in the view and presses the arrow key of
// the cue's side when the ball is where the plan's stroke is played; it holds once the match is decided.
fw::Bot::Condition BattingEye(CricketPlan plan);

// "summary: cricket won score 28 target 17 balls 6/6 day 1->2 played-cricket 1 sign usable"
// From the main menu to the match and back to the garage, whose sign works again; `withSummary` false
// leaves out the closing summary line, for a longer script that goes on from here.
void BuildCricketDemo(fw::Bot& bot, std::function<void(const std::string&)> say,
                      CricketPlan plan = CricketPlan::Win, bool withSummary = true);
// "won", "lost" or "drawn": the last match the script played ("none" before one).
std::string LastCricketResult();

}  // namespace ferrowind
