/*
 * Switches the match's panels and drives its read-outs. StratGame runs the one-time start routine,
 * which moves the game manager to Gameplay and then shows the batsman, the bowler and the play
 * panel. Timed effects are routines that wait between frames, so they look their references up
 * again after waiting. Update refreshes the ball count and listens for the pause key, while other
 * calls come from outside and act at once.
 */
#include "game/cricket/cricket_ui_manager.h"

#include <algorithm>
#include <string>

#include "game/cricket/batting_controller.h"
#include "game/cricket/cricket_game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_actions.h"

namespace ferrowind {

namespace {
// An empty reference is skipped, so a scene may leave out a panel.
void Show(const fw::Ref<fw::Object>& o, bool on) {
    if (fw::Object* p = o.Get()) p->SetActive(on);
}
}  // namespace

void CricketUIManager::Awake() { instance = fw::Ref<CricketUIManager>(this); }

void CricketUIManager::Update() {
    if (CricketGameManager* gm = CricketGameManager::instance.Get())
        if (fw::Label* l = ballsBalledText.Get())
            l->text = "Balls: " + std::to_string(gm->currentBallNo) + " / " + std::to_string(gm->totalBalls);
    if (fw::InputActions::GetDown(fw::actions::Pause)) TogglePause();
}

void CricketUIManager::StratGame() {
    // started_ is never cleared here, so a second tap cannot start a second routine while the
    // first is still waiting.
    if (started_) return;
    started_ = true;
    fw::Time::SetTimeScale(1);
    StartRoutine(StartMatchRoutine());
}

fw::Routine CricketUIManager::StartMatchRoutine() {
    Show(LoadingPanel, true);
    co_await fw::WaitSeconds(1);
    Show(LoadingPanel, false);
    if (CricketGameManager* gm = CricketGameManager::instance.Get()) gm->gameState = GameState::Gameplay;
    Show(tapToPlayPanel, false);
    Show(LiveMainMenu, false);
    HandlerPlayer(true);
    Show(gamePlayPanel, true);
}

// Despite its name, isHide true shows both players and false hides them.
void CricketUIManager::HandlerPlayer(bool isHide) {
    if (CricketGameManager* gm = CricketGameManager::instance.Get()) {
        Show(gm->batsmanObject, isHide);
        Show(gm->bowlerObject, isHide);
    }
}

void CricketUIManager::ShowMyDeckTeams() {
    Show(gamePlayPanel, false);
    Show(myTeamsDeckPanel, true);
}

void CricketUIManager::CloseTeamPanel() {
    Show(myTeamsDeckPanel, false);
    Show(tapToPlayPanel, true);
    Show(LiveMainMenu, true);
}

void CricketUIManager::ClosePlayerPanel() {
    Show(teamsPlayerPanel, false);
    Show(tapToPlayPanel, true);
    Show(LiveMainMenu, true);
}

void CricketUIManager::ShowRunImage() { StartRoutine(ShowRunImageHelper()); }

fw::Routine CricketUIManager::ShowRunImageHelper() {
    Show(runsImageParent, true);
    co_await fw::WaitSeconds(2.15f);
    Show(runsImageParent, false);
    // The score is refreshed only once the run picture is gone; the AI version below has no such
    // step.
    if (CricketGameManager* gm = CricketGameManager::instance.Get()) gm->ShowScore();
}

void CricketUIManager::AIShowRunImage() { StartRoutine(AIShowRunImageHelper()); }

fw::Routine CricketUIManager::AIShowRunImageHelper() {
    Show(AIRunsImageParent, true);
    co_await fw::WaitSeconds(2.15f);
    Show(AIRunsImageParent, false);
}

// The colour is ignored. Set sliderFillValue before calling, because the routine copies it once as
// its target.
void CricketUIManager::FillTimingSlider(fw::Color) { StartRoutine(FillTimingSliderHelper()); }

fw::Routine CricketUIManager::FillTimingSliderHelper() {
    fw::Slider* s = timingSlider.Get();
    if (!s) co_return;
    float start = s->value(), target = sliderFillValue, elapsed = 0;
    while (elapsed < 0.5f) {
        elapsed += fw::Time::DeltaTime();
        // Moves in a straight line over half a second: from 0 to a target of 0.8, the value is 0.4
        // after 0.25 s. The clamp stops a long last frame from overshooting.
        if (fw::Slider* sl = timingSlider.Get())
            sl->SetValue(start + (target - start) * std::clamp(elapsed / 0.5f, 0.0f, 1.0f));
        co_await fw::WaitFrame{};
    }
    if (fw::Slider* sl = timingSlider.Get()) sl->SetValue(target);
}

void CricketUIManager::ResetSlider() {
    sliderFillValue = 0;
    if (fw::Slider* s = timingSlider.Get()) s->SetValue(0);
    if (fw::Image* h = sliderHandleImage.Get()) h->color = fw::Color::White();
}

void CricketUIManager::ShowTimingText() {
    if (BattingController* bat = BattingController::instance.Get())
        if (fw::Label* l = timingText.Get()) l->text = ShotZonesName(bat->shotZones);
}

void CricketUIManager::ResetTimingText() {
    if (fw::Label* l = timingText.Get()) l->text.clear();
}

void CricketUIManager::TogglePause() {
    fw::Object* p = pausePanel.Get();
    if (!p) return;
    if (!p->activeSelf()) {
        // The panel's active state serves as the paused flag. The scale is saved before it is
        // zeroed, so a match running at 0.5 resumes at 0.5; saving it afterwards would keep 0 and
        // leave time stopped.
        pausedScale_ = fw::Time::TimeScale();
        fw::Time::SetTimeScale(0);
        p->SetActive(true);
    } else {
        p->SetActive(false);
        fw::Time::SetTimeScale(pausedScale_);
    }
}

}  // namespace ferrowind
