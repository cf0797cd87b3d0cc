#pragma once
// A bot script of the desktop settings: at the main menu the player opens the settings, turns inverted look
// on, moves Use from E to F in the key bindings, and goes to work; at the sign E now does nothing and F turns
// it; Escape pauses (the day's clock stands still) and Escape resumes; the summary line says what was seen.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// Starts from the puncture demo's state (PrepareFinishedOpening).
void BuildSettingsDemo(fw::Bot& bot, std::function<void(const std::string&)> say);

}  // namespace ferrowind
