#include "game/core/stored_keys.h"
#include "game/demo/cricket_demo.h"

#include <memory>

#include "game/core/game_manager.h"
#include "game/core/vocabulary.h"
#include "game/cricket/batting_controller.h"
#include "game/cricket/cricket_game_manager.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/demo/puncture_demo.h"
#include "game/scenes/workshop_scene.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::Object;

namespace {

constexpr float kNear = 2.0f;

GameManager* Hub() { return GameManager::instance.Get(); }
bool Shown(const fw::Ref<Object>& o) { return o && o->activeInHierarchy(); }
int DayNumber() { return keys::Get(keys::DayNumber); }

struct Story {
    int dayBefore = 0, dayAfter = 0, score = 0, target = 0, balls = 0, total = 0;
    bool lost = false, played = false, signUsable = false;
};

bool SignUsable() {
    Object* sign = fw::Engine::Current().FindObject("Close Sign");
    auto* data = sign ? sign->GetComponent<InteractableData>() : nullptr;
    return data && data->canBeInteractedWith;
}

// From the main menu into the workshop.
void EnterWorkshop(fw::Bot& bot) {
    bot.ClickIfShown(fw::ads::ConsentFormOverlay::kAcceptButton, 240)
        .ClickIfShown("Welcome Button", 60)
        .WaitUntil("the main menu shows", [] { return Hub() && Shown(Hub()->mainMenuPanel); }, 60 * 10)
        .ClickButton("Play Button")
        .WaitUntil("the workshop is entered", [] { return Hub() && Shown(Hub()->gameplayPanel); }, 60 * 10);
}

}  // namespace

void PrepareCricketInvitation() {
    PrepareFinishedOpening();
    fw::Prefs& prefs = fw::Prefs::Current();
    keys::Set(keys::PlayedCricket, 0);
    prefs.Save();
}

void BuildCricketDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    auto story = std::make_shared<Story>();
    auto tell = [&bot, say](std::function<std::string()> text) {
        bot.WaitUntil("tell what happens", [say, text] {
            if (say) say(text());
            return true;
        }, 1);
    };
    auto line = [tell](const std::string& text) { tell([text] { return text; }); };
    bot.viewHit = [](const fw::Ray& ray) -> Object* {
        InteractionHandler* hands = nullptr;
        if (GameManager* hub = Hub())
            if (Object* p = hub->playerObject.Get()) hands = p->GetComponent<InteractionHandler>();
        auto hit = InteractionHandler::ViewRay(ray.origin, ray.direction, hands ? hands->raycastDistance : 4.5f,
                                               1 << kInteractableLayer, hands ? &hands->object() : nullptr);
        return hit ? hit->object : nullptr;
    };

    line("I start the game; the opening is done but I have never played the lads at cricket.");
    EnterWorkshop(bot);
    bot.WaitUntil("the sign is locked until the match", [story] {
        story->dayBefore = DayNumber();
        return !SignUsable();
    }, 60 * 5);
    line("The sign will not turn; I walk over to the cricket spot behind the wash bay.");
    // The lads' invitation card comes first; a player closes it before walking off.
    bot.ClickIfShown("Close Button", 60 * 2)
        .WalkTo("the cricket spot", [] { return fw::Engine::Current().FindObject("Cricket Spot"); }, kNear, 60 * 60)
        .AimAt("Cricket Spot")
        .TapKey(fw::KeyCode::E)
        .ClickButton("Confirm Button")
        .WaitUntil("the cricket ground loads", [] { return CricketGameManager::instance.Get() != nullptr; }, 60 * 10);
    line("\"Play Cricket\": yes. The ground loads and I tap to play.");
    bot.ClickButton("Tap To Play Button", 60 * 5)
        .WaitUntil("the match is decided", [story] {
            CricketGameManager* gm = CricketGameManager::instance.Get();
            if (!gm || (gm->gameState != GameState::Lose && gm->gameState != GameState::Win &&
                        gm->gameState != GameState::Draw))
                return false;
            story->lost = gm->gameState == GameState::Lose;
            story->target = gm->aIScore;
            story->balls = gm->currentBallNo;
            story->total = gm->totalBalls;
            story->score = BattingController::instance ? BattingController::instance->score : 0;
            return true;
        }, 60 * 60 * 3);
    tell([story] {
        return "I let every ball go by: " + std::to_string(story->balls) + " balls, " + std::to_string(story->score) +
               " runs against a target of " + std::to_string(story->target) + (story->lost ? ". I lose." : ".");
    });
    // The match's end may bring a full-screen ad; a player closes it once it can be closed.
    bot.ClickIfShown(fw::ads::FullScreenOverlay::kCloseButton, 60 * 10)
        .ClickButton("Match Fail Panel Quit Button", 60 * 5)
        .WaitUntil("back at the garage", [] { return Hub() != nullptr && !CricketGameManager::instance; }, 60 * 10);
    EnterWorkshop(bot);
    bot.WaitUntil("the sign can be used again", [story] {
        story->dayAfter = DayNumber();
        story->played = GameOpeningHandler::instance && GameOpeningHandler::instance->GetPlayedCricketPref();
        story->signUsable = SignUsable();
        return story->signUsable;
    }, 60 * 5);
    tell([story] {
        return "Back in the garage the sign turns again.\nsummary: cricket " +
               std::string(story->lost ? "lost" : "not lost") + " score " + std::to_string(story->score) + " target " +
               std::to_string(story->target) + " balls " + std::to_string(story->balls) + "/" +
               std::to_string(story->total) + " day " + std::to_string(story->dayBefore + 1) + "->" +
               std::to_string(story->dayAfter + 1) + " played-cricket " + (story->played ? "1" : "0") + " sign " +
               (story->signUsable ? "usable" : "locked");
    });
}

}  // namespace ferrowind
