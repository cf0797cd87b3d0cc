#include "game/cricket/batting_controller.h"

#include <string>

#include "game/cricket/ball_controller_ai.h"
#include "game/cricket/cricket_game_manager.h"
#include "game/cricket/cricket_sound_manager.h"
#include "game/cricket/cricket_ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/render/particle_effect.h"

namespace ferrowind {

using fw::Log;

namespace {
CricketGameManager* Match() { return CricketGameManager::instance.Get(); }
void SetRunText(const std::string& text) {
    if (CricketUIManager* ui = CricketUIManager::instance.Get())
        if (fw::Label* l = ui->perBallRunText.Get()) l->text = text;
}
bool MoreBalls() {
    CricketGameManager* gm = Match();
    return gm && (gm->currentBallNo < gm->totalBalls || gm->AiCurrentBallNo < gm->AiTotalBalls);
}
}  // namespace

void BattingController::Awake() { instance = fw::Ref<BattingController>(this); }

void BattingController::Start() {
    CricketUIManager* ui = CricketUIManager::instance.Get();
    if (!ui) return;
    fw::Ref<BattingController> self(this);
    if (fw::Button* b = ui->offSideShotButton.Get())
        b->onClick.AddListener([self] { if (BattingController* c = self.Get()) c->ShotTheBall(true); });
    if (fw::Button* b = ui->legSideShotButton.Get())
        b->onClick.AddListener([self] { if (BattingController* c = self.Get()) c->ShotTheBall(false); });
}

void BattingController::ShotTheBall(bool type) {
    if (CricketUIManager* ui = CricketUIManager::instance.Get()) {
        if (fw::Button* b = ui->offSideShotButton.Get()) b->interactable = false;
        if (fw::Button* b = ui->legSideShotButton.Get()) b->interactable = false;
    }
    isButtonPressed = true;
    hitType = type ? HitType::OffSide : HitType::LegSide;
    direction = type ? ShotDirection::OffSideDirection : ShotDirection::LegSideDirection;
    BallControllerAI* bowler = ballController.Get();
    fw::Object* ball = bowler ? bowler->instantiateBall.Get() : nullptr;
    if (bowler && ball) (type ? bowler->offSideShotPoint : bowler->legSideShotPoint) = fw::Ref<fw::Object>(ball);
    EnableBatTrails();
    // A press after the ball is gone (a dot ball or a dismissal) only records itself.
    if (!ball) return;
    if (isAlreadyShot) {
        isShot = false;
        return;
    }
    isAlreadyShot = true;
    bool rightSide = bowler && direction == bowler->shotDirection;
    auto play = [&](const std::string& state) {
        if (fw::Animator* a = batsmanController.Get()) a->Play(state);
    };
    const char* side = type ? "Off Side " : "Leg Side ";
    if (!rightSide) {
        play(side + std::to_string(fw::Random::Range(0, type ? 3 : 4)));
        Log::Info("<color=red>Wrong Direction</color>");
        isWrongDirction = true;
        if (!bowler->TakeOutcome()) return;
        SetRunText("Wrong Direction");
        if (CricketUIManager* ui = CricketUIManager::instance.Get()) ui->ShowRunImage();
        Continuation();
        return;
    }
    switch (shotZones) {
        case ShotZones::TooEarly:
        case ShotZones::Late: {
            play(side + std::to_string(fw::Random::Range(0, type ? 3 : 4)));
            if (!bowler->TakeOutcome()) return;
            shotPower = 0;
            runs = 0;
            UpdateRunText();
            if (CricketUIManager* ui = CricketUIManager::instance.Get()) {
                ui->sliderFillValue = shotZones == ShotZones::TooEarly ? fw::Random::Range(0.76f, 1.0f)
                                                                        : fw::Random::Range(0.1f, 0.3f);
                ui->FillTimingSlider(fw::Color::White());
                ui->ShowTimingText();
            }
            Continuation();
            return;
        }
        default:
            // Early and perfect strokes strike the ball; until the struck ball flies they play the stroke
            // and the delivery ends like one left alone.
            play(side + std::to_string(shotZones == ShotZones::Early ? 2 : fw::Random::Range(0, 2)));
            isAlreadyShot = true;
            isButtonPressed = false;
            isShot = false;
            return;
    }
}

void BattingController::Continuation() {
    BallControllerAI* bowler = ballController.Get();
    fw::Animator* bowlerAnim = bowler ? bowler->bowlerAnimator.Get() : nullptr;
    CricketGameManager* gm = Match();
    if (gm && gm->currentBallNo < gm->totalBalls) {
        if (bowlerAnim) bowlerAnim->Play("Walking Turn 180");
        Invoke(&BattingController::FadeImageHelper, 3);
    } else if (gm && gm->AiCurrentBallNo < gm->AiTotalBalls) {
        if (fw::Animator* a = batsmanController.Get()) a->SetEnabled(false);
        if (bowlerAnim) bowlerAnim->SetEnabled(false);
        Invoke(&BattingController::FadeImageHelper, 3);
    } else {
        Invoke(&BattingController::MatchResultHelper, 2);
    }
    isShot = false;
}

void BattingController::FadeImageHelper() {
    if (BallControllerAI* b = ballController.Get()) b->FaderImage();
}

void BattingController::MatchResultHelper() {
    if (CricketGameManager* gm = Match()) gm->MatchResultCheck();
    if (BallControllerAI* b = ballController.Get())
        if (fw::Animator* a = b->bowlerAnimator.Get()) a->SetEnabled(false);
}

void BattingController::DotBallCheck() {
    BallControllerAI* bowler = ballController.Get();
    if (!bowler || !bowler->instantiateBall || isShot || isButtonPressed || isWrongDirction) return;
    if (!bowler->TakeOutcome()) return;
    runs = 0;
    UpdateRunText();
    bowler->DisableCircle();
    fw::Destroy(bowler->instantiateBall.Get());
    SetRunText("Dot");
    if (CricketUIManager* ui = CricketUIManager::instance.Get()) ui->ShowRunImage();
    if (MoreBalls()) {
        if (fw::Animator* a = batsmanController.Get()) a->SetBool("isLeave", true);
        if (fw::Animator* a = bowler->bowlerAnimator.Get()) a->Play("Walking Turn 180");
        Invoke(&BattingController::FadeImageHelper, 3);
    } else {
        if (CricketGameManager* gm = Match()) gm->MatchResultCheck();
        if (fw::Animator* a = bowler->bowlerAnimator.Get()) a->SetEnabled(false);
    }
}

void BattingController::UpdateRunText() {
    score += runs;
    SetRunText(std::to_string(runs));
}

void BattingController::EnableBatTrails() {
    for (auto& r : batTrailObjects)
        if (fw::Object* o = r.Get())
            if (auto* p = o->GetComponent<fw::ParticleEffect>()) p->Play();
}

void BattingController::DisableBatTrails() {
    for (auto& r : batTrailObjects)
        if (fw::Object* o = r.Get())
            if (auto* p = o->GetComponent<fw::ParticleEffect>()) p->playing = false;
}

void ZoneDetection::OnTriggerEnter(fw::Collider& other) {
    BattingController* bat = BattingController::instance.Get();
    if (!bat) return;
    const std::string& tag = other.tag();
    if (tag == "Too Early Zone") bat->shotZones = ShotZones::TooEarly;
    else if (tag == "Early Zone") bat->shotZones = ShotZones::Early;
    else if (tag == "Perfect Zone") bat->shotZones = ShotZones::Perfect;
    else if (tag == "Late Zone") bat->shotZones = ShotZones::Late;
}

void OutBehaviour::OnCollisionEnter(const fw::Collision& collision) {
    if (!collision.object || collision.object->tag != "Ball") return;
    BattingController* bat = BattingController::instance.Get();
    BallControllerAI* bowler = bat ? bat->ballController.Get() : nullptr;
    // One outcome per delivery: a ball that already ended its delivery (a press on the wrong side) knocks
    // the stumps without a second reset.
    if (!bowler || !bowler->TakeOutcome()) return;
    if (CricketSoundManager* s = CricketSoundManager::instance.Get()) s->PlayBowledSound();
    CricketGameManager* gm = Match();
    if (gm) {
        for (auto& bail : gm->wicketBails)
            if (fw::Object* o = bail.Get()) o->SetActive(false);
        if (fw::Animator* a = gm->wicketAnimator.Get()) a->Play("Bowled");
        if (fw::Animator* a = gm->umpireController.Get()) a->Play("Out");
    }
    if (fw::Animator* a = bat->batsmanController.Get()) {
        a->SetBool("isLeave", true);
        a->Play("Out");
    }
    if (fw::Animator* a = bowler->bowlerAnimator.Get()) a->Play("Victory");
    RunsDeduction();
    if (fw::Animator* a = bowler->bowlerAnimator.Get()) a->Play("Walking Turn 180");
    Invoke(&OutBehaviour::FaderHelper, 3.5f);
}

void OutBehaviour::RunsDeduction() {
    BattingController* bat = BattingController::instance.Get();
    if (!bat) return;
    bat->shotPower = 0;
    bat->runs = -2;
    bat->score -= 2;
    if (BallControllerAI* b = bat->ballController.Get())
        if (fw::Object* ball = b->instantiateBall.Get()) fw::Destroy(ball);
    SetRunText("Out");
    if (CricketUIManager* ui = CricketUIManager::instance.Get()) ui->ShowRunImage();
}

void OutBehaviour::FaderHelper() {
    BattingController* bat = BattingController::instance.Get();
    if (BallControllerAI* b = bat ? bat->ballController.Get() : nullptr) b->FaderImage();
    if (CricketGameManager* gm = Match()) {
        for (auto& bail : gm->wicketBails)
            if (fw::Object* o = bail.Get()) o->SetActive(true);
        if (fw::Animator* a = gm->wicketAnimator.Get()) a->Play("Idle");
    }
}

}  // namespace ferrowind
