#pragma once
// The computer batsman of the match's second innings, against a second bowler (a BallControllerAI with
// isAIBowler). AIZoneDetection on that bowler's ball drives BatsmanAI: it strikes the moment the ball
// enters the perfect zone, on a side of its own choosing, a lofted four or six; it plays one stroke per
// scene (nothing clears its flags). BatsmanAIController is a self-contained random batsman for a scene that
// binds it: no stroke half the time, a ground stroke a third, a miss a sixth. The second innings' run zones
// (AIBoundaryZoneDetection) count nothing.
#include <vector>

#include "game/cricket/batting_controller.h"
#include "game/cricket/cricket_types.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace ferrowind {

class BallControllerAI;

class BatsmanAI : public fw::Component {
public:
    static inline fw::Ref<BatsmanAI> instance;

    ShotZones shotZones = ShotZones::TooEarly;
    HitType hitType = HitType::LegSide;
    ShotDirection direction = ShotDirection::LegSideDirection;
    float shotPower = 0;
    int runs = 0;
    fw::Ref<BallControllerAI> ballController;
    fw::Ref<fw::Animator> batsmanController;
    const fw::Template* shotParticle = nullptr;
    fw::Ref<fw::Object> particleSpawnPoint;
    std::vector<fw::Ref<fw::Object>> batTrailObjects;
    int score = 0;
    bool isAlreadyShot = false, isShot = false, isOut = false, isFour = false, isWrongDirction = false,
         fourRuns = false, sixRuns = false;

    void ShotBall();
    void UpdateRunText();
    void MatchResultCheckHelper();
    void FadeImageHelper();
    void EnableBatTrails();
    void DisableBatTrails();

protected:
    void Awake() override;
};

class BatsmanAIController : public fw::Component {
public:
    static inline fw::Ref<BatsmanAIController> instance;

    HitType hitType = HitType::LegSide;
    ShotZones shotZones = ShotZones::TooEarly;
    ShotDirection direction = ShotDirection::LegSideDirection;
    fw::Ref<BallControllerAI> ballController;
    int perBallRuns = 0;
    float shotPower = 0;

    void ShotTheBall();
    void UpdateRunText();

protected:
    void Awake() override;
};

// On the second bowler's ball: the timing zones set the computer batsman's zone; the perfect zone makes it
// strike at once.
class AIZoneDetection : public fw::Component {
protected:
    void OnTriggerEnter(fw::Collider& other) override;
};

// On a run zone of the second innings; it holds the zone's values and counts nothing.
class AIBoundaryZoneDetection : public fw::Component, public RunZoneValues {};

// Whether a computer batsman's struck ball is a four; nothing reads it.
class ShotBallDataAI : public fw::Component {
public:
    bool isFour = false;
};

}  // namespace ferrowind
