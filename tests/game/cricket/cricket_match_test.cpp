// The cricket match played frame by frame on its real scene: the target, the tap to play, the bowler's
// deliveries with their side pattern, the dot ball, the bowled ball, the result and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/core/change_materials.h"
#include "game/core/material_renderer.h"
#include "game/cricket/ball_controller_ai.h"
#include "game/cricket/batting_controller.h"
#include "game/cricket/cricket_game_manager.h"
#include "game/cricket/cricket_ui_manager.h"
#include "game/scenes/cricket_scene.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/test_world.h"
#include "tests/game/services/ads_world.h"

using namespace ferrowind;
using fw::TestWorld;

namespace {

struct Match {
    TestWorld& world;
    CricketGameManager& gm;
    CricketUIManager& ui;
};

Match LoadMatch(TestWorld& world) {
    world.engine().RegisterScene(kCricketBuildIndex, kCricketSceneName, BuildCricketScene);
    world.engine().RegisterScene(1, "Garage Stand-in", [](fw::Scene&) {});
    world.engine().LoadSceneNow(kCricketBuildIndex);
    world.Step();
    return {world, *CricketGameManager::instance.Get(), *CricketUIManager::instance.Get()};
}

std::string Label(const fw::Ref<fw::Label>& l) { return l ? l->text : std::string("<none>"); }

// Taps to play and lets the bowler bowl until `deliveries` have been released.
void PlayUntilBowled(Match& m, int deliveries) {
    m.ui.StratGame();
    BallControllerAI* bowler = nullptr;
    ASSERT_TRUE(m.world.StepUntil(60 * 60, [&] {
        bowler = m.gm.activeBallController.Get();
        return bowler && bowler->deliveriesBowled >= deliveries;
    }));
}

}  // namespace

TEST(CricketMatch, StartsPausedWithATargetAndTapToPlayTakesOneSecond) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        TestWorld world({.seed = seed});
        Match m = LoadMatch(world);
        EXPECT_GE(m.gm.aIScore, 10);
        EXPECT_LE(m.gm.aIScore, 24);
        EXPECT_EQ(Label(m.gm.aiScoreText), "Target: " + std::to_string(m.gm.aIScore));
        EXPECT_EQ(fw::Time::TimeScale(), 0);
        EXPECT_EQ(Label(m.ui.ballsBalledText), "Balls: 0 / 6");
        if (seed > 1) continue;
        // Nothing moves behind the start screen, even when something sets the time going again (a reward).
        fw::Time::SetTimeScale(1);
        world.StepSeconds(5);
        EXPECT_FALSE(m.gm.bowlerObject->activeSelf());
        EXPECT_EQ(m.gm.currentBallNo, 0);
        fw::Time::SetTimeScale(0);

        m.ui.StratGame();
        EXPECT_EQ(fw::Time::TimeScale(), 1);
        EXPECT_TRUE(m.ui.LoadingPanel->activeSelf());
        world.StepSeconds(0.95f);
        EXPECT_TRUE(m.ui.LoadingPanel->activeSelf());
        EXPECT_EQ(m.gm.gameState, GameState::Home);
        world.StepSeconds(0.1f);
        EXPECT_FALSE(m.ui.LoadingPanel->activeSelf());
        EXPECT_FALSE(m.ui.tapToPlayPanel->activeSelf());
        EXPECT_TRUE(m.ui.gamePlayPanel->activeSelf());
        EXPECT_EQ(m.gm.gameState, GameState::Gameplay);
    }
}

TEST(CricketMatch, EverySixBallsHoldThreeOffAndThreeLegLinesAndTheSeventhRepeatsTheFirst) {
    TestWorld world({.seed = 3});
    Match m = LoadMatch(world);
    BallControllerAI& bowler = *m.gm.bowlerObject->GetComponent<BallControllerAI>();
    std::vector<ShotDirection> sides;
    for (int i = 0; i < 12; ++i) {
        bowler.GetRandomLineTarget();
        sides.push_back(bowler.shotDirection);
    }
    EXPECT_EQ(std::count(sides.begin(), sides.begin() + 6, ShotDirection::OffSideDirection), 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sides[size_t(i)], sides[size_t(i + 6)]);
}

