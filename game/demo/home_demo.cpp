/*
 * Queues two puncture starts on one bot with a trip home between them, so the second start and the
 * repair run in the reloaded workshop.
 */
#include "game/demo/home_demo.h"

#include "game/demo/demo_steps.h"
#include "game/demo/puncture_demo.h"

namespace ferrowind {

void BuildHomeDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    PunctureDemoState& first = bot.Keep<PunctureDemoState>();
    BuildPunctureStart(bot, say, first);

    bot.WaitUntil("tell what happens", [say] {
        if (say) say("I change my mind, pause and go home; the day ends.");
        return true;
    }, 1);
    demo::GoHomeFromPause(bot);

    // The summary compares against this second start, not the first. The bot keeps the state
    // because the last step uses it by reference after this function returns.
    PunctureDemoState& before = bot.Keep<PunctureDemoState>();
    BuildPunctureStart(bot, say, before);
    BuildPunctureRepair(bot, say);
    bot.WaitUntil("tell what happens", [say, &before] {
        if (say) say(PunctureDemoSummary(before, ReadPunctureDemoState()));
        return true;
    }, 1);
}

}  // namespace ferrowind
