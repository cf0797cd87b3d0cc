#pragma once
// The match as a whole: the target to beat, the ball counters, the one result check after the last
// delivery, the win, lose and draw screens, and leaving (a rematch reloads this scene, quitting returns to
// the garage).
#include <vector>

#include "game/cricket/cricket_types.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"
#include "platform/ui/label.h"

namespace ferrowind {

class BallControllerAI;

class CricketGameManager : public fw::Component {
public:
    static inline fw::Ref<CricketGameManager> instance;
    static constexpr int kCricketBuildIndex = 2;
    static constexpr int kGarageBuildIndex = 1;

    GameState gameState = GameState::Home;
    std::vector<fw::Ref<fw::Collider>> boundaryZonesColliders;  // run zones, innermost first
    fw::Ref<fw::Animator> wicketAnimator;
    std::vector<fw::Ref<fw::Object>> wicketBails;
    fw::Ref<BallControllerAI> activeBallController;
    int totalBalls = 6;
    int currentBallNo = 0;
    int AiTotalBalls = 0;
    int AiCurrentBallNo = 0;
    fw::Ref<fw::Object> umpire;
    fw::Ref<fw::Animator> umpireController;
    int aIScore = 0;
    fw::Ref<fw::Label> aiScoreText;
    fw::Ref<fw::Object> perfectZone, earlyZone, lateZone;
    fw::Ref<fw::Object> batsmanObject, bowlerObject, aIBatsmanObject, aIBowlerObject;

    void SetActiveBowler(BallControllerAI* controller);
    void ShowScore();
    // Decides the match once: later calls (a second outcome of the last delivery) do nothing.
    void MatchResultCheck();
    bool ResultChecked() const { return resultChecked_; }
    void MatchWin();
    void MatchLose();
    void MatchDraw();
    void ReMatch();
    void QuitMatch();

protected:
    void Awake() override;
    void Start() override;

private:
    void EndScreen(GameState state, const char* bowlerState, const char* batsmanState);
    bool resultChecked_ = false;
};

}  // namespace ferrowind