TEST(CricketMatch, ALeftBallIsADotHalfASecondAfterPitchingAndTheMatchIsLostAfterTheLastBall) {
    TestWorld world({.seed = 5});
    Match m = LoadMatch(world);
    PlayUntilBowled(m, 1);
    BallControllerAI& bowler = *m.gm.activeBallController.Get();
    BattingController& bat = *BattingController::instance.Get();
    fw::Object* ball = bowler.instantiateBall.Get();
    ASSERT_NE(ball, nullptr);
    EXPECT_NE(ball->GetComponent<fw::Rigidbody>(), nullptr);
    // Flies on real physics towards the pitching point, then on: the dot comes after it pitched.
    fw::Vec3 bounce = bowler.bouncePoint->transform.Position();
    double pitchedAt = -1;
    ASSERT_TRUE(world.StepUntil(600, [&] {
        fw::Object* b = bowler.instantiateBall.Get();
        if (b && pitchedAt < 0 && b->transform.Position().z < bounce.z + 0.2f) pitchedAt = fw::Time::TimeSinceStart();
        return Label(m.ui.perBallRunText) == "Dot" || Label(m.ui.perBallRunText) == "Out";
    }));
    if (Label(m.ui.perBallRunText) == "Dot") {
        EXPECT_NEAR(fw::Time::TimeSinceStart() - pitchedAt, 0.5, 0.1);
        EXPECT_EQ(bat.score, 0);
    }
    // Every ball passes; six deliveries later the match is lost (a score below any target).
    ASSERT_TRUE(world.StepUntil(60 * 120, [&] { return m.gm.gameState == GameState::Lose; }));
    EXPECT_EQ(m.gm.currentBallNo, 6);
    EXPECT_EQ(Label(m.ui.ballsBalledText), "Balls: 6 / 6");
    EXPECT_TRUE(m.ui.matchFailPanel->activeSelf());
    EXPECT_TRUE(m.ui.LoadingPanel->activeSelf());
    EXPECT_EQ(bowler.deliveriesBowled, 6);
    // The bowler restarted from "Idle1" after each reset and never bowled a seventh.
    world.StepSeconds(10);
    EXPECT_EQ(bowler.deliveriesBowled, 6);
}

TEST(CricketMatch, ABowledBallCostsTwoAndShowsOutAndAWrongSidePressGivesOneOutcome) {
    TestWorld world({.seed = 2});
    Match m = LoadMatch(world);
    PlayUntilBowled(m, 1);
    BallControllerAI& bowler = *m.gm.activeBallController.Get();
    BattingController& bat = *BattingController::instance.Get();
    // Straight at the stumps.
    fw::Object* ball = bowler.instantiateBall.Get();
    ASSERT_NE(ball, nullptr);
    bowler.StopAllRoutines();
    ball->transform.SetPosition({0, 0.35f, 1.0f});
    ball->GetComponent<fw::Rigidbody>()->SetVelocity({0, 0, -10});
    ASSERT_TRUE(world.StepUntil(120, [&] { return Label(m.ui.perBallRunText) == "Out"; }));
    EXPECT_EQ(bat.score, -2);
    EXPECT_EQ(Label(m.ui.scoreText), "Score: 0");  // brought up to date with the read-out
    world.StepSeconds(2.2f);
    EXPECT_EQ(Label(m.ui.scoreText), "Score: -2");

    // Next delivery: a press on the wrong side, then the ball knocks the stumps anyway: one outcome, one
    // reset, and the match still ends after six.
    ASSERT_TRUE(world.StepUntil(60 * 30, [&] { return bowler.deliveriesBowled >= 2; }));
    bat.shotZones = ShotZones::Perfect;
    bat.ShotTheBall(bowler.shotDirection != ShotDirection::OffSideDirection);
    EXPECT_EQ(Label(m.ui.perBallRunText), "Wrong Direction");
    if (fw::Object* b = bowler.instantiateBall.Get()) {
        bowler.StopAllRoutines();
        b->transform.SetPosition({0, 0.35f, 1.0f});
        b->GetComponent<fw::Rigidbody>()->SetVelocity({0, 0, -10});
    }
    world.StepSeconds(1);
    EXPECT_EQ(bat.score, -2);
    ASSERT_TRUE(world.StepUntil(60 * 120, [&] { return m.gm.ResultChecked(); }));
    EXPECT_EQ(m.gm.currentBallNo, 6);
}

