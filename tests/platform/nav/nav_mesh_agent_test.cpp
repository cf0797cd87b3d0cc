/*
 * Walks agents over small yards frame by frame and checks where they end up, what path state they
 * report and what gets logged. Each test creates its Engine first, lays ground and blocks, calls
 * Navigation::Rebuild and only then adds agents, so an agent has a mesh to join from the start.
 * Orders go in through SetDestination, Warp, SetEnabled and public fields. Results are read after
 * stepping frames of 1/60 s, and the lambdas passed to StepUntil both sample values and decide
 * when to stop. The agents share one crowd held by Navigation, which some tests inspect for its
 * agent count and radius.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nav_test_support.h"

using fw::Engine;
using fw::NavMeshAgent;
using fw::Navigation;
using fw::Vec3;
using namespace navtest;

namespace {

// A 30 x 30 yard with a 12 m wall across the middle, between x = -0.5 and 0.5.
void BuildWalledYard(Engine& engine) {
    // The yard reaches 15 m from the origin and the wall ends at z = -6 and 6, which leaves a 9 m
    // gap at each end. ASSERT_TRUE returns from the function it stands in, so this helper has to
    // return void.
    AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
    AddBlock(engine, "Wall", {0, 1, 0}, {1, 2, 12});
    ASSERT_TRUE(Navigation::Rebuild());
}

// How far the agent's centre is from the wall's footprint.
float DistanceFromWall(Vec3 p) {
    // Each axis gives how far p lies beyond the wall's half size, or 0 when it is within it, so a
    // point inside the footprint measures 0. For p = (2.5, 0, 7.5), dx is 2 and dz is 1.5, which
    // makes 2.5 m.
    float dx = std::max(std::fabs(p.x) - 0.5f, 0.0f), dz = std::max(std::fabs(p.z) - 6.0f, 0.0f);
    return std::hypot(dx, dz);
}

}  // namespace

TEST(NavMeshAgent, DrivesAroundAWallAndStopsWithinItsStoppingDistance) {
    // With 0 the agent counts as arrived only when its remaining distance is exactly 0; with 1.5
    // it has to stop short of the goal.
    for (float stopping : {0.0f, 1.5f}) {
        SCOPED_TRACE(stopping);
        Engine engine;
        BuildWalledYard(engine);
        NavMeshAgent* agent = AddAgent(engine, "Customer", {-6, 0, 0});
        agent->stoppingDistance = stopping;
        const Vec3 goal{6, 0, 0};
        ASSERT_TRUE(agent->SetDestination(goal));
        // SetDestination only accepts the order. The path is worked out later, so it must still be
        // pending before a frame has run.
        EXPECT_TRUE(agent->pathPending());

        // Starting values that any sample replaces: nowhere in the yard is as much as 100 m from
        // the wall, and no |z| is below 0.
        float closestToWall = 100, widest = 0;
        // The limit is 1200 frames, 20 s of simulated time. The lambda runs after every frame, so
        // the two extremes cover the whole walk and not just its end.
        bool arrived = StepUntil(engine, 60 * 20, [&] {
            Vec3 p = agent->transform().Position();
            closestToWall = std::min(closestToWall, DistanceFromWall(p));
            widest = std::max(widest, std::fabs(p.z));
            return Arrived(*agent);
        });
        ASSERT_TRUE(arrived);
        EXPECT_GT(closestToWall, 0.3f) << "the agent's body cut into the wall";
        EXPECT_GT(widest, 6.0f) << "it went round an end of the wall";
        Step(engine, 60);  // braking
        Vec3 end = agent->transform().Position();
        // With a stopping distance of 1.5 the resting place must be between 0.45 m and 1.6 m from
        // the goal; with 0, at most 0.1 m.
        EXPECT_LE(FlatDistance(end, goal), stopping + 0.1f);
        // Braking from full speed carries it some way into the stopping distance, not all the way.
        EXPECT_GE(FlatDistance(end, goal), stopping * 0.3f);
        EXPECT_LE(agent->remainingDistance(), stopping) << "at rest it still counts as arrived";
        EXPECT_LT(agent->velocity().Length(), 0.05f);
        EXPECT_TRUE(agent->hasPath()) << "arriving keeps the path until it is reset";
    }
}

TEST(NavMeshAgent, UnreachableDestinationsAreRefusedAndTheCurrentOneKept) {
    // Declared before the engine and so destroyed after it, which keeps the capture running while
    // the engine shuts down.
    LogCapture log;
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
    AddGround(engine, "Island", {40, 0, 0}, 10, 10);
    // The four walls overlap at the corners and close off a space 5.5 m square. That is wide
    // enough to hold mesh of its own, so a target inside is refused for lack of a connection, not
    // for lack of floor.
    AddBlock(engine, "PenNorth", {8, 1, 11}, {6, 2, 0.5f});
    AddBlock(engine, "PenSouth", {8, 1, 5}, {6, 2, 0.5f});
    AddBlock(engine, "PenEast", {11, 1, 8}, {0.5f, 2, 6});
    AddBlock(engine, "PenWest", {5, 1, 8}, {0.5f, 2, 6});
    ASSERT_TRUE(Navigation::Rebuild());
    NavMeshAgent* agent = AddAgent(engine, "Customer", {-5, 0, -5});
    const Vec3 goal{-5, 0, 5};
    ASSERT_TRUE(agent->SetDestination(goal));

    struct Case {
        const char* name;
        Vec3 target;
        // True only for input that is no position at all. A target that is merely out of reach is
        // refused without that error.
        bool logsError;
    };
    // The island begins at x = 35, 20 m past the yard's edge. The high target is straight above
    // the current goal, so its height alone can be the reason for refusing it.
    const Case cases[] = {
        {"a separate island", {40, 0, 0}, false},
        {"inside a walled pen", {8, 0, 8}, false},
        {"far off the mesh", {0, 0, 100}, false},
        {"high above the mesh", {-5, 10, 5}, false},
        {"not a number", {0, std::numeric_limits<float>::quiet_NaN(), 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an error logged by an earlier case could satisfy the check for this one.
        fw::Log::ClearCaptured();
        EXPECT_FALSE(agent->SetDestination(c.target));
        EXPECT_EQ(LogCapture::Has("is not a position", fw::LogLevel::Error), c.logsError);
        EXPECT_TRUE(agent->hasDestination());
        EXPECT_LT(FlatDistance(agent->destination(), goal), 0.01f);
    }
    // No frame ran during the loop, so the first order was still pending through all the refusals.
    // Arriving at goal shows that they did not cancel or replace it.
    EXPECT_TRUE(StepUntil(engine, 60 * 10, [&] { return Arrived(*agent); }));
    EXPECT_LT(FlatDistance(agent->transform().Position(), goal), 0.1f);
}

TEST(NavMeshAgent, DisabledAgentLeavesTheCrowdAndResumesWhenEnabled) {
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
    ASSERT_TRUE(Navigation::Rebuild());
    Navigation& nav = *Navigation::Current();
    NavMeshAgent* agent = AddAgent(engine, "Customer", {-8, 0, 0});
    const Vec3 goal{8, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    Step(engine, 30);
    // Half a second must have carried it more than a metre, so that the spot it holds later
    // differs from its starting point.
    ASSERT_GT(agent->transform().Position().x, -7.0f);

    agent->SetEnabled(false);
    // No frame is stepped between disabling and these checks: the agent leaves the crowd and drops
    // its path within the call itself.
    EXPECT_EQ(nav.CrowdAgentCount(), 0);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    Vec3 held = agent->transform().Position();
    Step(engine, 60);
    // An exact comparison, because nothing may write to the transform while the agent is disabled;
    // even a tiny drift fails.
    EXPECT_EQ(agent->transform().Position(), held);
    EXPECT_FALSE(agent->SetDestination({0, 0, 5})) << "a disabled agent takes no orders";

    agent->SetEnabled(true);
    EXPECT_EQ(nav.CrowdAgentCount(), 1);
    EXPECT_LT(FlatDistance(agent->transform().Position(), held), 0.01f) << "it re-joins where it stood";
    // The destination is not given again, and the one tried while disabled was refused. The agent
    // has to take up the goal it had before and plan a new path to it.
    EXPECT_TRUE(StepUntil(engine, 60 * 10, [&] { return Arrived(*agent); }));
    EXPECT_LT(FlatDistance(agent->transform().Position(), goal), 0.1f);
}

TEST(NavMeshAgent, StoppedAgentHoldsItsPlaceAndKeepsItsDestination) {
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
    ASSERT_TRUE(Navigation::Rebuild());
    NavMeshAgent* agent = AddAgent(engine, "Customer", {-8, 0, 0});
    const Vec3 goal{8, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    Step(engine, 30);

    // Unlike disabling, stopping leaves the path and the destination in place, so clearing the
    // flag is enough to carry on.
    agent->isStopped = true;
    // 45 frames are 0.75 s, which leaves some margin before the resting position is taken.
    Step(engine, 45);  // braking from full speed takes under half a second
    Vec3 held = agent->transform().Position();
    Step(engine, 60);
    EXPECT_LT(FlatDistance(agent->transform().Position(), held), 0.01f);
    EXPECT_LT(agent->velocity().Length(), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(FlatDistance(agent->destination(), goal), 0.01f);
    // On open ground the path is a straight line, so the remaining path length must match the flat
    // distance from the resting place to the goal.
    EXPECT_NEAR(agent->remainingDistance(), FlatDistance(held, goal), 0.1f);

    agent->isStopped = false;
    EXPECT_TRUE(StepUntil(engine, 60 * 10, [&] { return Arrived(*agent); }));
    EXPECT_LT(FlatDistance(agent->transform().Position(), goal), 0.1f);
}

TEST(NavMeshAgent, WarpMovesToTheMeshAndForgetsThePath) {
    LogCapture log;
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
    ASSERT_TRUE(Navigation::Rebuild());
    NavMeshAgent* agent = AddAgent(engine, "Customer", {-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Step(engine, 20);

    // The target is half a metre above the yard; Warp finds the mesh below it and puts the agent
    // there rather than at the height given.
    ASSERT_TRUE(agent->Warp({0, 0.5f, 5}));
    Vec3 p = agent->transform().Position();
    EXPECT_LT(FlatDistance(p, {0, 0, 5}), 0.01f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f) << "put down on the ground";
    EXPECT_FALSE(agent->hasPath());
    // Having no path reads as exactly 0, whereas a pending path reads as infinity. A caller that
    // looks at the distance alone would take 0 for arrival, which is why Arrived also asks
    // hasPath.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    Step(engine, 30);
    EXPECT_LT(FlatDistance(agent->transform().Position(), {0, 0, 5}), 0.05f) << "no destination, no walking";

    // A target away from the mesh is only a warning and the agent stays where it was, still on the
    // mesh. Calling Warp on a disabled agent is logged as an error instead, even though the target
    // itself is good.
    EXPECT_FALSE(agent->Warp({0, 0, 100}));
    EXPECT_TRUE(LogCapture::Has("is not near the navigation mesh", fw::LogLevel::Warning));
    EXPECT_LT(FlatDistance(agent->transform().Position(), {0, 0, 5}), 0.05f);
    EXPECT_TRUE(agent->isOnNavMesh());

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->Warp({3, 0, 3}));
    EXPECT_TRUE(LogCapture::Has("Warp can only be called on an active agent", fw::LogLevel::Error));
}

TEST(NavMeshAgent, RemainingDistanceFollowsThePathDownToZero) {
    Engine engine;
    BuildWalledYard(engine);
    NavMeshAgent* agent = AddAgent(engine, "Customer", {-6, 0, -2});
    const Vec3 goal{6, 0, 2};
    // Planned from the agent's own start, so the two lengths can be compared. The straight line is
    // only hypot(12, 4) = 12.6 m, so a length over 14 m shows that the plan goes round the wall.
    const float planned = PathLength(Navigation::CalculatePath({-6, 0, -2}, goal));
    ASSERT_GT(planned, 14.0f);
    ASSERT_TRUE(agent->SetDestination(goal));
    // Infinity keeps any comparison with a stopping distance false until the path is known.
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity()) << "unknown while pending";
    ASSERT_TRUE(StepUntil(engine, 60, [&] { return !agent->pathPending(); }));
    float last = agent->remainingDistance();
    EXPECT_NEAR(last, planned, planned * 0.1f);

    bool neverGrew = true;
    ASSERT_TRUE(StepUntil(engine, 60 * 20, [&] {
        // The variable last carries the value from one frame to the next. Rises of up to 5 cm are
        // let through; a bigger one means that the distance jumped while the agent was walking.
        float now = agent->remainingDistance();
        if (now > last + 0.05f) neverGrew = false;
        last = now;
        return Arrived(*agent);
    }));
    EXPECT_TRUE(neverGrew);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST(NavMeshAgent, PositionAndRotationFlagsDecideWhatTheObjectFollows) {
    struct Case {
        bool updatePosition;
        bool updateRotation;
    };
    // In the last case the agent walks on while its object stays behind and only turns, so the two
    // positions have to be read separately.
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string("updatePosition ") + (c.updatePosition ? "on" : "off") + ", updateRotation " +
                     (c.updateRotation ? "on" : "off"));
        Engine engine;
        AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
        ASSERT_TRUE(Navigation::Rebuild());
        NavMeshAgent* agent = AddAgent(engine, "Customer", {-8, 0, 0});
        agent->updatePosition = c.updatePosition;
        agent->updateRotation = c.updateRotation;
        ASSERT_TRUE(agent->SetDestination({8, 0, 0}));  // along +x, the object faces +z
        Step(engine, 90);

        // nextPosition is the agent's own place in the crowd, which moves on even when
        // updatePosition keeps the object from following.
        EXPECT_GT(agent->nextPosition().x, -4.0f) << "the agent walks either way";
        Vec3 objectAt = agent->transform().Position();
        if (c.updatePosition)
            EXPECT_LT(FlatDistance(objectAt, agent->nextPosition()), 0.01f);
        else
            EXPECT_LT(FlatDistance(objectAt, {-8, 0, 0}), 0.01f);
        Vec3 forward = agent->transform().Forward();
        // The heading comes from the velocity, so it has to be read while the agent is under way.
        // A dot product above 0.95 means facing within about 18 degrees of it.
        Vec3 heading = agent->velocity().Normalized();
        if (c.updateRotation)
            EXPECT_GT(Vec3::Dot(forward, heading), 0.95f);
        else
            EXPECT_GT(forward.z, 0.999f);
    }
}

TEST(NavMeshAgent, TurnsNoFasterThanItsAngularSpeed) {
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
    ASSERT_TRUE(Navigation::Rebuild());
    NavMeshAgent* agent = AddAgent(engine, "Customer", {0, 0, 0});
    agent->angularSpeed = 90;
    // Straight behind it: a half turn at 90 degrees a second takes two seconds.
    ASSERT_TRUE(agent->SetDestination({0, 0, -10}));
    // One second allows 90 degrees of the half turn. The lower bound leaves time for the path to
    // arrive and the turn to begin; the upper one allows a few frames of slack.
    Step(engine, 60);
    float turned = Vec3::Angle(Vec3::Forward(), agent->transform().Forward());
    EXPECT_GT(turned, 60.0f);
    EXPECT_LT(turned, 95.0f);
}

TEST(NavMeshAgent, CrowdSlotsSurviveDestroyedAgentsAndAGrowingCrowd) {
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 40, 40);
    ASSERT_TRUE(Navigation::Rebuild());
    Navigation& nav = *Navigation::Current();
    NavMeshAgent* a = AddAgent(engine, "A", {-8, 0, -6});
    NavMeshAgent* b = AddAgent(engine, "B", {-8, 0, 0});
    NavMeshAgent* c = AddAgent(engine, "C", {-8, 0, 6});
    // The walkers keep to parallel lanes 6 m apart, and D later gets a lane of its own at z = 12,
    // so nobody has to give way on the way to a goal.
    ASSERT_TRUE(a->SetDestination({8, 0, -6}));
    ASSERT_TRUE(b->SetDestination({8, 0, 0}));
    ASSERT_TRUE(c->SetDestination({8, 0, 6}));
    Step(engine, 20);

    engine.Destroy(&b->object());
    // The count is read only after a frame has followed the Destroy call.
    Step(engine, 1);
    EXPECT_EQ(nav.CrowdAgentCount(), 2);
    // The newcomer takes the freed slot; it must not inherit B's walk or anyone else's.
    NavMeshAgent* d = AddAgent(engine, "D", {8, 0, 12});
    ASSERT_TRUE(d->SetDestination({-8, 0, 12}));
    EXPECT_EQ(nav.CrowdAgentCount(), 3);
    fw::Ref<NavMeshAgent> refs[] = {a, c, d};
    // In the same order as refs, since the loop below pairs them by index.
    const Vec3 goals[] = {{8, 0, -6}, {8, 0, 6}, {-8, 0, 12}};
    EXPECT_TRUE(StepUntil(engine, 60 * 15, [&] {
        for (auto& r : refs)
            if (!Arrived(*r)) return false;
        return true;
    }));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(refs[i]->name());
        EXPECT_LT(FlatDistance(refs[i]->transform().Position(), goals[i]), 0.2f);
    }

    // More agents than the crowd first had room for: it grows, and nobody moves for it.
    std::vector<NavMeshAgent*> many;
    // Rows of eight, 2 m apart: i = 10 is column 2 of row 1, at (-11, 0, -13). The division i / 8
    // has to stay in integers to give whole rows.
    for (int i = 0; i < 40; ++i)
        many.push_back(AddAgent(engine, "M" + std::to_string(i), {-15.0f + float(i % 8) * 2, 0, -15.0f + float(i / 8) * 2}));
    EXPECT_EQ(nav.CrowdAgentCount(), 43);
    // No frame has run since these agents were added, so any shift from their grid points would
    // come from joining or from the crowd's growth, not from walking.
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(many[size_t(i)]->isOnNavMesh());
        EXPECT_LT(FlatDistance(many[size_t(i)]->transform().Position(),
                               {-15.0f + float(i % 8) * 2, 0, -15.0f + float(i / 8) * 2}),
                  0.01f);
    }
    EXPECT_TRUE(a->hasPath()) << "the earlier agents keep their paths through the regrowth";
}

TEST(NavMeshAgent, OffMeshAgentsSnapWhenCloseAndWaitWhenNot) {
    LogCapture log;
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 20, 20);  // edges at 10 m
    ASSERT_TRUE(Navigation::Rebuild());
    struct Case {
        const char* name;
        Vec3 at;
        bool onMesh;
    };
    // One sideways and one upward miss on each side of the limit: 0.2 m out and 0.8 m up are
    // snapped, 4 m out and 6 m up are not.
    const Case cases[] = {
        {"just past the edge", {10.2f, 0, 0}, true},
        {"a little above the ground", {3, 0.8f, 3}, true},
        {"well off to the side", {14, 0, 0}, false},
        {"high above", {0, 6, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::Log::ClearCaptured();
        NavMeshAgent* agent = AddAgent(engine, c.name, c.at);
        EXPECT_EQ(agent->isOnNavMesh(), c.onMesh);
        Vec3 p = agent->transform().Position();
        if (c.onMesh) {
            // The search distance of 1 cm accepts only a point that already lies on the mesh.
            EXPECT_TRUE(Navigation::SamplePosition(p, 0.01f)) << "snapped onto the mesh";
            EXPECT_LT(Vec3::Distance(p, c.at), 1.2f);
        } else {
            EXPECT_EQ(p, c.at) << "left where it was put";
            EXPECT_TRUE(LogCapture::Has("is not near the navigation mesh", fw::LogLevel::Warning));
            // The target is good ground, so the refusal is about the agent, which has not joined
            // the mesh yet.
            EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
            EXPECT_TRUE(LogCapture::Has("SetDestination can only be called on an active agent", fw::LogLevel::Error));
            // Brought to the yard, it joins at the next frame.
            agent->transform().SetPosition({-5, 0, 5});
            Step(engine, 1);
            EXPECT_TRUE(agent->isOnNavMesh());
        }
    }
}

TEST(NavMeshAgent, MovingTheObjectByHandTakesTheAgentAlong) {
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
    ASSERT_TRUE(Navigation::Rebuild());
    NavMeshAgent* agent = AddAgent(engine, "Customer", {-8, 0, 0});
    const Vec3 goal{8, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    Step(engine, 30);

    // Writes the transform directly instead of calling Warp. The agent has to notice the move by
    // itself and, unlike after Warp, keep its destination.
    agent->transform().SetPosition({-8, 0, 8});
    Step(engine, 1);
    // The tolerance covers the stretch it may already walk within that frame.
    EXPECT_LT(FlatDistance(agent->nextPosition(), {-8, 0, 8}), 0.2f);
    EXPECT_TRUE(agent->hasDestination());
    EXPECT_TRUE(StepUntil(engine, 60 * 10, [&] { return Arrived(*agent); }));
    EXPECT_LT(FlatDistance(agent->transform().Position(), goal), 0.1f);
}

TEST(NavMeshAgent, AnArrivedAgentPushedPastItsStoppingDistanceWalksBack) {
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
    ASSERT_TRUE(Navigation::Rebuild());
    NavMeshAgent* agent = AddAgent(engine, "Customer", {-8, 0, 0});
    agent->stoppingDistance = 1;
    const Vec3 goal{4, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    ASSERT_TRUE(StepUntil(engine, 60 * 20, [&] { return Arrived(*agent); }));
    Step(engine, 60);
    ASSERT_LE(FlatDistance(agent->transform().Position(), goal), 1.1f);

    // Shoved 5 m on (a car bumping it): no longer arrived, and it comes back to the goal by itself.
    agent->transform().SetPosition({9, 0, 0});
    // The remaining distance must grow beyond the stopping distance again, so arriving cannot be a
    // state that lasts whatever happens afterwards.
    Step(engine, 2);
    EXPECT_GT(agent->remainingDistance(), 1.0f);
    // Waits on the object's real distance rather than on Arrived, so a stale report of arrival
    // cannot end the wait early.
    EXPECT_TRUE(StepUntil(engine, 60 * 10, [&] { return FlatDistance(agent->transform().Position(), goal) <= 1.1f; }))
        << "it stayed where it was pushed, " << FlatDistance(agent->transform().Position(), goal) << " m away";
    Step(engine, 60);
    EXPECT_LE(FlatDistance(agent->transform().Position(), goal), 1.1f);
    EXPECT_LT(agent->velocity().Length(), 0.05f);
}

TEST(NavMeshAgent, TheCrowdWidensForAWideAgentAndNobodyLosesTheirWay) {
    Engine engine;
    // Far apart, so that the two keep out of each other's way.
    AddGround(engine, "Yard", {0, 0, 0}, 40, 40);
    ASSERT_TRUE(Navigation::Rebuild());
    Navigation& nav = *Navigation::Current();
    NavMeshAgent* walker = AddAgent(engine, "Walker", {-8, 0, -14});
    ASSERT_TRUE(walker->SetDestination({8, 0, -14}));
    Step(engine, 10);
    // The crowd is made for a radius of at least 1 m, or for the agent radius in the settings if
    // that is larger.
    EXPECT_FLOAT_EQ(nav.CrowdRadius(), std::max(1.0f, nav.settings.agentRadius));

    // A wide vehicle joins, then another widens on the way: the crowd is made for the widest each time.
    NavMeshAgent* van = AddAgent(engine, "Van", {-8, 0, 14});
    // Set after the van was added, so the wider radius is picked up during the next frames and not
    // at joining.
    van->radius = 1.3f;
    ASSERT_TRUE(van->SetDestination({8, 0, 14}));
    Step(engine, 2);
    EXPECT_FLOAT_EQ(nav.CrowdRadius(), 1.3f);
    // The walker is on its way by now. Refitting the crowd must carry over its path and the van's,
    // and must neither lose an agent nor count one twice.
    walker->radius = 1.5f;
    Step(engine, 2);
    EXPECT_FLOAT_EQ(nav.CrowdRadius(), 1.5f);
    EXPECT_EQ(nav.CrowdAgentCount(), 2);
    EXPECT_TRUE(walker->hasPath() && van->hasPath());
    EXPECT_TRUE(StepUntil(engine, 60 * 15, [&] { return Arrived(*walker) && Arrived(*van); }));
    EXPECT_LT(FlatDistance(walker->transform().Position(), {8, 0, -14}), 0.2f);
    EXPECT_LT(FlatDistance(van->transform().Position(), {8, 0, 14}), 0.2f);
}
