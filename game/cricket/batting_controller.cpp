/*
 * Turns shot presses and the ball's trigger and collision events into the result of a delivery.
 * ZoneDetection keeps the timing zone current, and ShotTheBall reads it at the press to choose a
 * miss, a ground stroke or a lofted one. A press, an untouched ball and a hit on the stumps
 * compete for the same delivery, and the bowler's TakeOutcome lets the first one through. A struck
 * ball then crosses the run zones, which overwrite the pending runs; UpdateRunText later adds that
 * value to the score. Misses go on to the next delivery or the result through Continuation, dot
 * balls and dismissals by their own timers.
 */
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
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_effect.h"

namespace ferrowind {

using fw::Log;

namespace {
CricketGameManager* Match() { return CricketGameManager::instance.Get(); }
void SetRunText(const std::string& text) {
    if (CricketUIManager* ui = CricketUIManager::instance.Get())
        if (fw::Label* l = ui->perBallRunText.Get()) l->text = text;
}
// Fills the timing slider to the given value and shows the timing text with it. The strokes pass
// smaller values the later the press: 0.76 to 1 too early, 0.6 to 0.75 early, 0.5 perfect, 0.1 to
// 0.3 late.
void SliderReadOut(float value) {
    if (CricketUIManager* ui = CricketUIManager::instance.Get()) {
        ui->sliderFillValue = value;
        ui->FillTimingSlider(fw::Color::White());
        ui->ShowTimingText();
    }
}
// True while either innings has balls left. Without a match manager it is false, so the caller
// takes its end-of-match path.
bool MoreBalls() {
    CricketGameManager* gm = Match();
    return gm && (gm->currentBallNo < gm->totalBalls || gm->AiCurrentBallNo < gm->AiTotalBalls);
}
}  // namespace

// The integer range leaves out its upper bound, so k is 1, 2 or 3, while the float ranges give the
// power inside the band. For example k = 2 returns a power between 24 and 25.
float EarlyStrokePower() {
    int k = fw::Random::Range(1, 4);
    if (k == 3) {
        Log::Info("<color=green>3 Run Zone</color>");
        return fw::Random::Range(30.0f, 31.0f);
    }
    if (k == 2) {
        Log::Info("<color=green>2 Run Zone</color>");
        return fw::Random::Range(24.0f, 25.0f);
    }
    Log::Info("<color=green>1 Run Zone</color>");
    return fw::Random::Range(18.0f, 20.0f);
}

void BattingController::Awake() { instance = fw::Ref<BattingController>(this); }

void BattingController::Start() {
    CricketUIManager* ui = CricketUIManager::instance.Get();
    if (!ui) return;
    // The listeners capture a reference instead of the raw pointer and look it up at each click,
    // so a click that comes after this component is gone does nothing.
    fw::Ref<BattingController> self(this);
    if (fw::Button* b = ui->offSideShotButton.Get())
        b->onClick.AddListener([self] { if (BattingController* c = self.Get()) c->ShotTheBall(true); });
    if (fw::Button* b = ui->legSideShotButton.Get())
        b->onClick.AddListener([self] { if (BattingController* c = self.Get()) c->ShotTheBall(false); });
}

// Records the press, plays the swing, then settles the delivery by side first and timing second.
// The swing comes before the outcome is claimed, so a press on the wrong side still shows a
// stroke.
void BattingController::ShotTheBall(bool type) {
    if (CricketUIManager* ui = CricketUIManager::instance.Get()) {
        // This stops further taps, but the arrow keys invoke the same handlers without looking at
        // interactable, so the isAlreadyShot test below is still needed.
        if (fw::Button* b = ui->offSideShotButton.Get()) b->interactable = false;
        if (fw::Button* b = ui->legSideShotButton.Get()) b->interactable = false;
    }
    // Set before the ball is looked up, and it keeps DotBallCheck from calling the delivery a dot
    // even when the stroke misses.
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
    // A ball was found through the bowler, so the bowler is not null from here on and the calls
    // below use it unchecked.
    bool rightSide = bowler && direction == bowler->shotDirection;
    auto play = [&](const std::string& state) {
        if (fw::Animator* a = batsmanController.Get()) a->Play(state);
    };
    // The swing follows the timing, whichever side the ball comes on: an early off-side stroke is always
    // "Off Side 2", an early leg-side one "Leg Side 2" or "3", a perfect one either of the first two.
    const char* side = type ? "Off Side " : "Leg Side ";
    // The upper bound is left out here too: Range(2, 4) picks state 2 or 3. Too early or late
    // picks from 0 to 2 on the off side and 0 to 3 on the leg side.
    switch (shotZones) {
        case ShotZones::Early:
            play(type ? std::string("Off Side 2") : side + std::to_string(fw::Random::Range(2, 4)));
            break;
        case ShotZones::Perfect: play(side + std::to_string(fw::Random::Range(0, 2))); break;
        default: play(side + std::to_string(fw::Random::Range(0, type ? 3 : 4))); break;
    }
    if (!rightSide) {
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
            if (!bowler->TakeOutcome()) return;
            shotPower = 0;
            // Must be cleared before UpdateRunText, which adds runs to the score; a 4 left from
            // the previous delivery would otherwise be counted again.
            runs = 0;
            UpdateRunText();
            SliderReadOut(shotZones == ShotZones::TooEarly ? fw::Random::Range(0.76f, 1.0f)
                                                           : fw::Random::Range(0.1f, 0.3f));
            Continuation();
            return;
        }
        case ShotZones::Early: {
            if (!bowler->TakeOutcome()) return;
            // isShot is true just while the bowler launches the ball and is cleared before
            // returning. Continuation is not called on this path, since it serves presses that
            // struck nothing.
            isShot = true;
            shotPower = EarlyStrokePower();
            bowler->SpawnAndHitBall(shotPower, hitType);
            SliderReadOut(fw::Random::Range(0.6f, 0.75f));
            isShot = false;
            return;
        }
        case ShotZones::Perfect: {
            if (!bowler->TakeOutcome()) return;
            isShot = true;
            // An even choice between 0 and 1. With 1 the stroke is a six: isFour is false, sixRuns
            // is set and the power lies between 45 and 50. The flags are set before the bowler
            // spawns the lofted ball.
            bool six = fw::Random::Range(0, 2) != 0;
            isFour = !six;
            (six ? sixRuns : fourRuns) = true;
            shotPower = six ? fw::Random::Range(45.0f, 50.0f) : fw::Random::Range(38.0f, 41.0f);
            bowler->SpawnPerfectLoftedShot(shotPower, hitType);
            SliderReadOut(0.5f);
            isShot = false;
            return;
        }
    }
    isShot = false;
}

