// What a ball game asks of the physics world: bouncy and slippery surfaces, collision exits, callbacks in a
// fixed order, triggers that move with their body, fast balls that never skip a thin trigger, smooth poses
// between fixed steps, and settings that end with their scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/testing/test_world.h"
#include "tests/platform/physics/physics_test_support.h"

using namespace fw;
using namespace fw::testing;

namespace {

std::vector<std::string> gLog;

class ContactLog : public Component {
protected:
    void OnCollisionEnter(const Collision& c) override { gLog.push_back("enter " + c.object->name); }
    void OnCollisionExit(const Collision& c) override { gLog.push_back("exit " + c.object->name); }
    void OnTriggerEnter(Collider& o) override { gLog.push_back(object().name + " entered by " + o.object().name); }
};

class BallPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    void TearDown() override { gLog.clear(); }
    TestWorld world;
};

// Highest point the ball reaches after its first bounce off the floor.
float ReboundHeight(TestWorld& world, float ballBounce, float floorBounce) {
    Object* floor = MakeFloor();
    floor->GetComponent<Collider>()->bounciness = floorBounce;
    Object* ball = MakeBall("Ball", {0, 2, 0}, 0.1f);
    ball->GetComponent<Collider>()->bounciness = ballBounce;
    bool falling = true;
    float peak = 0;
    for (int i = 0; i < 200; ++i) {
        world.Step();
        float vy = ball->GetComponent<Rigidbody>()->velocity().y;
        if (falling && vy > 0) falling = false;
        if (!falling) peak = std::max(peak, ball->transform.Position().y);
    }
    Destroy(floor);
    Destroy(ball);
    world.Step();
    return peak;
}

TEST_F(BallPhysicsTest, BouncinessTakesTheLargerSideAndFrictionSlowsASlidingBox) {
    // No bounce on either side stays on the floor; the larger of the two decides the rebound.
    EXPECT_LT(ReboundHeight(world, 0, 0), 0.15f);
    float half = ReboundHeight(world, 0.5f, 0);
    float full = ReboundHeight(world, 0, 0.9f);
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 1.2f);
    EXPECT_GT(full, half);

    // A box shoved along the floor goes much further on ice than on rubber.
    auto slide = [&](float friction) {
        Object* floor = MakeFloor();
        floor->GetComponent<Collider>()->friction = friction;
        Object* box = MakeBox("Box", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
        box->GetComponent<Collider>()->friction = friction;
        auto* rb = box->AddComponent<Rigidbody>();
        world.Step(10);
        rb->SetVelocity({4, 0, 0});
        world.Step(180);
        float x = box->transform.Position().x;
        Destroy(floor);
        Destroy(box);
        world.Step();
        return x;
    };
    float ice = slide(0.05f), rubber = slide(1.0f);
    EXPECT_GT(ice, 3 * rubber);
}

TEST_F(BallPhysicsTest, CollisionExitFollowsEnterWhenTheBallLeavesOrIsDestroyed) {
    Object* floor = MakeFloor();
    floor->AddComponent<ContactLog>();
    Object* ball = MakeBall("Ball", {0, 0.5f, 0}, 0.1f);
    ball->GetComponent<Collider>()->bounciness = 0;
    ASSERT_TRUE(world.StepUntil(120, [] { return !gLog.empty(); }));
    EXPECT_EQ(gLog.front(), "enter Ball");
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 6, 0});
    ASSERT_TRUE(world.StepUntil(30, [] { return gLog.size() >= 2; }));
    EXPECT_EQ(gLog[1], "exit Ball");

    // Destroyed while touching: the floor hears the exit.
    ASSERT_TRUE(world.StepUntil(240, [] { return gLog.size() >= 3; }));
    EXPECT_EQ(gLog[2], "enter Ball");
    Destroy(ball);
    world.Step(2);
    ASSERT_EQ(gLog.size(), 4u);
    EXPECT_EQ(gLog[3], "exit Ball");
}

TEST_F(BallPhysicsTest, TriggerCallbacksFollowTheOrderTheTriggersJoinedTheWorld) {
    // Eight overlapping triggers made in a scrambled order of place; the ball drops into all of them in one
    // step. The callbacks go out in the order the triggers were made, run after run.
    const int places[8] = {5, 2, 7, 0, 3, 6, 1, 4};
    std::vector<std::string> expected;
    std::vector<Object*> padding;
    for (int i = 0; i < 8; ++i) {
        std::string name = "Zone" + std::to_string(places[i]);
        Object* zone = MakeBox(name, {places[i] * 0.01f, 0, 0}, {2, 2, 2}, 0, true);
        zone->AddComponent<ContactLog>();
        expected.push_back(name + " entered by Ball");
        // Something in between, so the heap does not simply follow the order either.
        if (i % 2) padding.push_back(CreateObject("Padding" + std::to_string(i)));
    }
    Object* ball = MakeBall("Ball", {0, 0, 0}, 0.1f, true);
    (void)ball;
    world.Step(2);
    EXPECT_EQ(gLog, expected);
}

