// Batting on the real cricket scene: the timing zones decide the stroke, the struck ball flies on the
// physics with the camera following it, and the runs of the zone it reaches join the score only once the
// camera is back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/cricket/ball_controller_ai.h"
#include "game/cricket/batting_controller.h"
#include "game/cricket/cricket_game_manager.h"
#include "game/cricket/cricket_ui_manager.h"
#include "game/scenes/cricket_scene.h"
#include "platform/core/engine.h"
#include "platform/device/vibration.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;
using fw::TestWorld;

namespace {

struct Innings {
    TestWorld& world;
    CricketGameManager& gm;
    CricketUIManager& ui;
    BallControllerAI* bowler = nullptr;
    BattingController& bat;
};

std::string Shown(const fw::Ref<fw::Label>& l) { return l ? l->text : std::string("<none>"); }

// Loads the match, taps to play and waits for the first delivery's release.
Innings StartFirstDelivery(TestWorld& world) {
    world.engine().RegisterScene(kCricketBuildIndex, kCricketSceneName, BuildCricketScene);
    world.engine().RegisterScene(1, "Garage Stand-in", [](fw::Scene&) {});
    world.engine().LoadSceneNow(kCricketBuildIndex);
    world.Step();
    auto& gm = *CricketGameManager::instance.Get();
    CricketUIManager::instance->StratGame();
    BallControllerAI* bowler = nullptr;
    world.StepUntil(60 * 60, [&] {
        bowler = gm.activeBallController.Get();
        return bowler && bowler->deliveriesBowled >= 1;
    });
    return {world, gm, *CricketUIManager::instance.Get(), bowler, *BattingController::instance.Get()};
}

// Presses the shot button of the delivery's side (or the other one), as the player's tap does, once the
// ball has come down the pitch to the batsman.
void PressSide(Innings& m, bool rightSide, ShotZones zone) {
    m.world.StepUntil(120, [&] {
        fw::Object* b = m.bowler->instantiateBall.Get();
        return !b || b->transform.Position().z < 2.4f;
    });
    m.bat.shotZones = zone;
    bool off = (m.bowler->shotDirection == ShotDirection::OffSideDirection) == rightSide;
    (off ? m.ui.offSideShotButton : m.ui.legSideShotButton)->onClick.Invoke();
}

// The angle of a launch direction above the horizontal, in degrees.
float Elevation(fw::Vec3 d) { return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f; }

fw::Object* StruckBall() {
    auto balls = fw::Engine::Current().FindObjectsWithTag("ShotBall");
    return balls.empty() ? nullptr : balls.front();
}

}  // namespace

TEST(CricketBatting, AnEarlyStrokeIsAGroundStrokeInOneOfThreePowerBands) {
    bool bands[3] = {false, false, false};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TestWorld world({.seed = seed});
        Innings m = StartFirstDelivery(world);
        ASSERT_NE(m.bowler, nullptr);
        bool off = m.bowler->shotDirection == ShotDirection::OffSideDirection;
        PressSide(m, true, ShotZones::Early);
        float p = m.bat.shotPower;
        bool inBand = (p >= 18 && p <= 20) || (p >= 24 && p <= 25) || (p >= 30 && p <= 31);
        EXPECT_TRUE(inBand) << p;
        bands[p < 21 ? 0 : p < 26 ? 1 : 2] = true;
        EXPECT_FALSE(m.bat.fourRuns || m.bat.sixRuns || m.bat.isFour);
        if (off) {
            EXPECT_EQ(m.bat.batsmanController->CurrentStateName(), "Off Side 2");
        }
        // The struck ball leaves 0.2 s later along the line to its aim point (a ground stroke is not raised).
        world.StepSeconds(0.15f);
        EXPECT_EQ(m.bowler->strokesLaunched, 0);
        world.StepSeconds(0.1f);
        ASSERT_EQ(m.bowler->strokesLaunched, 1);
        EXPECT_LT(Elevation(m.bowler->lastLaunchDirection), 5);
        EXPECT_NE(StruckBall(), nullptr);
        EXPECT_FALSE(m.bowler->instantiateBall);
    }
    EXPECT_TRUE(bands[0] && bands[1] && bands[2]);
}