TEST(CricketMatch, TheResultWinsLosesOrDrawsThreeSecondsAfterTheCheck) {
    struct Case {
        int offset;
        GameState state;
        const char* panel;
    };
    for (Case c : {Case{1, GameState::Win, "win"}, Case{-1, GameState::Lose, "lose"}, Case{0, GameState::Draw, "win"}}) {
        SCOPED_TRACE(int(c.state));
        TestWorld world;
        Match m = LoadMatch(world);
        m.ui.StratGame();
        world.StepSeconds(1.1f);
        BattingController::instance->score = m.gm.aIScore + c.offset;
        m.gm.MatchResultCheck();
        m.gm.MatchResultCheck();  // a second check changes nothing
        world.StepSeconds(2.9f);
        EXPECT_EQ(m.gm.gameState, GameState::Gameplay);
        world.StepSeconds(0.2f);
        EXPECT_EQ(m.gm.gameState, c.state);
        fw::Object* shown = std::string(c.panel) == "win" ? m.ui.matchWinPanel.Get() : m.ui.matchFailPanel.Get();
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_TRUE(m.ui.LoadingPanel->activeSelf());
        EXPECT_FALSE(m.gm.batsmanObject->activeSelf());
    }
}

TEST(CricketMatch, ADeliveryThatCannotFlyEndsAsADotBall) {
    TestWorld world;
    Match m = LoadMatch(world);
    BallControllerAI& bowler = *m.gm.bowlerObject->GetComponent<BallControllerAI>();
    bowler.shortLengthPoint.clear();
    bowler.goodLengthPoint.clear();  // no pitching point
    PlayUntilBowled(m, 1);
    ASSERT_TRUE(world.StepUntil(60, [&] { return Label(m.ui.perBallRunText) == "Dot"; }));
    bowler.ballTemplate = nullptr;  // and no ball at all
    ASSERT_TRUE(world.StepUntil(60 * 120, [&] { return m.gm.gameState == GameState::Lose; }));
    EXPECT_EQ(m.gm.currentBallNo, 6);
}

TEST(CricketMatch, RematchReloadsTheMatchAndQuitGoesToTheGarageWithDefaultPhysics) {
    TestWorld world({.seed = 4});
    Match m = LoadMatch(world);
    m.gm.ReMatch();
    world.Step(2);
    ASSERT_TRUE(CricketGameManager::instance);
    EXPECT_EQ(world.engine().ActiveScene()->buildIndex(), kCricketBuildIndex);
    EXPECT_EQ(CricketGameManager::instance->currentBallNo, 0);
    // Escape opens the match's own pause with the same two choices.
    world.TapKey(fw::KeyCode::Escape);
    EXPECT_TRUE(CricketUIManager::instance->pausePanel->activeSelf());
    CricketGameManager::instance->QuitMatch();
    world.Step(2);
    EXPECT_EQ(world.engine().ActiveScene()->buildIndex(), 1);
    EXPECT_FALSE(CricketGameManager::instance);
    EXPECT_EQ(fw::Time::TimeScale(), 1);
}

// The rewarded ad the match shows at its start: earning its reward hands back the time scale that held when
// it was shown, and no delivery starts behind the start screen until the player taps to play.
TEST(CricketMatch, ARewardEarnedOnTheStartScreenStartsNoDelivery) {
    ferrowind::adstest::AdsWorld w;
    ASSERT_TRUE(w.StepUntilAllLoaded());
    w.world.engine().RegisterScene(5, "Match", BuildCricketScene);
    w.world.engine().LoadScene(5);
    ASSERT_TRUE(w.StepUntil([] { return CricketGameManager::instance.Get() != nullptr; }));
    ASSERT_TRUE(w.StepUntil([&] { return w.network().ShowingFormat() == fw::ads::AdFormat::Rewarded; }));
    w.world.StepRealSeconds(1.5f);
    ASSERT_TRUE(w.ClickClose());
    ASSERT_TRUE(w.StepUntil([&] { return w.network().ShowingFormat() != fw::ads::AdFormat::Rewarded; }));
    w.world.Step(2);
    // The start screen holds the time still; the reward gives that back instead of setting it going.
    EXPECT_EQ(fw::Time::TimeScale(), 0);
    w.world.StepRealSeconds(10);
    CricketGameManager& gm = *CricketGameManager::instance.Get();
    EXPECT_EQ(gm.gameState, GameState::Home);
    EXPECT_EQ(gm.currentBallNo, 0);
    EXPECT_FALSE(gm.bowlerObject->activeSelf());
    EXPECT_TRUE(CricketUIManager::instance->tapToPlayPanel->activeSelf());
}

