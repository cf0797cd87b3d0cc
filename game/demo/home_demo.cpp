#include "game/demo/home_demo.h"


#include "game/core/game_manager.h"
#include "game/demo/puncture_demo.h"
#include "platform/ads/full_screen_overlay.h"

namespace ferrowind {

void BuildHomeDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    PunctureDemoState& first = bot.Keep<PunctureDemoState>();
    BuildPunctureStart(bot, say, first);

    bot.WaitUntil("tell what happens", [say] {
        if (say) say("I change my mind, pause and go home; the day ends.");
        return true;
    }, 1);
    bot.ClickButton("Pause Button")
        // Pausing may show an ad first; a player closes it once it can be closed.
        .ClickIfShown(fw::ads::FullScreenOverlay::kCloseButton, 60 * 10)
        .ClickButton("Home Button")
        .ClickButton("Confirm Button")
        // The workshop left shows no main menu; the one loaded after it opens on it.
        .WaitUntil("the workshop is loaded again at its main menu", [] {
            GameManager* hub = GameManager::instance.Get();
            return hub && hub->mainMenuPanel && hub->mainMenuPanel->activeInHierarchy();
        }, 60 * 10);

    PunctureDemoState& before = bot.Keep<PunctureDemoState>();
    BuildPunctureStart(bot, say, before);
    BuildPunctureRepair(bot, say);
    bot.WaitUntil("tell what happens", [say, &before] {
        if (say) say(PunctureDemoSummary(before, ReadPunctureDemoState()));
        return true;
    }, 1);
}

}  // namespace ferrowind