TEST(CricketBatting, APerfectStrokeIsALoftedFourOrSixAndTheUmpireSignalsIt) {
    bool seen[2] = {false, false};
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        TestWorld world({.seed = seed});
        Innings m = StartFirstDelivery(world);
        ASSERT_NE(m.bowler, nullptr);
        PressSide(m, true, ShotZones::Perfect);
        bool four = m.bat.isFour;
        seen[four ? 0 : 1] = true;
        EXPECT_EQ(m.bat.fourRuns, four);
        EXPECT_EQ(m.bat.sixRuns, !four);
        EXPECT_TRUE(four ? m.bat.shotPower >= 38 && m.bat.shotPower <= 41 : m.bat.shotPower >= 45 && m.bat.shotPower <= 50);
        world.StepSeconds(0.15f);
        ASSERT_EQ(m.bowler->strokesLaunched, 1);
        float e = Elevation(m.bowler->lastLaunchDirection);
        if (four) {
            EXPECT_GE(e, 15 - 0.01f);
            EXPECT_LE(e, 20 + 0.01f);
        } else {
            EXPECT_GE(e, 38 - 0.01f);
            EXPECT_LE(e, 48 + 0.01f);
        }
        EXPECT_EQ(StruckBall()->GetComponent<ShotBallData>()->isFour, four);
        // The slider shows a perfect stroke at its middle.
        world.StepSeconds(0.6f);
        EXPECT_FLOAT_EQ(m.ui.timingSlider->value(), 0.5f);
        EXPECT_EQ(Shown(m.ui.timingText), "Perfect");
        // The umpire signals after the camera's return: 7.5 s of flight, 1 s back.
        EXPECT_EQ(m.gm.umpireController->CurrentStateName(), "Idle");
        world.StepSeconds(7.5f + 1.2f - 0.75f);
        EXPECT_EQ(m.gm.umpireController->CurrentStateName(), four ? "Four" : "Six");
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(CricketBatting, TheScoreChangesOnlyWhenTheCameraIsBackAndTheCameraFollowsTheBall) {
    TestWorld world({.seed = 3});
    Innings m = StartFirstDelivery(world);
    ASSERT_NE(m.bowler, nullptr);
    fw::Transform& cam = m.bowler->cam->transform();
    fw::Vec3 restPos = cam.Position();
    fw::Quat restRot = cam.Rotation();
    PressSide(m, true, ShotZones::Early);
    world.StepSeconds(0.25f);
    ASSERT_EQ(m.bowler->strokesLaunched, 1);
    EXPECT_TRUE(m.bowler->isLookBall);  // 0.05 s after the launch
    EXPECT_GT(fw::Vec3::Distance(cam.Position(), restPos), 1e-4f);  // shaken by the hit
    fw::Object* ball = StruckBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->GetComponent<fw::Rigidbody>()->velocity().Length() > 10);
    world.StepSeconds(2);
    // The shake is over and the camera stands where it did; it turned towards the ball.
    EXPECT_LT(fw::Vec3::Distance(cam.Position(), restPos), 1e-4f);
    fw::Vec3 toBall = (StruckBall()->transform.Position() - cam.Position()).Normalized();
    EXPECT_GT(fw::Vec3::Dot(cam.Forward(), toBall), fw::Vec3::Dot(restRot * fw::Vec3{0, 0, 1}, toBall));
    int runs = m.bat.runs;
    EXPECT_GE(runs, 1);  // the struck ball is in a run zone
    EXPECT_EQ(m.bat.score, 0);
    // 5.5 s after the launch the ball is removed; the camera comes back over 1 s; then the runs count.
    world.StepSeconds(0.2f + 5.5f - 2.25f + 0.05f);
    EXPECT_EQ(StruckBall(), nullptr);
    EXPECT_FALSE(m.bowler->isLookBall);
    world.StepSeconds(0.85f);
    EXPECT_EQ(StruckBall(), nullptr);
    EXPECT_EQ(m.bat.score, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(m.bat.score, m.bat.runs);
    EXPECT_GE(m.bat.score, 1);
    EXPECT_EQ(Shown(m.ui.perBallRunText), std::to_string(m.bat.score));
    EXPECT_LT(fw::Vec3::Distance(cam.Position(), restPos), 1e-4f);
    EXPECT_GT(std::fabs(fw::Quat::Dot(cam.Rotation(), restRot)), 0.9999f);
    // No umpire's signal for a ground stroke; the score label follows the read-out; the next delivery comes.
    EXPECT_EQ(m.gm.umpireController->CurrentStateName(), "Idle");
    EXPECT_EQ(Shown(m.ui.scoreText), "Score: 0");
    world.StepSeconds(2.2f);
    EXPECT_EQ(Shown(m.ui.scoreText), "Score: " + std::to_string(m.bat.score));
    ASSERT_TRUE(world.StepUntil(60 * 20, [&] { return m.bowler->deliveriesBowled >= 2; }));
}

TEST(CricketBatting, AStruckBallThatReachesNoZoneScoresNothingNotTheLastDeliverysRuns) {
    TestWorld world({.seed = 4});
    Innings m = StartFirstDelivery(world);
    ASSERT_NE(m.bowler, nullptr);
    // The last delivery was a six; this one's ball is struck where no run zone is.
    m.bat.runs = 6;
    m.bat.score = 6;
    ASSERT_TRUE(world.StepUntil(60 * 30, [&] { return m.bowler->deliveriesBowled >= 2; }));
    EXPECT_EQ(m.bat.runs, 0);
    for (auto& z : m.gm.boundaryZonesColliders) z->object().SetActive(false);
    PressSide(m, true, ShotZones::Early);
    world.StepSeconds(0.2f + 5.5f + 1.1f);
    EXPECT_EQ(m.bowler->strokesLaunched, 1);
    EXPECT_EQ(m.bat.score, 6);
    EXPECT_EQ(Shown(m.ui.perBallRunText), "0");
}

TEST(CricketBatting, AStrokeWhoseBallIsGoneStrikesNothingAndTheMatchGoesOn) {
    TestWorld world({.seed = 6});
    Innings m = StartFirstDelivery(world);
    ASSERT_NE(m.bowler, nullptr);
    PressSide(m, true, ShotZones::Perfect);
    // The ball is removed within the stroke's delay.
    fw::Destroy(m.bowler->instantiateBall.Get());
    world.StepSeconds(1);
    EXPECT_EQ(m.bowler->strokesLaunched, 0);
    EXPECT_EQ(StruckBall(), nullptr);
    EXPECT_EQ(m.bat.score, 0);
    ASSERT_TRUE(world.StepUntil(60 * 20, [&] { return m.bowler->deliveriesBowled >= 2; }));
    // After a dot or a dismissal the buttons (or the arrow keys) still press: nothing is struck either.
    ASSERT_TRUE(world.StepUntil(60 * 20, [&] { return !m.bowler->instantiateBall && m.bowler->deliveriesBowled >= 2 &&
                                                      Shown(m.ui.perBallRunText) != "0"; }));
    int before = m.bowler->strokesLaunched;
    world.TapKey(fw::KeyCode::LeftArrow);
    world.StepSeconds(0.5f);
    EXPECT_EQ(m.bowler->strokesLaunched, before);
}

TEST(CricketBatting, TheBoundaryGivesFourOrSixAsPlayedAndTheZonesHandOnOutwards) {
    struct Case {
        bool hasData, isFour;
        int runs;
    };
    for (Case c : {Case{true, true, 4}, Case{true, false, 6}, Case{false, false, 4}}) {
        SCOPED_TRACE(c.runs);
        TestWorld world;
        Innings m = StartFirstDelivery(world);
        ASSERT_NE(m.bowler, nullptr);
        auto& zones = m.gm.boundaryZonesColliders;
        ASSERT_GE(zones.size(), 2u);
        for (auto& z : zones) z->SetEnabled(false);
        fw::Collider* boundary = zones.back().Get();
        auto* info = boundary->GetComponent<BoundaryZoneDetection>();
        ASSERT_TRUE(info->isFourSixZone);
        boundary->SetEnabled(true);
        // A struck ball flying out through the boundary zone.
        fw::Object* ball = fw::CreateObject("Test Struck Ball");
        ball->tag = "ShotBall";
        float r = static_cast<fw::SphereCollider*>(boundary)->radius;
        ball->transform.SetPosition(boundary->transform().Position() + fw::Vec3{r - 2, 0.5f, 0});
        ball->AddComponent<fw::SphereCollider>()->radius = 0.05f;
        auto* rb = ball->AddComponent<fw::Rigidbody>();
        rb->useGravity = false;
        if (c.hasData) ball->AddComponent<ShotBallData>()->isFour = c.isFour;
        world.Step(3);
        EXPECT_EQ(m.bat.runs, c.hasData ? c.runs : info->runsInThisZone);
        fw::Vibration::Reset();
        rb->SetVelocity({30, 0, 0});
        world.StepSeconds(0.5f);
        EXPECT_EQ(fw::Vibration::Count(), 1u);  // leaving the boundary buzzes
        EXPECT_NE(info->instantiatedParticle.Get(), nullptr);
        for (auto& z : zones) EXPECT_FALSE(z->enabled());
    }
    // An inner zone hands on to the next one out.
    TestWorld world;
    Innings m = StartFirstDelivery(world);
    auto& zones = m.gm.boundaryZonesColliders;
    for (auto& z : zones) z->SetEnabled(false);
    zones[0]->SetEnabled(true);
    fw::Object* ball = fw::CreateObject("Test Struck Ball");
    ball->tag = "ShotBall";
    float r0 = static_cast<fw::SphereCollider*>(zones[0].Get())->radius;
    ball->transform.SetPosition(zones[0]->transform().Position() + fw::Vec3{r0 - 1, 0.5f, 0});
    ball->AddComponent<fw::SphereCollider>()->radius = 0.05f;
    auto* rb = ball->AddComponent<fw::Rigidbody>();
    rb->useGravity = false;
    world.Step(3);
    EXPECT_EQ(m.bat.runs, zones[0]->GetComponent<BoundaryZoneDetection>()->runsInThisZone);
    rb->SetVelocity({10, 0, 0});
    world.StepSeconds(0.4f);
    EXPECT_FALSE(zones[0]->enabled());
    EXPECT_TRUE(zones[1]->enabled());
    EXPECT_EQ(m.bat.runs, zones[1]->GetComponent<BoundaryZoneDetection>()->runsInThisZone);
}