TEST(CricketMatch, AMissedTimingScoresNothingAndMovesTheSliderAndAWrongSideShowsWrongDirection) {
    struct Case {
        ShotZones zone;
        bool rightSide;
        const char* text;
        float lo, hi;
    };
    for (Case c : {Case{ShotZones::TooEarly, true, "0", 0.76f, 1.0f}, Case{ShotZones::Late, true, "0", 0.1f, 0.3f},
                   Case{ShotZones::Perfect, false, "Wrong Direction", 0, 0}}) {
        SCOPED_TRACE(c.text);
        TestWorld world({.seed = 9});
        Match m = LoadMatch(world);
        PlayUntilBowled(m, 1);
        BallControllerAI& bowler = *m.gm.activeBallController.Get();
        BattingController& bat = *BattingController::instance.Get();
        bat.shotZones = c.zone;
        bool offSide = bowler.shotDirection == ShotDirection::OffSideDirection;
        fw::Button* button = (offSide == c.rightSide) ? m.ui.offSideShotButton.Get() : m.ui.legSideShotButton.Get();
        ASSERT_TRUE(button->interactable);
        button->onClick.Invoke();
        EXPECT_FALSE(m.ui.offSideShotButton->interactable);
        EXPECT_EQ(Label(m.ui.perBallRunText), c.text);
        EXPECT_EQ(bat.score, 0);
        button->onClick.Invoke();  // a second press strikes nothing
        world.StepSeconds(0.6f);
        if (c.rightSide) {
            EXPECT_EQ(Label(m.ui.timingText), c.zone == ShotZones::TooEarly ? "TooEarly" : "Late");
            EXPECT_GE(m.ui.timingSlider->value(), c.lo);
            EXPECT_LE(m.ui.timingSlider->value(), c.hi);
        }
        // The next delivery comes, with the slider and cue reset.
        ASSERT_TRUE(world.StepUntil(60 * 20, [&] { return bowler.deliveriesBowled >= 2; }));
        EXPECT_EQ(m.ui.timingSlider->value(), 0);
        EXPECT_EQ(Label(m.ui.timingText), "");
    }
}

TEST(CricketMatch, TheTeamScreensShowTheTeamsAndTheirPlayersAndCloseBackToTheStart) {
    TestWorld world;
    Match m = LoadMatch(world);
    ASSERT_TRUE(world.ClickButton("Teams Button"));
    EXPECT_TRUE(m.ui.myTeamsDeckPanel->activeSelf());
    ASSERT_TRUE(world.ClickButton("Team Roadside Rovers"));
    EXPECT_TRUE(m.ui.teamsPlayerPanel->activeSelf());
    EXPECT_NE(world.engine().FindObject("Player Arun Pike"), nullptr);
    // The kits: the batsman wears the home team's shirt, the bowler the visitors'.
    auto shirtOf = [](fw::Object* figure) {
        return figure->GetComponent<ChangeMaterials>()->shirtModel->GetComponent<MaterialRenderer>()->sharedMaterial->materialName;
    };
    EXPECT_EQ(shirtOf(m.gm.batsmanObject.Get()), "Ferrowind Fixers Shirt");
    EXPECT_EQ(shirtOf(m.gm.bowlerObject.Get()), "Roadside Rovers Shirt");
    m.ui.ClosePlayerPanel();
    EXPECT_TRUE(m.ui.tapToPlayPanel->activeSelf());
}
