#include "game/demo/home_demo.h"

#include <memory>

#include "game/demo/demo_steps.h"
#include "game/demo/puncture_demo.h"

namespace ferrowind {

void BuildHomeDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    auto first = std::make_shared<PunctureDemoState>();
    BuildPunctureStart(bot, say, first);

    bot.WaitUntil("tell what happens", [say] {
        if (say) say("I change my mind, pause and go home; the day ends.");
        return true;
    }, 1);
    demo::GoHomeFromPause(bot);
    auto before = std::make_shared<PunctureDemoState>();
    BuildPunctureStart(bot, say, before);
    BuildPunctureRepair(bot, say);
    bot.WaitUntil("tell what happens", [say, before] {
        if (say) say(PunctureDemoSummary(*before, ReadPunctureDemoState()));
        return true;
    }, 1);
}

}  // namespace ferrowind
