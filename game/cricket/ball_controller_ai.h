#pragma once
// The bowler: the aiming ring wandering over the pitch between deliveries, the pitching point and its
// marker picked in the run-up, the release that spawns the ball and flies it to the pitching point and on
// towards the stumps on real physics, the six-ball side pattern, and the walk back and reset after each
// delivery. The bowler's animation paces the deliveries: its run-up fires BallPointsEffets and BowlBall
// as animation events and each reset plays "Idle1" again.
#include <vector>

#include "game/cricket/cricket_types.h"
#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"

namespace ferrowind {

// Marks the bowler figure.
class BowlerController : public fw::Component {};

class BallControllerAI : public fw::Component {
public:
    BowlerType bowlerType = BowlerType::Pacer;
    const fw::Template* ballTemplate = nullptr;
    fw::Ref<fw::Object> ballSpawnPoint;
    fw::Ref<fw::Object> newBall;
    fw::Ref<fw::Object> instantiateBall;
    fw::Ref<fw::Object> dummyBall;
    fw::Ref<fw::Object> bowlerStartPos;
    fw::Ref<fw::Animator> bowlerAnimator;
    std::vector<fw::Ref<fw::Object>> shortLengthPoint, goodLengthPoint;
    const fw::Template* ballPointParticles = nullptr;
    fw::Ref<fw::Object> instantiatedParticle;
    ShotDirection shotDirection = ShotDirection::LegSideDirection;
    std::vector<fw::Ref<fw::Object>> dummyPointPartiles;
    fw::Ref<fw::Object> circleRenderer;
    fw::RoutineHandle randomBallRoutine;
    std::vector<fw::Ref<fw::Object>> offStumpPoint, legStumpPoint;
    float preBounceSpeed = 28;
    float postBounceSpeed = 18;
    float bounceUpVelocity = 6;
    float bounceReachTolerance = 0.18f;
    float delayBetweenBalls = 2.2f;
    fw::Ref<fw::Object> offSideShotPoint, legSideShotPoint;
    std::vector<fw::Ref<fw::Object>> offSideDirections, legSideDirections;
    fw::Ref<fw::Camera> cam;
    fw::Ref<fw::Camera> AICam;
    fw::Vec3 camStartPos{};
    fw::Quat camStartRot{};
    bool isLookBall = false;
    bool isAIBowler = false;
    float shakeDuration = 0.15f, shakeMagnitude = 0.12f;
    fw::Ref<fw::Object> bouncePoint;
    std::vector<bool> swingPattern;
    int swingIndex = 0;

    // Animation events of the run-up.
    void BallPointsEffets();
    fw::Object* LenghtPoint();
    void BowlBall();

    // The strokes that connect: the bowled ball is replaced by a struck ball on the physics, launched
    // towards one of the side's aim points (a ground stroke along the line to it, a lofted one raised to a
    // four's or a six's elevation); the camera follows it and comes back, then the runs count. Both start
    // their routine and return no object.
    fw::Object* SpawnAndHitBall(float power, HitType hitType);
    fw::Object* SpawnPerfectLoftedShot(float power, HitType hitType);
    void CameraLookBall();
    // After the camera's return: the read-out and the runs into the score (the player's innings only).
    void UpdateScores();
    // The umpire's signal follows the stroke played (a lofted four or six), not the zone reached.
    void PlayUmpairAnimation();
    // Struck balls launched since the scene started, and the launch direction of the last (for tests).
    int strokesLaunched = 0;
    fw::Vec3 lastLaunchDirection{};

    void FaderImage();
    void CheckResultHelper();
    void ResetBowlerPosition();
    void EnableCircle();
    void DisableCircle();
    fw::Object* GetRandomLengthPoint();
    fw::Object* GetRandomLineTarget();
    void PrepareOverSwingPattern();

    // The first outcome of a delivery owns its end (the read-out, the walk back, the next delivery or the
    // result); true once per delivery, false for any later one.
    bool TakeOutcome();
    bool OutcomeTaken() const { return outcomeTaken_; }
    // Ends a delivery that cannot fly (no ball body, no pitching point) as a dot ball.
    void EndAsDotBall();
    int deliveriesBowled = 0;  // releases since the scene started, for tests and the bot

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    fw::Routine SpawnHitDelayed(float power, HitType hitType);
    fw::Routine SpawnPerfectLoftedDelayed(float power, HitType hitType);
    // Replaces the bowled ball at the side's shot point with a struck ball; nullptr when the shot point's
    // ball is already gone (then nothing is struck).
    fw::Object* SpawnStruckBall(HitType hitType, fw::Vec3& from);
    fw::Object* PickAimPoint(HitType hitType);
    void Launch(fw::Object& ball, fw::Vec3 direction, float power);
    void HitEffects(fw::Vec3 at, bool effectAndShake);
    fw::Routine DestroyShotParticles(fw::Ref<fw::Object> particle);
    fw::Routine CameraShake();
    fw::Routine ResetCameraAfterBall(fw::Ref<fw::Object> ballToFollow, float delay);
    fw::Routine ResetCameraPosition(float duration);
    fw::Routine RingRoutine();
    fw::Routine FlightRoutine(fw::Ref<fw::Object> ball);
    fw::Routine ResetRoutine();
    void HideMarker();
    bool outcomeTaken_ = true;  // nothing bowled yet
};

}  // namespace ferrowind
