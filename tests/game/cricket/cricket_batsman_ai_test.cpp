// The computer batsman of the second innings on the real cricket scene: it strikes the moment the second
// bowler's ball enters the perfect zone, once per scene, and the random batsman's strokes fall in their
// halves, thirds and sixths.
#include <gtest/gtest.h>

#include <string>

#include "game/cricket/ball_controller_ai.h"
#include "game/cricket/batsman_ai.h"
#include "game/cricket/cricket_game_manager.h"
#include "game/cricket/cricket_ui_manager.h"
#include "game/scenes/cricket_scene.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;
using fw::TestWorld;

namespace {

// The scene with its second innings shown instead of the first (the match as configured never plays it).
BallControllerAI& StartSecondInnings(TestWorld& world) {
    world.engine().RegisterScene(kCricketBuildIndex, kCricketSceneName, BuildCricketScene);
    world.engine().LoadSceneNow(kCricketBuildIndex);
    world.Step();
    CricketGameManager& gm = *CricketGameManager::instance.Get();
    gm.AiTotalBalls = 6;
    fw::Time::SetTimeScale(1);
    gm.aIBatsmanObject->SetActive(true);
    gm.aIBowlerObject->SetActive(true);
    world.Step();
    return *gm.aIBowlerObject->GetComponent<BallControllerAI>();
}

}  // namespace

TEST(CricketBatsmanAI, StrikesWhenTheBallEntersThePerfectZoneAndOnlyOncePerScene) {
    TestWorld world({.seed = 5});
    BallControllerAI& second = StartSecondInnings(world);
    BatsmanAI& ai = *BatsmanAI::instance.Get();
    ASSERT_TRUE(second.isAIBowler);
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return second.deliveriesBowled >= 1; }));
    EXPECT_EQ(CricketGameManager::instance->AiCurrentBallNo, 1);
    EXPECT_EQ(CricketGameManager::instance->currentBallNo, 0);
    // Through the too-early and early zones it only watches; it strikes in the perfect zone.
    float strikeZ = 99;
    ASSERT_TRUE(world.StepUntil(60 * 3, [&] {
        if (fw::Object* b = second.instantiateBall.Get()) strikeZ = b->transform.Position().z;
        return ai.isAlreadyShot;
    }));
    EXPECT_EQ(ai.shotZones, ShotZones::Perfect);
    EXPECT_GT(strikeZ, 0.9f);
    EXPECT_LT(strikeZ, 1.9f);
    EXPECT_TRUE(ai.fourRuns != ai.sixRuns);
    world.StepSeconds(0.15f);
    ASSERT_EQ(second.strokesLaunched, 1);
    // A lofted stroke of the computer batsman shows no spark, moves no camera and scores nothing; after the
    // ball is removed the bowler goes on to his next delivery.
    fw::Transform& cam = second.cam->transform();
    fw::Quat rest = cam.Rotation();
    world.StepSeconds(2);
    EXPECT_GT(std::fabs(fw::Quat::Dot(cam.Rotation(), rest)), 0.99999f);
    ASSERT_TRUE(world.StepUntil(60 * 30, [&] { return second.deliveriesBowled >= 2; }));
    EXPECT_EQ(ai.score, 0);
    // The second ball passes the perfect zone untouched: one stroke per scene.
    world.StepSeconds(2);
    EXPECT_EQ(second.strokesLaunched, 1);
}

TEST(CricketBatsmanAI, TheRandomBatsmanLeavesHalfPlaysAGroundStrokeAThirdAndMissesASixth) {
    TestWorld world({.seed = 8});
    StartSecondInnings(world);
    BatsmanAIController& random = *BatsmanAIController::instance.Get();
    BallControllerAI* second = random.ballController.Get();
    ASSERT_NE(second, nullptr);
    // Counted without a bowler to strike with, so nothing flies.
    random.ballController = {};
    int perfect = 0, early = 0, missed = 0;
    const int calls = 1800;
    for (int i = 0; i < calls; ++i) {
        random.ShotTheBall();
        if (random.shotZones == ShotZones::Perfect) ++perfect;
        else if (random.shotZones == ShotZones::Early) {
            ++early;
            EXPECT_EQ(random.perBallRuns, random.shotPower >= 30 ? 3 : random.shotPower >= 24 ? 2 : 1);
        } else {
            ++missed;
            EXPECT_EQ(random.perBallRuns, 0);
            EXPECT_EQ(CricketUIManager::instance->AIPerBallRunText->text, "0");
        }
    }
    EXPECT_NEAR(perfect, calls / 2, calls / 20);
    EXPECT_NEAR(early, calls / 3, calls / 20);
    EXPECT_NEAR(missed, calls / 6, calls / 20);
    // With its bowler, a ground stroke launches a struck ball from the bowled ball.
    random.ballController = fw::Ref<BallControllerAI>(second);
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return second->instantiateBall.Get() != nullptr; }));
    do random.ShotTheBall();
    while (random.shotZones != ShotZones::Early);
    world.StepSeconds(0.25f);
    EXPECT_EQ(second->strokesLaunched, 1);
}
