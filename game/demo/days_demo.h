#pragma once
// Working days played one after another by the bot: open the garage, serve every customer the day brings
// with the job he asks for, close at the end of the day, go home and come back for the next one, until
// the number of days asked for is done. Ends with one summary line of the numbers over all the days.
#include <functional>
#include <string>

#include "platform/testing/bot.h"

namespace ferrowind {

// A player past the opening with every station bought and the supplies of every job in stock.
void PrepareWorkingDays();

// `days` working days from the main menu; `say` hears the account of each step and the summary last.
void BuildDaysDemo(fw::Bot& bot, std::function<void(const std::string&)> say, int days = 5);

}  // namespace ferrowind
