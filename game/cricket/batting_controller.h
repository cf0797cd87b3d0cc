#pragma once
// The player's batsman: the score, the per-delivery flags the bowler clears at each release, and the shot
// buttons' presses. The timing zone the ball is in decides the stroke: too early or late strikes nothing,
// early plays a ground stroke in one of three power bands, perfect a lofted four or six; a press on the
// side the ball is not coming from is "Wrong Direction". A delivery nobody touches is a dot ball.
// ZoneDetection on the ball sets the timing zone; BoundaryZoneDetection on each run zone counts a struck
// ball's runs; OutBehaviour on the stumps takes two runs for a bowled ball.
#include <vector>

#include "game/cricket/cricket_types.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace ferrowind {

class BallControllerAI;

// The power of an early (ground) stroke: one of three bands, 18-20, 24-25 or 30-31, each as likely, logged
// as the run zone it is meant for.
float EarlyStrokePower();

// Turns the swing trails on the bat's objects on or off.
void SetBatTrails(const std::vector<fw::Ref<fw::Object>>& trails, bool on);

// What a run zone holds: its place in the list of zones, its runs, whether it is the boundary (a four or a
// six), the burst shown where a struck ball leaves it, and whether it has counted the ball inside it.
struct RunZoneValues {
    int zoneIndex = 0;
    int runsInThisZone = 0;
    bool isFourSixZone = false;
    const fw::Template* particles = nullptr;
    fw::Ref<fw::Object> instantiatedParticle;
    bool hasScored = false;
};

class BattingController : public fw::Component {
public:
    static inline fw::Ref<BattingController> instance;

    ShotZones shotZones = ShotZones::TooEarly;
    HitType hitType = HitType::LegSide;
    ShotDirection direction = ShotDirection::LegSideDirection;
    int score = 0;
    bool isAlreadyShot = false, isShot = false, isOut = false, isFour = false, isWrongDirction = false,
         isButtonPressed = false, fourRuns = false, sixRuns = false;
    float shotPower = 0;
    int runs = 0;
    fw::Ref<BallControllerAI> ballController;
    fw::Ref<fw::Animator> batsmanController;
    const fw::Template* shotParticle = nullptr;  // the spark where the bat meets the ball
    fw::Ref<fw::Object> particleSpawnPoint;
    std::vector<fw::Ref<fw::Object>> batTrailObjects;

    // A shot button (true: off side). A second press in one delivery strikes nothing.
    void ShotTheBall(bool type);
    void DotBallCheck();
    void UpdateRunText();
    void EnableBatTrails();
    void DisableBatTrails();
    void MatchResultHelper();
    void FadeImageHelper();
    // After a press that struck nothing: the walk back and the next delivery, or the result.
    void Continuation();

protected:
    void Awake() override;
    void Start() override;
};

// On the ball: the timing zone the ball enters becomes the batting zone.
class ZoneDetection : public fw::Component {
protected:
    void OnTriggerEnter(fw::Collider& other) override;
};

// On each run zone (a trigger volume). Only one zone is enabled at a time, innermost first: a struck ball
// inside it sets the delivery's runs (the boundary: four or six as the stroke was played); when the ball
// leaves, the next zone out takes over.
class BoundaryZoneDetection : public fw::Component, public RunZoneValues {
protected:
    void OnTriggerStay(fw::Collider& other) override;
    void OnTriggerExit(fw::Collider& other) override;
};

// On the stumps: a bowled ball that hits them is out.
class OutBehaviour : public fw::Component {
public:
    void RunsDeduction();
    void FaderHelper();

protected:
    void OnCollisionEnter(const fw::Collision& collision) override;
};

// On the ball template: whether a lofted stroke to the boundary is a four.
class ShotBallData : public fw::Component {
public:
    bool isFour = false;
};

}  // namespace ferrowind