TEST_F(BallPhysicsTest, ATriggerOnAMovingBodyIsTestedWhereTheStepLeftIt) {
    // A sensor riding on a falling ball, and a thin static box below: the sensor reports the box in the very
    // step the ball reaches it.
    Object* ball = MakeBall("Ball", {0, 3, 0}, 0.1f);
    Object* sensor = CreateObject("Sensor", ball);
    auto* sphere = sensor->AddComponent<SphereCollider>();
    sphere->radius = 0.3f;
    sphere->isTrigger = true;
    sensor->AddComponent<ContactLog>();
    MakeBox("Plate", {0, 0, 0}, {4, 0.05f, 4}, 0, true);
    // The sensor reaches the plate when the ball is within its reach (0.3) plus the plate's half thickness.
    const float reach = 0.3f + 0.025f;
    float beforeStep = ball->transform.Position().y;
    for (int i = 0; i < 200 && gLog.empty(); ++i) {
        double fixedBefore = world.engine().time().fixedTime;
        float y = ball->transform.Position().y;
        world.Step();
        if (world.engine().time().fixedTime != fixedBefore) beforeStep = y;
        if (!gLog.empty()) {
            EXPECT_EQ(gLog.front(), "Sensor entered by Plate");
            // In the very step that brought it there: before that step it was still out of reach.
            EXPECT_LT(ball->transform.Position().y, reach + 1e-3f);
            EXPECT_GT(beforeStep, reach);
        }
    }
    ASSERT_FALSE(gLog.empty());
}

TEST_F(BallPhysicsTest, AFastContinuousBallNeverMissesAThinTrigger) {
    for (float speed : {10.0f, 30.0f, 60.0f}) {
        SCOPED_TRACE(speed);
        gLog.clear();
        Object* gate = MakeBox("Gate", {0, 1, 0}, {3, 3, 0.2f}, 0, true);
        gate->AddComponent<ContactLog>();
        Object* ball = MakeBall("Ball", {0, 1, -3}, 0.035f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
        rb->SetVelocity({0, 0, speed});
        world.StepSeconds(1.0f);
        EXPECT_GT(ball->transform.Position().z, 3);
        EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Gate entered by Ball"), 1);
        Destroy(gate);
        Destroy(ball);
        world.Step();
    }
}

TEST_F(BallPhysicsTest, AnInterpolatedBodyMovesSmoothlyBetweenStepsAndStepsFromItsOwnPose) {
    // Frames at 60 per second over 50 steps a second: without interpolation the ball stands still in some
    // frames and jumps in others; with it every frame moves it about the same way.
    auto frameMoves = [&](RigidbodyInterpolation mode) {
        Object* ball = MakeBall("Ball", {0, 1, 0}, 0.1f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->interpolation = mode;
        rb->SetVelocity({3, 0, 0});
        world.Step(3);
        std::vector<float> moves;
        float last = ball->transform.Position().x;
        for (int i = 0; i < 30; ++i) {
            world.Step();
            float x = ball->transform.Position().x;
            moves.push_back(x - last);
            last = x;
        }
        float endX = rb->position().x;
        Destroy(ball);
        world.Step();
        return std::pair{moves, endX};
    };
    auto [plain, plainEnd] = frameMoves(RigidbodyInterpolation::None);
    auto [smooth, smoothEnd] = frameMoves(RigidbodyInterpolation::Interpolate);
    EXPECT_NEAR(*std::min_element(plain.begin(), plain.end()), 0, 1e-4f);
    for (float m : smooth) EXPECT_NEAR(m, 3.0f / 60.0f, 0.01f);
    // The shown pose never feeds back into the simulation: the smooth ball is shown at most one step behind.
    EXPECT_LE(smoothEnd, plainEnd + 1e-4f);
    EXPECT_GT(smoothEnd, plainEnd - 3 * 0.02f - 1e-4f);
}

TEST_F(BallPhysicsTest, PhysicsSettingsGoBackToTheirDefaultsWhenASceneUnloads) {
    world.engine().RegisterScene(5, "Match", [](Scene&) {
        Physics::SetGravity({0, -20, 0});
        Physics::SetQueriesHitTriggers(false);
        Physics::IgnoreLayerCollision(3, 4);
    });
    world.engine().RegisterScene(6, "Garage", [](Scene&) {});
    world.engine().LoadSceneNow(5);
    EXPECT_EQ(Physics::Gravity().y, -20);
    world.engine().LoadScene(6);
    world.Step();
    EXPECT_EQ(Physics::Gravity().y, -9.81f);
    EXPECT_TRUE(Physics::QueriesHitTriggers());
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
}

}  // namespace
