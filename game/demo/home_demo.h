#pragma once
// A bot script that outlives a scene load: the player of the puncture demo opens the garage, goes home from
// the pause panel (which ends the day and reloads the workshop), starts again from the main menu and repairs
// a customer's puncture on the next day, told step by step with the summary line last.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// Starts from the puncture demo's state (PrepareFinishedOpening).
void BuildHomeDemo(fw::Bot& bot, std::function<void(const std::string&)> say);

}  // namespace ferrowind
