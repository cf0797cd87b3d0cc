/*
 * Runs a delivery from the aiming ring to the reset for the next one. Animation events pick the
 * pitching point and release the ball, FlightRoutine carries it to the bounce and beyond, and a
 * connecting stroke swaps it for a struck ball that the camera follows. After the stroke, the
 * routines chain through the camera's return, the score, the result check and the bowler's reset.
 * The isAIBowler flag splits the two innings: when it is false the player bats through
 * BattingController and owns the camera and score work, and when it is true the batsman is
 * BatsmanAI. Objects are held as references and looked up again after waits, since they may be
 * destroyed meanwhile.
 */
#include "game/cricket/ball_controller_ai.h"

#include <algorithm>
#include <cmath>

#include "game/cricket/batsman_ai.h"
#include "game/cricket/batting_controller.h"
#include "game/cricket/cricket_game_manager.h"
#include "game/cricket/cricket_sound_manager.h"
#include "game/cricket/cricket_ui_manager.h"
#include "platform/anim/animation_events.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_effect.h"

namespace ferrowind {

using fw::Log;

using fw::Vec3;

namespace {
void Show(const fw::Ref<fw::Object>& o, bool on) {
    if (fw::Object* p = o.Get()) p->SetActive(on);
}
void SetButtonsUsable(bool on) {
    if (CricketUIManager* ui = CricketUIManager::instance.Get()) {
        if (fw::Button* b = ui->offSideShotButton.Get()) b->interactable = on;
        if (fw::Button* b = ui->legSideShotButton.Get()) b->interactable = on;
    }
}
// Enables the collider at onlyIndex and disables the others. BowlBall passes 0 to open the first
// zone, and the reset passes -1, which matches no index and so closes them all.
void SetZones(int onlyIndex) {
    CricketGameManager* gm = CricketGameManager::instance.Get();
    if (!gm) return;
    for (size_t i = 0; i < gm->boundaryZonesColliders.size(); ++i)
        if (fw::Collider* c = gm->boundaryZonesColliders[i].Get()) c->SetEnabled(int(i) == onlyIndex);
}
// Gives nullptr for an empty list and also when the chosen entry no longer refers to a live
// object, so callers must check the result.
fw::Object* Pick(const std::vector<fw::Ref<fw::Object>>& list) {
    if (list.empty()) return nullptr;
    return list[size_t(fw::Random::Range(0, int(list.size())))].Get();
}
}  // namespace

// The strings are the event names the bowler's animation fires, so they must keep their exact
// spelling even if the methods are renamed.
void BallControllerAI::Awake() {
    fw::AnimationEvents::Bind(this, "BallPointsEffets", [this] { BallPointsEffets(); });
    fw::AnimationEvents::Bind(this, "LenghtPoint", [this] { LenghtPoint(); });
    fw::AnimationEvents::Bind(this, "BowlBall", [this] { BowlBall(); });
}

void BallControllerAI::Start() {
    // Only the bowler facing the player registers as active and records the camera's resting pose,
    // which ResetCameraPosition later returns to.
    if (!isAIBowler) {
        if (CricketGameManager* gm = CricketGameManager::instance.Get()) gm->SetActiveBowler(this);
        if (fw::Camera* c = cam.Get()) {
            camStartPos = c->transform().Position();
            camStartRot = c->transform().Rotation();
        }
    }
    if (auto* a = GetComponent<fw::Animator>()) bowlerAnimator = fw::Ref<fw::Animator>(a);
    randomBallRoutine = StartRoutine(RingRoutine());
}

// Glides the ring to a random spot in half a second, rests 0.3 seconds and repeats until the
// routine is stopped. It ends by itself if the ring, the spot list or the chosen spot is gone.
fw::Routine BallControllerAI::RingRoutine() {
    EnableCircle();
    int last = -1;
    for (;;) {
        fw::Object* ring = circleRenderer.Get();
        if (!ring || dummyPointPartiles.empty()) co_return;
        int n = int(dummyPointPartiles.size());
        int index = fw::Random::Range(0, n);
        while (index == last && n > 1) index = fw::Random::Range(0, n);
        last = index;
        fw::Object* spot = dummyPointPartiles[size_t(index)].Get();
        if (!spot) co_return;
        Vec3 start = ring->transform.Position(), target = spot->transform.Position();
        float elapsed = 0;
        while (elapsed < 0.5f) {
            elapsed += fw::Time::DeltaTime();
            float t = std::clamp(elapsed / 0.5f, 0.0f, 1.0f);
            // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
            // covers exactly half.
            float s = t * t * (3 - 2 * t);
            if (fw::Object* r = circleRenderer.Get()) r->transform.SetPosition(start + (target - start) * s);
            co_await fw::WaitFrame{};
        }
        if (fw::Object* r = circleRenderer.Get()) r->transform.SetPosition(target);
        co_await fw::WaitSeconds(0.3f);
    }
}

void BallControllerAI::EnableCircle() { Show(circleRenderer, true); }
void BallControllerAI::DisableCircle() { Show(circleRenderer, false); }

// Short and good length are equally likely. If the chosen list yields nothing the other one is
// tried, so nullptr means neither draw gave a live point.
fw::Object* BallControllerAI::GetRandomLengthPoint() {
    bool shortLength = fw::Random::Range(0, 2) != 0;
    fw::Object* p = Pick(shortLength ? shortLengthPoint : goodLengthPoint);
    return p ? p : Pick(shortLength ? goodLengthPoint : shortLengthPoint);
}

// Fixes the pitching point during the run-up and marks it for 1.5 seconds. FlightRoutine reads
// bouncePoint after the release, so this or LenghtPoint has to run before BowlBall.
void BallControllerAI::BallPointsEffets() {
    DisableCircle();
    bouncePoint = fw::Ref<fw::Object>(GetRandomLengthPoint());
    fw::Object* point = bouncePoint.Get();
    if (!point || !ballPointParticles) return;
    // The marker lies flat on the pitch.
    fw::Object* marker = fw::Instantiate(*ballPointParticles, point->transform.Position(), fw::Quat::Euler(90, 0, 0));
    instantiatedParticle = fw::Ref<fw::Object>(marker);
    fw::Destroy(marker, 1.5f);
}

fw::Object* BallControllerAI::LenghtPoint() {
    bouncePoint = fw::Ref<fw::Object>(GetRandomLengthPoint());
    return bouncePoint.Get();
}

void BallControllerAI::PrepareOverSwingPattern() {
    swingPattern = {true, true, true, false, false, false};
    // Shuffles by swapping only, so the six entries always keep three off-side and three leg-side
    // deliveries in whatever order results.
    for (size_t i = 0; i < swingPattern.size(); ++i) {
        size_t j = size_t(fw::Random::Range(0, int(swingPattern.size())));
        bool tmp = swingPattern[i];
        swingPattern[i] = swingPattern[j];
        swingPattern[j] = tmp;
    }
    swingIndex = 0;
}

fw::Object* BallControllerAI::GetRandomLineTarget() {
    if (swingPattern.empty()) PrepareOverSwingPattern();
    // After the sixth delivery the index is 6 and wraps to 0, so the same order repeats until
    // PrepareOverSwingPattern is run again.
    if (swingIndex >= int(swingPattern.size())) swingIndex = 0;
    bool offSide = swingPattern[size_t(swingIndex++)];
    CricketUIManager* ui = CricketUIManager::instance.Get();
    fw::Image* cue = ui ? ui->swingImage.Get() : nullptr;
    // The side is recorded and the on-screen cue shown even if the stump list then turns out to be
    // empty and nullptr is returned.
    shotDirection = offSide ? ShotDirection::OffSideDirection : ShotDirection::LegSideDirection;
    if (cue) {
        cue->sprite = offSide ? ui->inSwingSprite : ui->outSwingSprite;
        cue->object().SetActive(true);
    }
    return Pick(offSide ? offStumpPoint : legStumpPoint);
}

// A one-way latch that BowlBall reopens. It starts closed, so an outcome reported before the first
// release is refused.
bool BallControllerAI::TakeOutcome() {
    if (outcomeTaken_) return false;
    outcomeTaken_ = true;
    return true;
}

// The ball count rises at the release, not at the end of the delivery, so later checks already
// include the ball in play. Everything the last delivery left behind is cleared before the new
// ball exists.
void BallControllerAI::BowlBall() {
    CricketGameManager* gm = CricketGameManager::instance.Get();
    BattingController* bat = BattingController::instance.Get();
    if (isAIBowler) {
        if (gm) ++gm->AiCurrentBallNo;
    } else {
        if (gm) ++gm->currentBallNo;
        // The ring must stop wandering while a ball is in play; ResetBowlerPosition starts it
        // again.
        StopRoutine(randomBallRoutine);
        SetButtonsUsable(true);
        if (bat) {
            bat->isAlreadyShot = bat->isFour = bat->isWrongDirction = bat->isButtonPressed = bat->fourRuns =
                bat->sixRuns = false;
            // A struck ball that reaches no run zone scores nothing, not the last delivery's runs again.
            bat->runs = 0;
            if (fw::Animator* a = bat->batsmanController.Get()) a->SetBool("isIdle", false);
        }
    }
    ++deliveriesBowled;
    // Reopened ahead of the early exits below, so a delivery that fails to fly still has its one
    // outcome to take.
    outcomeTaken_ = false;
    SetZones(0);
    Show(dummyBall, false);
    fw::Object* spawn = ballSpawnPoint.Get();
    if (!ballTemplate || !spawn) {
        Log::Error("BallControllerAI: no ball template or spawn point; the delivery ends as a dot ball");
        EndAsDotBall();
        return;
    }
    fw::Object* ball = fw::Instantiate(*ballTemplate, spawn->transform.Position(), fw::Quat::Identity());
    instantiateBall = fw::Ref<fw::Object>(ball);
    if (auto* trail = ball->GetComponentInChildren<fw::ParticleEffect>()) trail->Play();
    auto* rb = ball->GetComponent<fw::Rigidbody>();
    if (!rb) {
        Log::Error("BallControllerAI: the ball template has no Rigidbody; the delivery ends as a dot ball");
        EndAsDotBall();
        return;
    }
    // Without gravity the ball holds a straight line to the pitching point; FlightRoutine sets its
    // speed and turns gravity on at the bounce.
    rb->useGravity = false;
    rb->SetVelocity({});
    StartRoutine(FlightRoutine(instantiateBall));
}

// The stroke flags are cleared before DotBallCheck runs, so that it sees a ball that was not
// played. Without a BattingController nothing happens.
void BallControllerAI::EndAsDotBall() {
    // A delivery that cannot fly still ends, so the match goes on instead of stalling.
    if (BattingController* bat = BattingController::instance.Get()) {
        bat->isShot = bat->isButtonPressed = bat->isWrongDirction = false;
        if (!instantiateBall) {
            // DotBallCheck wants a ball; a stand-in that dies with the check keeps its rules in one place.
            fw::Object* stand = fw::CreateObject("Undelivered Ball");
            instantiateBall = fw::Ref<fw::Object>(stand);
        }
        bat->DotBallCheck();
    }
}

// Flies the ball in two legs: straight to the pitching point, then deflected towards the stumps
// under gravity. The line target is drawn first, which also uses up one entry of the side pattern
// and shows the swing cue.
fw::Routine BallControllerAI::FlightRoutine(fw::Ref<fw::Object> ball) {
    fw::Object* stumpTarget = GetRandomLineTarget();
    fw::Object* bounce = bouncePoint.Get();
    fw::Object* b = ball.Get();
    if (!b) co_return;
    auto* rb = b->GetComponent<fw::Rigidbody>();
    if (!bounce || !stumpTarget || !rb) {
        Log::Error("BallControllerAI: no pitching point or line target; the delivery ends as a dot ball");
        EndAsDotBall();
        co_return;
    }
    Vec3 bouncePos = bounce->transform.Position();
    Vec3 to = bouncePos - b->transform.Position();
    // Normalizing a vector of almost no length would give a meaningless direction, so a ball
    // already at the point gets a zero one and leaves the loop below on its first pass.
    Vec3 toBounce = to.Length() <= 0.00001f ? Vec3{} : to.Normalized();
    rb->SetVelocity(toBounce * preBounceSpeed);
    rb->useGravity = false;
    for (;;) {
        b = ball.Get();
        if (!b) co_return;
        Vec3 pos = b->transform.Position();
        // The second test catches a ball that jumps past the point between frames. At 28 units a
        // second and 60 frames a second it moves about 0.47 per frame, more than the 0.18
        // tolerance, so distance alone could miss it; once past, the dot product turns negative.
        if (Vec3::Distance(pos, bouncePos) <= bounceReachTolerance || Vec3::Dot(bouncePos - pos, toBounce) < 0) break;
        co_await fw::WaitFrame{};
    }
    rb->useGravity = true;
    // A spinner scatters more around the stump target, up to 1.2 units each way on x and z against
    // 0.8, and turns further at the bounce through the larger blend below.
    float spread = bowlerType == BowlerType::Spinner ? 1.2f : 0.8f;
    float x = fw::Random::Range(-spread, spread);
    float z = fw::Random::Range(-spread, spread);
    Vec3 aim = stumpTarget->transform.Position() + Vec3{x, 0, z};
    Vec3 flat = aim - bouncePos;
    flat.y = 0;
    Vec3 d = flat.Length() > 0.00001f ? flat.Normalized() : Vec3{};
    // The incoming direction is taken from the body's real velocity, falling back to the planned
    // one if the ball has stopped.
    Vec3 v = rb->velocity().Length() > 0.00001f ? rb->velocity().Normalized() : toBounce;
    float blend = bowlerType == BowlerType::Spinner ? 0.55f : 0.35f;
    // Blends the incoming direction with the line to the stumps. At 0.35 the ball keeps 65% of its
    // old direction. A downward part of -0.1 becomes about -0.065, or roughly -1.2 at speed 18,
    // and the upward 6 added afterwards leaves it rising at about 4.8.
    Vec3 n = v + (d - v) * blend;
    n = n.Length() > 0.00001f ? n.Normalized() : d;
    rb->SetVelocity(n * postBounceSpeed + Vec3{0, 1, 0} * bounceUpVelocity);
    rb->SetAngularVelocity({fw::Random::Range(-7.0f, 7.0f), fw::Random::Range(-7.0f, 7.0f), fw::Random::Range(-7.0f, 7.0f)});
    // Gives the batsman half a second after the bounce before the delivery is tested as a dot
    // ball; only the player's innings is checked here.
    co_await fw::WaitSeconds(0.5f);
    if (!isAIBowler)
        if (BattingController* bat = BattingController::instance.Get()) bat->DotBallCheck();
}

// The stroke happens later, inside the routine, so there is no ball to return yet and callers must
// not wait for one.
fw::Object* BallControllerAI::SpawnAndHitBall(float power, HitType hitType) {
    StartRoutine(SpawnHitDelayed(power, hitType));
    return nullptr;
}

fw::Object* BallControllerAI::SpawnPerfectLoftedShot(float power, HitType hitType) {
    StartRoutine(SpawnPerfectLoftedDelayed(power, hitType));
    return nullptr;
}

fw::Object* BallControllerAI::PickAimPoint(HitType hitType) {
    return Pick(hitType == HitType::OffSide ? offSideDirections : legSideDirections);
}

// Swaps the bowled ball for a fresh one at the side's shot point and writes the starting position
// to from, which is left untouched when nullptr is returned.
fw::Object* BallControllerAI::SpawnStruckBall(HitType hitType, Vec3& from) {
    fw::Object* point = (hitType == HitType::OffSide ? offSideShotPoint : legSideShotPoint).Get();
    if (!point || !ballTemplate) {
        // The ball the press meant was removed before the stroke came (or there is nothing to strike with).
        Log::Warning("BallControllerAI: the stroke's ball is gone; nothing is struck");
        return nullptr;
    }
    // Position and rotation are read before the bowled ball is destroyed, because the shot point
    // may refer to that very ball.
    from = point->transform.Position();
    fw::Quat turn = point->transform.Rotation();
    if (fw::Object* bowled = instantiateBall.Get()) {
        bowled->SetActive(false);
        fw::Destroy(bowled);
    }
    fw::Object* ball = fw::Instantiate(*ballTemplate, from, turn);
    newBall = fw::Ref<fw::Object>(ball);
    ball->tag = "ShotBall";
    if (auto* trail = ball->GetComponentInChildren<fw::ParticleEffect>()) {
        trail->Stop(true);
        trail->Play();
    }
    if (auto* rb = ball->GetComponent<fw::Rigidbody>()) {
        // A kinematic body would ignore the impulse that Launch applies.
        rb->isKinematic = false;
        rb->useGravity = true;
    }
    return ball;
}

// The direction should have unit length, since power is applied as an impulse: the speed gained is
// power divided by the body's mass, so 40 on a mass of 2 adds 20.
void BallControllerAI::Launch(fw::Object& ball, Vec3 direction, float power) {
    if (CricketSoundManager* s = CricketSoundManager::instance.Get()) s->PlayShotSound();
    if (auto* rb = ball.GetComponent<fw::Rigidbody>()) rb->AddForce(direction * power, fw::ForceMode::Impulse);
    lastLaunchDirection = direction;
    ++strokesLaunched;
}

// The spark comes from whichever batsman is in, while vibration and camera shake are for the
// player's strokes only. Passing false switches all of it off.
void BallControllerAI::HitEffects(Vec3 at, bool effectAndShake) {
    const fw::Template* effect = nullptr;
    if (isAIBowler) {
        if (BatsmanAI* ai = BatsmanAI::instance.Get()) effect = ai->shotParticle;
    } else if (BattingController* bat = BattingController::instance.Get()) {
        effect = bat->shotParticle;
    }
    if (effect && effectAndShake) {
        fw::Object* fx = fw::Instantiate(*effect, at, fw::Quat::Identity());
        StartRoutine(DestroyShotParticles(fw::Ref<fw::Object>(fx)));
    }
    if (!isAIBowler && effectAndShake) {
        if (CricketSoundManager* s = CricketSoundManager::instance.Get()) s->VibrateController(0);
        StartRoutine(CameraShake());
    }
}

// A ground stroke, struck 0.2 seconds after the call so the bat's swing can begin. The line runs
// straight to the aim point, height included, or along +z when there is none.
fw::Routine BallControllerAI::SpawnHitDelayed(float power, HitType hitType) {
    co_await fw::WaitSeconds(0.2f);
    Vec3 from;
    fw::Object* ball = SpawnStruckBall(hitType, from);
    if (!ball) {
        // No camera return will follow when nothing was struck, so the match has to be moved on
        // from here.
        CheckResultHelper();
        co_return;
    }
    fw::Object* aim = PickAimPoint(hitType);
    Vec3 to = aim ? aim->transform.Position() - from : Vec3{0, 0, 1};
    Vec3 d = to.Length() > 0.00001f ? to.Normalized() : Vec3{0, 0, 1};
    Launch(*ball, d, power);
    // Both batsmen show the bat's spark on a ground stroke.
    HitEffects(from, true);
    isLookBall = true;
    // The rest of the delivery hangs on this routine: 5.5 seconds later it removes the ball and
    // starts the camera's return, which leads on to the score and the result check.
    StartRoutine(ResetCameraAfterBall(newBall, 5.5f));
}

fw::Routine BallControllerAI::SpawnPerfectLoftedDelayed(float power, HitType hitType) {
    co_await fw::WaitSeconds(0.1f);
    Vec3 from;
    fw::Object* ball = SpawnStruckBall(hitType, from);
    if (!ball) {
        CheckResultHelper();
        co_return;
    }
    // The four flag must already be set by the batsman when this delayed routine reads it. It
    // picks the elevation below and, in the player's innings, travels on the ball in ShotBallData.
    bool four = false;
    if (isAIBowler) {
        if (BatsmanAI* ai = BatsmanAI::instance.Get()) four = ai->isFour;
    } else if (BattingController* bat = BattingController::instance.Get()) {
        four = bat->isFour;
        if (auto* data = ball->GetComponent<ShotBallData>()) data->isFour = four;
    }
    fw::Object* aim = PickAimPoint(hitType);
    Vec3 flat = aim ? aim->transform.Position() - from : Vec3{0, 0, 1};
    // The aim point's height is dropped so that the elevation alone sets how steeply the ball
    // climbs.
    flat.y = 0;
    Vec3 h = flat.Length() > 0.00001f ? flat.Normalized() : Vec3{0, 0, 1};
    // Draws 15 to 20 degrees for a four or 38 to 48 for a six, converted to radians. At 45 degrees
    // a flat direction of (0, 0, 1) becomes about (0, 0.71, 0.71).
    float e = (four ? fw::Random::Range(15.0f, 20.0f) : fw::Random::Range(38.0f, 48.0f)) * 0.017453293f;
    Vec3 d = (h * std::cos(e) + Vec3{0, 1, 0} * std::sin(e)).Normalized();
    Launch(*ball, d, power);
    // The computer batsman's lofted stroke shows no spark.
    HitEffects(from, !isAIBowler);
    isLookBall = true;
    StartRoutine(ResetCameraAfterBall(newBall, 7.5f));
}

fw::Routine BallControllerAI::DestroyShotParticles(fw::Ref<fw::Object> particle) {
    co_await fw::WaitSeconds(0.1f);
    if (fw::Object* p = particle.Get()) p->SetActive(false);
}

fw::Routine BallControllerAI::CameraShake() {
    fw::Camera* c = cam.Get();
    if (!c) co_return;
    // Each frame's offset is added to this saved position rather than to the last shaken one, so
    // the camera can't drift and ends exactly where it began.
    Vec3 rest = c->transform().localPosition;
    float elapsed = 0;
    while (elapsed < shakeDuration) {
        c = cam.Get();
        if (!c) co_return;
        c->transform().localPosition = rest + Vec3{fw::Random::Range(-1.0f, 1.0f) * shakeMagnitude,
                                                   fw::Random::Range(-1.0f, 1.0f) * shakeMagnitude, 0};
        elapsed += fw::Time::DeltaTime();
        co_await fw::WaitFrame{};
    }
    if (fw::Camera* back = cam.Get()) back->transform().localPosition = rest;
}

void BallControllerAI::LateUpdate() {
    if (isLookBall && newBall) CameraLookBall();
}

void BallControllerAI::CameraLookBall() {
    if (isAIBowler) return;
    fw::Camera* c = cam.Get();
    fw::Object* ball = newBall.Get();
    if (!c || !ball) return;
    Vec3 look = ball->transform.Position() - c->transform().Position();
    // A ball at the camera's own position gives no direction to look in.
    if (look.Length() < 0.0001f) return;
    fw::Quat want = fw::Quat::LookRotation(look.Normalized());
    // Turns by a share of the remaining angle, about 5% per frame at 60 frames a second, so the
    // camera trails the ball smoothly. Only the rotation changes, which lets the shake move the
    // position at the same time.
    c->transform().SetRotation(fw::Quat::Slerp(c->transform().Rotation(), want, fw::Time::DeltaTime() * 3));
}

// Following is switched off before the return starts; otherwise LateUpdate would keep turning the
// camera towards the ball while it is being moved back.
fw::Routine BallControllerAI::ResetCameraAfterBall(fw::Ref<fw::Object> ballToFollow, float delay) {
    co_await fw::WaitSeconds(delay);
    if (fw::Object* b = ballToFollow.Get()) fw::Destroy(b);
    newBall = {};
    isLookBall = false;
    StartRoutine(ResetCameraPosition(1));
}

// Moves the camera to its resting pose over the duration, then closes the delivery. With
// isAIBowler set the move is skipped and the closing steps run at once. A zero duration skips the
// loop, so it is never divided by.
fw::Routine BallControllerAI::ResetCameraPosition(float duration) {
    if (!isAIBowler) {
        if (fw::Camera* c = cam.Get()) {
            Vec3 startPos = c->transform().Position();
            fw::Quat startRot = c->transform().Rotation();
            float time = 0;
            while (time < duration) {
                time += fw::Time::DeltaTime();
                float t = std::clamp(time / duration, 0.0f, 1.0f);
                if (fw::Camera* now = cam.Get())
                    now->transform().SetPositionAndRotation(startPos + (camStartPos - startPos) * t,
                                                            fw::Quat::Slerp(startRot, camStartRot, t));
                co_await fw::WaitFrame{};
            }
            if (fw::Camera* now = cam.Get()) now->transform().SetPositionAndRotation(camStartPos, camStartRot);
        }
    }
    // The score is updated before the result check, so the runs of the last ball count in the
    // result.
    UpdateScores();
    PlayUmpairAnimation();
    CheckResultHelper();
}

void BallControllerAI::UpdateScores() {
    if (isAIBowler) return;
    if (CricketUIManager* ui = CricketUIManager::instance.Get()) ui->ShowRunImage();
    if (BattingController* bat = BattingController::instance.Get()) {
        bat->DisableBatTrails();
        bat->UpdateRunText();
    }
}

void BallControllerAI::PlayUmpairAnimation() {
    if (isAIBowler) return;
    BattingController* bat = BattingController::instance.Get();
    CricketGameManager* gm = CricketGameManager::instance.Get();
    fw::Animator* umpire = gm ? gm->umpireController.Get() : nullptr;
    if (!bat || !umpire) return;
    if (bat->fourRuns) umpire->Play("Four");
    if (bat->sixRuns) umpire->Play("Six");
}

// Continues the match while balls remain. With totalBalls at 6, after the fifth release 5 < 6
// sends the bowler back and calls FaderImage in 3 seconds; after the sixth the result is checked
// instead. A missing game manager takes the second branch too.
void BallControllerAI::CheckResultHelper() {
    CricketGameManager* gm = CricketGameManager::instance.Get();
    if (gm && gm->currentBallNo < gm->totalBalls) {
        if (fw::Animator* a = bowlerAnimator.Get()) a->Play("Walking Turn 180");
        Invoke(&BallControllerAI::FaderImage, 3);
    } else {
        if (gm) gm->MatchResultCheck();
        if (fw::Animator* a = bowlerAnimator.Get()) a->SetEnabled(false);
    }
}

// Tests the ball count again because BatsmanAI also calls this directly, without passing through
// CheckResultHelper.
void BallControllerAI::FaderImage() {
    CricketGameManager* gm = CricketGameManager::instance.Get();
    if (gm && gm->currentBallNo < gm->totalBalls) {
        StartRoutine(ResetRoutine());
        return;
    }
    Log::Info("<color=red>Ball Complete</color>");
    if (fw::Animator* a = bowlerAnimator.Get()) a->SetEnabled(false);
    if (gm) gm->MatchResultCheck();
}

fw::Routine BallControllerAI::ResetRoutine() {
    CricketGameManager* gm = CricketGameManager::instance.Get();
    if (gm && gm->currentBallNo >= gm->totalBalls) {
        if (BattingController* bat = BattingController::instance.Get())
            if (fw::Animator* a = bat->batsmanController.Get()) a->SetEnabled(false);
        if (fw::Animator* a = bowlerAnimator.Get()) a->SetEnabled(false);
    }
    // Added to the 3 seconds before FaderImage, this puts the reset about 5 seconds after
    // CheckResultHelper sent the bowler back.
    co_await fw::WaitSeconds(2);
    ResetBowlerPosition();
}

// Restores the state a run-up starts from: no ball in play, buttons and zones off, the bowler at
// the mark and the swing cue cleared. Playing "Idle1" is what leads into the next delivery.
void BallControllerAI::ResetBowlerPosition() {
    if (fw::Object* b = instantiateBall.Get()) fw::Destroy(b);
    SetButtonsUsable(false);
    SetZones(-1);
    if (fw::Object* mark = bowlerStartPos.Get())
        transform().SetPositionAndRotation(mark->transform.Position(), mark->transform.Rotation());
    // The old routine is stopped first, since BowlBall leaves it running when isAIBowler is set
    // and two of them would pull the same ring about.
    StopRoutine(randomBallRoutine);
    randomBallRoutine = StartRoutine(RingRoutine());
    if (fw::Animator* a = bowlerAnimator.Get()) a->Play("Idle1");
    if (!isAIBowler)
        if (BattingController* bat = BattingController::instance.Get())
            if (fw::Animator* a = bat->batsmanController.Get()) {
                a->SetBool("isLeave", false);
                a->SetBool("isIdle", true);
            }
    Show(dummyBall, true);
    if (CricketUIManager* ui = CricketUIManager::instance.Get()) {
        if (fw::Image* cue = ui->swingImage.Get()) {
            cue->sprite.clear();
            cue->object().SetActive(false);
        }
        ui->ResetSlider();
        ui->ResetTimingText();
    }
}

}  // namespace ferrowind