// Picks the next step from the ball counters. With 6 balls in total and 3 bowled, the bowler walks
// back and the fade follows in 3 seconds; at 6 of 6 with no second-innings balls, the result check
// follows in 2. A missing manager also lands in the last branch.
void BattingController::Continuation() {
    BallControllerAI* bowler = ballController.Get();
    fw::Animator* bowlerAnim = bowler ? bowler->bowlerAnimator.Get() : nullptr;
    CricketGameManager* gm = Match();
    if (gm && gm->currentBallNo < gm->totalBalls) {
        if (bowlerAnim) bowlerAnim->Play("Walking Turn 180");
        Invoke(&BattingController::FadeImageHelper, 3);
    } else if (gm && gm->AiCurrentBallNo < gm->AiTotalBalls) {
        // Just the second innings has balls left, so both animators stop where they are instead of
        // playing the walk back.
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

// Ends a delivery nobody played at. A press rules out a dot ball even if it struck nothing,
// because that press has its own outcome.
void BattingController::DotBallCheck() {
    BallControllerAI* bowler = ballController.Get();
    if (!bowler || !bowler->instantiateBall || isShot || isButtonPressed || isWrongDirction) return;
    // Asked after the flags, because a successful call uses up the delivery's outcome; asking
    // first would claim it for a ball that is not a dot.
    if (!bowler->TakeOutcome()) return;
    runs = 0;
    // Writes "0" to the run label, so it has to run before "Dot" is written below.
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

// Adds the pending runs on each call, so it must run once per outcome: from a score of 10 with 4
// runs, one call gives 14 and a second 18. The score label is refreshed separately by ShowScore.
void BattingController::UpdateRunText() {
    score += runs;
    SetRunText(std::to_string(runs));
}

void SetBatTrails(const std::vector<fw::Ref<fw::Object>>& trails, bool on) {
    for (const auto& r : trails)
        if (fw::Object* o = r.Get())
            if (auto* p = o->GetComponent<fw::ParticleEffect>()) p->playing = on;
}

void BattingController::EnableBatTrails() { SetBatTrails(batTrailObjects, true); }
void BattingController::DisableBatTrails() { SetBatTrails(batTrailObjects, false); }

// Runs repeatedly while the ball is inside, and hasScored limits it to one count per visit. The
// value replaces runs instead of adding to it, so a ball crossing zones worth 1, 2 and 3 ends with
// 3, not 6.
void BoundaryZoneDetection::OnTriggerStay(fw::Collider& other) {
    if (hasScored || other.tag() != "ShotBall") return;
    int value = runsInThisZone;
    if (isFourSixZone)
        if (auto* data = other.object().GetComponent<ShotBallData>()) value = data->isFour ? 4 : 6;
    if (BattingController* bat = BattingController::instance.Get()) bat->runs = value;
    hasScored = true;
}

// Rearms this zone for a later ball, shows the burst and hands over to the next zone out.
void BoundaryZoneDetection::OnTriggerExit(fw::Collider& other) {
    if (other.tag() != "ShotBall") return;
    hasScored = false;
    fw::Object& ball = other.object();
    if (particles) {
        fw::Quat facing = fw::Quat::Identity();
        // A nearly still ball has no usable direction to normalize, so the burst keeps the
        // identity rotation.
        if (auto* rb = ball.GetComponent<fw::Rigidbody>())
            if (rb->velocity().Length() > 0.0001f) facing = fw::Quat::LookRotation(rb->velocity().Normalized());
        fw::Object* fx = fw::Instantiate(*particles, ball.transform.Position(), facing);
        instantiatedParticle = fw::Ref<fw::Object>(fx);
        fw::Destroy(fx, 2.3f);
    }
    if (isFourSixZone)
        if (CricketSoundManager* s = CricketSoundManager::instance.Get()) s->VibrateController(0);
    CricketGameManager* gm = Match();
    if (!gm) return;
    for (auto& z : gm->boundaryZonesColliders)
        if (fw::Collider* c = z.Get()) c->SetEnabled(false);
    // With four zones, leaving index 1 enables index 2; leaving index 3 gives 4, which is past the
    // end, so no zone stays enabled.
    size_t next = size_t(zoneIndex) + 1;
    if (next < gm->boundaryZonesColliders.size())
        if (fw::Collider* c = gm->boundaryZonesColliders[next].Get()) c->SetEnabled(true);
}

// There is no exit handler, so the last timing zone entered stays in force until another is
// entered. Other tags change nothing.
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

// Takes the two runs from the score directly, so UpdateRunText must not follow for this ball or
// the -2 in runs would be applied twice. The score may go below zero: 1 becomes -1.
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

// Runs 3.5 seconds after the hit and undoes what the collision did to the wicket: the bails return
// and its animator goes back to idle.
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
