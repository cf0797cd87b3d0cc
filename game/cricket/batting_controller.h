#pragma once
// The player's batsman: the score, the per-delivery flags the bowler clears at each release, the shot
// buttons' presses, and the outcomes a delivery can end with while nobody strikes it (a dot ball, a press
// on the wrong side or with a missed timing). Strokes that strike the ball are the batting module's.
// ZoneDetection on the ball sets the timing zone; OutBehaviour on the stumps takes two runs for a bowled
// ball.
#include <vector>

#include "game/cricket/cricket_types.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace ferrowind {

class BallControllerAI;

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
