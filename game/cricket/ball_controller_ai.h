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

private:
    fw::Routine RingRoutine();
    fw::Routine FlightRoutine(fw::Ref<fw::Object> ball);
    fw::Routine ResetRoutine();
    void HideMarker();
    bool outcomeTaken_ = true;  // nothing bowled yet
};

}  // namespace ferrowind
