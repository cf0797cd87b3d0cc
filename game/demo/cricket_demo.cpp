#include "game/core/stored_keys.h"
#include "game/demo/cricket_demo.h"

#include "game/demo/demo_steps.h"

#include <cstdlib>

#include "game/core/game_manager.h"
#include "game/core/vocabulary.h"
#include "game/cricket/batting_controller.h"
#include "game/cricket/cricket_game_manager.h"
#include "game/cricket/cricket_ui_manager.h"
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
    GameState result = GameState::Gameplay;
    bool played = false, signUsable = false;
    int lofted = 0, ground = 0, missed = 0, wrongSide = 0;
};

// One script runs at a time; its account lives for the run.
Story& TheStory() {
    static Story story;
    return story;
}

const char* ResultWord(GameState s) {
    return s == GameState::Win ? "won" : s == GameState::Lose ? "lost" : s == GameState::Draw ? "drawn" : "undecided";
}

// The number at the end of a label's text ("Score: 12", "Target: 17"), or 0.
int NumberIn(const fw::Ref<fw::Label>& label) {
    if (!label) return 0;
    const std::string& t = label->text;
    size_t colon = t.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(t.c_str() + colon + 1);
}

// Where the stroke is played, in metres in front of the batsman along the view: the ball reads as further
// from the camera than the batsman by this much. The timing zones lie between the batsman and the bowler.
struct Window {
    float nearest, furthest;
};
constexpr Window kLofted{0.5f, 1.0f};   // right at the bat: a lofted stroke
constexpr Window kGround{1.2f, 1.7f};   // a little sooner: along the ground
constexpr Window kTooSoon{1.9f, 2.6f};  // far too soon: a swing that meets nothing

// The batting eye: watches each delivery come down the pitch in the view and presses once per ball.
class Batter {
public:
    explicit Batter(CricketPlan plan) : plan_(plan) {}

    // One frame of watching; true once the match is decided.
    bool Watch() {
        CricketGameManager* gm = CricketGameManager::instance.Get();
        CricketUIManager* ui = CricketUIManager::instance.Get();
        if (!gm || !ui) return false;
        if (gm->gameState == GameState::Win || gm->gameState == GameState::Lose || gm->gameState == GameState::Draw)
            return true;
        if (target_ == 0) target_ = NumberIn(gm->aiScoreText);
        fw::Object* ball = BallInView();
        fw::Camera* cam = fw::Camera::Main();
        fw::Object* batsman = fw::Engine::Current().FindObject("Batsman");
        if (!ball || !cam || !batsman) {
            lastDepth_ = -1;
            return false;
        }
        if (ball == pressedBall_.Get()) return false;
        fw::Image* cue = ui->swingImage.Get();
        if (!cue || !cue->object().activeInHierarchy() || cue->sprite.empty()) return false;
        bool offSide = cue->sprite == ui->inSwingSprite;
        float depth = cam->WorldToScreenPoint(ball->transform.Position()).z;
        float bat = cam->WorldToScreenPoint(batsman->transform.Position()).z;
        float step = lastDepth_ >= 0 ? depth - lastDepth_ : 0;
        lastDepth_ = depth;
        // The key acts on the next frame, when the ball has come one more step.
        float ahead = depth + step - bat;
        if (step >= 0) return false;  // not coming towards the bat yet
        if (!planned_) {
            choice_ = Choose(NumberIn(ui->scoreText), gm->totalBalls - gm->currentBallNo + 1);
            planned_ = true;
        }
        const Window& w = choice_ == Stroke::Lofted || choice_ == Stroke::WrongSide ? kLofted
                          : choice_ == Stroke::Ground                             ? kGround
                                                                                  : kTooSoon;
        if (ahead < w.nearest || ahead > w.furthest) return false;
        bool pressOff = choice_ == Stroke::WrongSide ? !offSide : offSide;
        fw::Input::TapKey(pressOff ? fw::KeyCode::LeftArrow : fw::KeyCode::RightArrow);
        pressedBall_ = fw::Ref<Object>(ball);
        planned_ = false;
        Story& story = TheStory();
        ++(choice_ == Stroke::Lofted ? story.lofted : choice_ == Stroke::Ground ? story.ground
           : choice_ == Stroke::WrongSide                                       ? story.wrongSide
                                                                                : story.missed);
        return false;
    }

private:
    enum class Stroke { Lofted, Ground, Miss, WrongSide };

    // The bowled ball on its way (a struck ball is no longer bowled).
    static fw::Object* BallInView() {
        auto balls = fw::Engine::Current().FindObjectsWithTag("Ball");
        return balls.empty() ? nullptr : balls.front();
    }

