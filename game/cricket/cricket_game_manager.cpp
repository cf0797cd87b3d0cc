/*
 * Sets the target, tracks which bowler is active and carries the match from the result check to an
 * end screen. Start freezes time until play begins and draws the target. After the last ball
 * MatchResultCheck compares the batsman's score with it once and schedules a win, loss or draw,
 * which all finish in EndScreen. ReMatch and QuitMatch then load another scene.
 */
#include "game/cricket/cricket_game_manager.h"

#include <string>

#include "game/cricket/ball_controller_ai.h"
#include "game/cricket/batting_controller.h"
#include "game/cricket/cricket_sound_manager.h"
#include "game/cricket/cricket_ui_manager.h"
#include "game/services/ads_code_dravik.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace ferrowind {

namespace {
void Show(const fw::Ref<fw::Object>& o, bool on) {
    if (fw::Object* p = o.Get()) p->SetActive(on);
}
}  // namespace

void CricketGameManager::Awake() { instance = fw::Ref<CricketGameManager>(this); }

void CricketGameManager::Start() {
    gameState = GameState::Home;
    // Nothing moves until the player taps to play (a tap in the very first frame has already set it going).
    CricketUIManager* ui = CricketUIManager::instance.Get();
    if (!(ui && ui->Started())) fw::Time::SetTimeScale(0);
    if (Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get()) ads->ShowRewardedAd();
    // The upper bound is left out, so the target is between 10 and 24.
    aIScore = fw::Random::Range(10, 25);
    if (fw::Label* l = aiScoreText.Get()) l->text = "Target: " + std::to_string(aIScore);
}

// Updates both references together, so the end-screen animation and the batsman's strokes refer to
// the same bowler.
void CricketGameManager::SetActiveBowler(BallControllerAI* controller) {
    activeBallController = fw::Ref<BallControllerAI>(controller);
    if (BattingController* bat = BattingController::instance.Get())
        bat->ballController = fw::Ref<BallControllerAI>(controller);
}

void CricketGameManager::ShowScore() {
    CricketUIManager* ui = CricketUIManager::instance.Get();
    BattingController* bat = BattingController::instance.Get();
    if (ui && bat)
        if (fw::Label* l = ui->scoreText.Get()) l->text = "Score: " + std::to_string(bat->score);
}

// Several paths can report the end of the last delivery, and the flag keeps them from scheduling
// two end screens. Against a target of 15, a score of 16 wins, 15 draws and 14 loses. A missing
// batsman counts as a score of 0.
void CricketGameManager::MatchResultCheck() {
    if (resultChecked_) return;
    resultChecked_ = true;
    if (CricketUIManager* ui = CricketUIManager::instance.Get()) Show(ui->LoadingPanel, true);
    int score = BattingController::instance ? BattingController::instance->score : 0;
    if (score > aIScore)
        Invoke(&CricketGameManager::MatchWin, 3);
    else if (score < aIScore)
        Invoke(&CricketGameManager::MatchLose, 3);
    else
        // A tie ends as a draw instead of leaving the match without an end.
        Invoke(&CricketGameManager::MatchDraw, 3);
}

// A null state name leaves that side's animator alone, as a draw does for both. The animations and
// game state are set before the UI check, so they apply even without a UI manager.
void CricketGameManager::EndScreen(GameState state, const char* bowlerState, const char* batsmanState) {
    if (bowlerState)
        if (BallControllerAI* bowler = activeBallController.Get())
            if (fw::Animator* a = bowler->bowlerAnimator.Get()) a->Play(bowlerState);
    if (batsmanState)
        if (BattingController* bat = BattingController::instance.Get())
            if (fw::Animator* a = bat->batsmanController.Get()) a->Play(batsmanState);
    gameState = state;
    CricketUIManager* ui = CricketUIManager::instance.Get();
    if (!ui) return;
    Show(ui->gamePlayPanel, false);
    Show(ui->AIGamePlayPanel, false);
    // A draw shares the win panel but gets LiveMainMenu in place of LiveWin or LiveFailed.
    Show(state == GameState::Lose ? ui->matchFailPanel : ui->matchWinPanel, true);
    Show(state == GameState::Win ? ui->LiveWin : state == GameState::Lose ? ui->LiveFailed : ui->LiveMainMenu, true);
    ui->HandlerPlayer(false);
}

void CricketGameManager::MatchWin() {
    if (CricketSoundManager* s = CricketSoundManager::instance.Get()) s->MatchWinSound();
    EndScreen(GameState::Win, "Defeat", "Victory");
}

void CricketGameManager::MatchLose() {
    if (CricketSoundManager* s = CricketSoundManager::instance.Get()) s->MatchLoseSound();
    EndScreen(GameState::Lose, "Victory", "Defeat");
}

void CricketGameManager::MatchDraw() {
    // A draw has no sound of its own and uses the losing one.
    if (CricketSoundManager* s = CricketSoundManager::instance.Get()) s->MatchLoseSound();
    EndScreen(GameState::Draw, nullptr, nullptr);
}

void CricketGameManager::ReMatch() {
    // The time scale is global, not part of the scene, so a frozen 0 would otherwise carry over
    // into the one being loaded.
    fw::Time::SetTimeScale(1);
    engine().LoadScene(kCricketBuildIndex);
}

void CricketGameManager::QuitMatch() {
    fw::Time::SetTimeScale(1);
    engine().LoadScene(kGarageBuildIndex);
}

}  // namespace ferrowind
