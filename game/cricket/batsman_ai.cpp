/*
 * Plays the computer's innings by choosing a side at random and letting the ball's timing zone
 * decide the stroke. AIZoneDetection records the zone on the shared BatsmanAI instance, and the
 * perfect zone triggers ShotBall, which asks the bowler to launch a lofted or a ground stroke, or
 * ends the delivery as a miss. BatsmanAIController is a separate path that draws its own zone by
 * chance in ShotTheBall. In both, the bowler's shot point must be aimed at the bowled ball before
 * a stroke is requested.
 */
#include "game/cricket/batsman_ai.h"

#include <string>

#include "game/cricket/ball_controller_ai.h"
#include "game/cricket/batting_controller.h"
#include "game/cricket/cricket_game_manager.h"
#include "game/cricket/cricket_ui_manager.h"
#include "platform/core/time.h"

namespace ferrowind {

namespace {
void SetAIRunText(int runs) {
    if (CricketUIManager* ui = CricketUIManager::instance.Get())
        if (fw::Label* l = ui->AIPerBallRunText.Get()) l->text = std::to_string(runs);
}
// Points the second bowler's shot point of the chosen side at its bowled ball.
void AimShotPoint(BallControllerAI* bowler, bool offSide) {
    if (!bowler) return;
    // The shot point becomes a reference to the moving ball, not a copy of its position. The
    // stroke routines read it after their short delay, so contact happens where the ball is by
    // then; if it has gone, nothing is struck.
    fw::Ref<fw::Object> ball = bowler->instantiateBall;
    (offSide ? bowler->offSideShotPoint : bowler->legSideShotPoint) = ball;
}
}  // namespace

void BatsmanAI::Awake() { instance = fw::Ref<BatsmanAI>(this); }

void BatsmanAI::ShotBall() {
    // Allows one stroke until the flag is cleared, however many times the trigger fires.
    if (isAlreadyShot) return;
    isAlreadyShot = true;
    BallControllerAI* bowler = ballController.Get();
    bool legSide = fw::Random::Range(0, 2) != 0;
    hitType = legSide ? HitType::LegSide : HitType::OffSide;
    direction = legSide ? ShotDirection::LegSideDirection : ShotDirection::OffSideDirection;
    AimShotPoint(bowler, !legSide);
    // The leg side has four stroke animations and the off side three, so the name runs from "Leg
    // Side 0" to "Leg Side 3" but only to "Off Side 2".
    int r = fw::Random::Range(0, legSide ? 4 : 3);
    if (fw::Animator* a = batsmanController.Get()) a->Play((legSide ? "Leg Side " : "Off Side ") + std::to_string(r));
    EnableBatTrails();
    switch (shotZones) {
        case ShotZones::Perfect: {
            isShot = true;
            bool six = fw::Random::Range(0, 2) != 0;
            // Set before the stroke is requested, because the bowler's delayed routine reads
            // isFour to choose between a low and a high launch.
            isFour = !six;
            (six ? sixRuns : fourRuns) = true;
            shotPower = six ? fw::Random::Range(45.0f, 50.0f) : fw::Random::Range(38.0f, 41.0f);
            if (bowler) bowler->SpawnPerfectLoftedShot(shotPower, hitType);
            break;
        }
        case ShotZones::Early:
            isShot = true;
            shotPower = EarlyStrokePower();
            if (bowler) bowler->SpawnAndHitBall(shotPower, hitType);
            break;
        case ShotZones::TooEarly:
        // A miss launches no ball, so the bowler's routines won't carry the match on and this
        // branch schedules the next step itself: the walk back and FaderImage after 3 seconds, or
        // the result check after 2.
        case ShotZones::Late: {
            shotPower = 0;
            runs = 0;
            UpdateRunText();
            CricketGameManager* gm = CricketGameManager::instance.Get();
            if (gm && (gm->currentBallNo < gm->totalBalls || gm->AiCurrentBallNo < gm->AiTotalBalls)) {
                if (bowler)
                    if (fw::Animator* a = bowler->bowlerAnimator.Get()) a->Play("Walking Turn 180");
                Invoke(&BatsmanAI::FadeImageHelper, 3);
            } else {
                Invoke(&BatsmanAI::MatchResultCheckHelper, 2);
            }
            break;
        }
    }
}

// Adds to the total on each call, so it should run once per delivery. With score 10 and runs 4 the
// score becomes 14 and the label shows 4.
void BatsmanAI::UpdateRunText() {
    score += runs;
    SetAIRunText(runs);
}

void BatsmanAI::FadeImageHelper() {
    if (BallControllerAI* b = ballController.Get()) b->FaderImage();
}

void BatsmanAI::MatchResultCheckHelper() {
    if (CricketGameManager* gm = CricketGameManager::instance.Get()) gm->MatchResultCheck();
    // The bowler's animation fires the release event, so disabling its animator keeps another ball
    // from being bowled.
    if (BallControllerAI* b = ballController.Get())
        if (fw::Animator* a = b->bowlerAnimator.Get()) a->SetEnabled(false);
}

void BatsmanAI::EnableBatTrails() { SetBatTrails(batTrailObjects, true); }
void BatsmanAI::DisableBatTrails() { SetBatTrails(batTrailObjects, false); }

void BatsmanAIController::Awake() { instance = fw::Ref<BatsmanAIController>(this); }

void BatsmanAIController::ShotTheBall() {
    BallControllerAI* bowler = ballController.Get();
    bool offSide = fw::Random::Range(0, 2) == 0;
    hitType = offSide ? HitType::OffSide : HitType::LegSide;
    direction = offSide ? ShotDirection::OffSideDirection : ShotDirection::LegSideDirection;
    AimShotPoint(bowler, offSide);
    // Draws 0 to 5: 0 to 2 is perfect (3 in 6), 3 and 4 are early (2 in 6), and 5 is a miss, too
    // early or late with equal chance.
    int b = fw::Random::Range(0, 6);
    if (b <= 2) {
        shotZones = ShotZones::Perfect;
        return;
    }
    if (b <= 4) {
        shotZones = ShotZones::Early;
        shotPower = EarlyStrokePower();
        // Runs follow the power of the stroke: 30 or more gives 3, 24 up to just under 30 gives 2,
        // and anything weaker gives 1.
        perBallRuns = shotPower >= 30 ? 3 : shotPower >= 24 ? 2 : 1;
        if (bowler) bowler->SpawnAndHitBall(shotPower, hitType);
        return;
    }
    shotZones = fw::Random::Range(0, 2) != 0 ? ShotZones::TooEarly : ShotZones::Late;
    perBallRuns = 0;
    UpdateRunText();
}

void BatsmanAIController::UpdateRunText() {
    if (CricketUIManager* ui = CricketUIManager::instance.Get())
        if (fw::Label* l = ui->AIPerBallRunText.Get()) l->text = std::to_string(perBallRuns);
}

// The zone is stored before ShotBall is called because ShotBall switches on it. The other zones
// are only recorded, and an unknown tag leaves the last zone as it was.
void AIZoneDetection::OnTriggerEnter(fw::Collider& other) {
    BatsmanAI* ai = BatsmanAI::instance.Get();
    if (!ai) return;
    const std::string& tag = other.tag();
    if (tag == "Too Early Zone") ai->shotZones = ShotZones::TooEarly;
    else if (tag == "Early Zone") ai->shotZones = ShotZones::Early;
    else if (tag == "Late Zone") ai->shotZones = ShotZones::Late;
    else if (tag == "Perfect Zone") {
        ai->shotZones = ShotZones::Perfect;
        ai->ShotBall();
    }
}

}  // namespace ferrowind