    Stroke Choose(int score, int ballsLeft) const {
        switch (plan_) {
            case CricketPlan::Win: return Stroke::Lofted;
            case CricketPlan::Lose: return Stroke::WrongSide;
            case CricketPlan::Draw: break;
        }
        // Level with the target by the last ball: big strokes while far behind, singles close to it,
        // and nothing more once level.
        int need = target_ - score;
        if (need <= 0) return Stroke::Miss;
        if (need >= 7 + 2 * (ballsLeft <= 2 ? 0 : 1)) return Stroke::Lofted;
        return Stroke::Ground;
    }

    CricketPlan plan_;
    int target_ = 0;
    fw::Ref<Object> pressedBall_;
    float lastDepth_ = -1;
    bool planned_ = false;
    Stroke choice_ = Stroke::Lofted;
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

fw::Bot::Condition BattingEye(CricketPlan plan) {
    Batter batter(plan);
    return [batter]() mutable { return batter.Watch(); };
}

void PrepareCricketInvitation() {
    PrepareFinishedOpening();
    fw::Prefs& prefs = fw::Prefs::Current();
    keys::Set(keys::PlayedCricket, 0);
    prefs.Save();
}

std::string LastCricketResult() {
    const Story& story = TheStory();
    return story.result == GameState::Gameplay ? "none" : ResultWord(story.result);
}

void BuildCricketDemo(fw::Bot& bot, std::function<void(const std::string&)> say, CricketPlan plan, bool withSummary) {
    demo::CloseAdsWhenTheyShow(bot);
    TheStory() = Story{};
    Story* story = &TheStory();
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
    line(plan == CricketPlan::Win    ? "\"Play Cricket\": yes. The ground loads and I tap to play; I mean to win."
         : plan == CricketPlan::Lose ? "\"Play Cricket\": yes. I tap to play and swing on the wrong side every time."
                                     : "\"Play Cricket\": yes. I tap to play and try to tie the lads' target.");
    bot.ClickButton("Tap To Play Button", 60 * 5)
        .WaitUntil("the match is decided", [story, eye = BattingEye(plan)] {
            if (!eye()) return false;
            CricketGameManager* gm = CricketGameManager::instance.Get();
            story->result = gm->gameState;
            story->target = gm->aIScore;
            story->balls = gm->currentBallNo;
            story->total = gm->totalBalls;
            story->score = BattingController::instance ? BattingController::instance->score : 0;
            return true;
        }, 60 * 60 * 5);
    tell([story] {
        return "I played " + std::to_string(story->lofted) + " lofted, " + std::to_string(story->ground) +
               " along the ground, swung early at " + std::to_string(story->missed) + " and on the wrong side at " +
               std::to_string(story->wrongSide) + " of " + std::to_string(story->balls) + " balls: " +
               std::to_string(story->score) + " runs against a target of " + std::to_string(story->target) +
               ". The match is " + ResultWord(story->result) + ".";
    });
    // The match's end may bring a full-screen ad; a player closes it once it can be closed. A lost match
    // shows the fail screen, a won or drawn one the win screen.
    bot.ClickIfShown(fw::ads::FullScreenOverlay::kCloseButton, 60 * 10)
        .ClickIfShown(plan == CricketPlan::Lose ? "Match Fail Panel Quit Button" : "Match Win Panel Quit Button", 60 * 3)
        .ClickIfShown(plan == CricketPlan::Lose ? "Match Win Panel Quit Button" : "Match Fail Panel Quit Button", 60 * 3)
        .WaitUntil("back at the garage", [] { return Hub() != nullptr && !CricketGameManager::instance; }, 60 * 10);
    EnterWorkshop(bot);
    bot.WaitUntil("the sign can be used again", [story] {
        story->dayAfter = DayNumber();
        story->played = GameOpeningHandler::instance && GameOpeningHandler::instance->GetPlayedCricketPref();
        story->signUsable = SignUsable();
        return story->signUsable;
    }, 60 * 5);
    if (!withSummary) return;
    tell([story] {
        return "Back in the garage the sign turns again.\nsummary: cricket " + std::string(ResultWord(story->result)) +
               " score " + std::to_string(story->score) + " target " +
               std::to_string(story->target) + " balls " + std::to_string(story->balls) + "/" +
               std::to_string(story->total) + " day " + std::to_string(story->dayBefore + 1) + "->" +
               std::to_string(story->dayAfter + 1) + " played-cricket " + (story->played ? "1" : "0") + " sign " +
               (story->signUsable ? "usable" : "locked");
    });
}

}  // namespace ferrowind
