/*
 * Bakes navigation meshes from a few boxes and asks Navigation which points are walkable, how they
 * connect and where a straight line is blocked. A test creates an Engine first, since the static
 * calls work on the current Navigation, then places surfaces and obstacles and calls Rebuild.
 * Queries answer from the last successful bake, so a change to the scene or the settings shows
 * only after another build. Carving obstacles and scene loads start such builds themselves, and
 * the tests for them check when that happens.
 */
#include "platform/nav/navigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nav_test_support.h"

using fw::Engine;
using fw::Navigation;
using fw::Vec3;
using namespace navtest;

namespace {
// SamplePosition looks for the nearest mesh within the given distance. The small default keeps a
// blocked point from passing on the strength of walkable ground further off.
bool OnMesh(Vec3 p, float within = 0.1f) { return Navigation::SamplePosition(p, within).has_value(); }
}  // namespace

// Obstacles are cut out with the agent's radius around them, read from their object's position, yaw and scale.
TEST(Navigation, ObstaclesAreCutOutWithAgentClearance) {
    struct Case {
        const char* name;
        float yaw;
        float height;
        Vec3 point;
        bool walkable;
    };
    // A 4 x 4 block at the origin: its faces are 2 m out, its corners 2.83 m, plus 0.5 m of clearance.
    const Case cases[] = {
        {"inside the block", 0, 2, {0, 0, 0}, false},
        {"within the clearance of a face", 0, 2, {2.2f, 0, 0}, false},
        {"clear of a face", 0, 2, {2.9f, 0, 0}, true},
        {"clear of the block's side along z", 0, 2, {0, 0, -3.0f}, true},
        {"turned: a corner now reaches along x", 45, 2, {2.9f, 0, 0}, false},
        {"turned: the old corner spot is clear", 45, 2, {2.6f, 0, 2.6f}, true},
        {"a block low enough to step on still blocks", 0, 0.3f, {0, 0.3f, 0}, false},
        {"a low block still has its clearance", 0, 0.3f, {2.2f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        AddGround(engine, "Yard", {0, 0, 0}, 20, 20);
        // Centred at half its height so that it stands on the yard: a height of 2 puts the centre
        // at y = 1 and the bottom at 0.
        AddBlock(engine, "Block", {0, c.height / 2, 0}, {4, c.height, 4}, c.yaw);
        ASSERT_TRUE(Navigation::Rebuild());
        EXPECT_EQ(OnMesh(c.point), c.walkable);
    }
}

// Boxes are solid: the top of a walkable box is ground, its inside is not, and steps count against the climb.
TEST(Navigation, WalkableBoxesAreSolidAndStepsNeedTheClimb) {
    struct Case {
        const char* name;
        float height;  // of a 6 x 6 platform standing on the yard
        bool reachable;
    };
    const Case cases[] = {
        {"a kerb the agent steps up", 0.3f, true},
        {"a loading dock too high to climb", 1.0f, false},
        {"a tall block agents could stand under if it were hollow", 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
        // Passing the height as the thickness too makes the slab reach from the yard up to its
        // top. For 1.0 it fills y = 0 to 1, with no gap underneath.
        AddGround(engine, "Platform", {6, c.height, 0}, 6, 6, c.height);
        ASSERT_TRUE(Navigation::Rebuild());
        EXPECT_TRUE(OnMesh({6, c.height, 0})) << "the platform top is walkable";
        // Searches only 0.2 m, less than the lowest platform's 0.3 m, so the platform's own top
        // cannot be mistaken for a floor inside it.
        EXPECT_FALSE(OnMesh({6, 0, 0}, 0.2f)) << "no floor inside the platform";
        // An empty path means that the top cannot be reached. It has just been shown to be mesh,
        // so the height of the step is what decides.
        auto path = Navigation::CalculatePath({-8, 0, 0}, {6, c.height, 0});
        EXPECT_EQ(!path.empty(), c.reachable);
    }
}

TEST(Navigation, GroundSteeperThanTheSlopeLimitIsNotWalkable) {
    struct Case {
        float pitch;
        bool walkable;
    };
    // Both are gentle enough cell to cell for the ledge filter, so only the slope limit tells them apart.
    for (const Case& c : {Case{15, true}, Case{32, false}}) {
        SCOPED_TRACE(c.pitch);
        Engine engine;
        // Has to come before Rebuild, which bakes with the settings as they stand. With a limit of
        // 25 degrees, 15 passes and 32 does not.
        Navigation::Current()->settings.agentMaxSlope = 25;
        fw::Object* ramp = AddGround(engine, "Ramp", {0, 0, 0}, 8, 8, 0.5f);
        // AddGround put the centre 0.25 m below the origin to bring the top to y = 0. Moved back
        // to the origin, the slab's local point (0, 0.5, 0) is the middle of its top face at any
        // pitch.
        ramp->transform.SetPosition({0, 0, 0});
        ramp->transform.SetRotation(fw::Quat::AngleAxis(c.pitch, Vec3::Right()));
        ASSERT_TRUE(Navigation::Rebuild());
        // The middle of the ramp's top face.
        Vec3 top = ramp->transform.TransformPoint({0, 0.5f, 0});
        EXPECT_EQ(OnMesh(top, 0.3f), c.walkable);
    }
}

TEST(Navigation, CalculatePathGoesAroundWallsAndFailsWhenNothingConnects) {
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
    AddGround(engine, "Island", {40, 0, 0}, 10, 10);
    AddBlock(engine, "Wall", {0, 1, 0}, {1, 2, 12});
    // A closed pen: walkable inside, but walled in.
    AddBlock(engine, "PenNorth", {8, 1, 11}, {6, 2, 0.5f});
    AddBlock(engine, "PenSouth", {8, 1, 5}, {6, 2, 0.5f});
    AddBlock(engine, "PenEast", {11, 1, 8}, {0.5f, 2, 6});
    AddBlock(engine, "PenWest", {5, 1, 8}, {0.5f, 2, 6});
    ASSERT_TRUE(Navigation::Rebuild());

    // The straight line would be 12 m. With clearance the bend lies about 6.5 m out, so each half
    // is hypot(6, 6.5) = 8.85 m, and the bound below is twice that less half a metre, about 17.2
    // m.
    auto path = Navigation::CalculatePath({-6, 0, 0}, {6, 0, 0});
    // A start, at least one bend and the goal; two corners would be a straight line through the
    // wall.
    ASSERT_GE(path.size(), 3u);
    EXPECT_LT(FlatDistance(path.front(), {-6, 0, 0}), 0.01f);
    EXPECT_LT(FlatDistance(path.back(), {6, 0, 0}), 0.01f);
    // Around an end of the wall, never through it.
    EXPECT_GT(PathLength(path), 2 * std::hypot(6.0f, 6.5f) - 0.5f);
    for (size_t i = 1; i < path.size(); ++i) {
        // A direct leg from (-6, 0, 0) to (6, 0, 0) has its middle at the origin, inside the
        // wall's footprint, and would be caught here.
        Vec3 mid = Vec3::Lerp(path[i - 1], path[i], 0.5f);
        EXPECT_FALSE(std::fabs(mid.x) < 0.5f && std::fabs(mid.z) < 6.0f) << "leg " << i << " crosses the wall";
    }

    struct Case {
        const char* name;
        Vec3 to;
    };
    const Case unreachable[] = {
        {"a separate island", {40, 0, 0}},
        {"inside a walled pen", {8, 0, 8}},
        {"far off the mesh", {0, 0, 100}},
        {"high above the mesh", {-6, 10, 0}},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 0, 0}},
    };
    for (const Case& c : unreachable) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Navigation::CalculatePath({-6, 0, 0}, c.to).empty());
    }
    // Makes sure the pen case above failed for want of a connection and not because there was no
    // floor to stand on.
    EXPECT_TRUE(OnMesh({8, 0, 8})) << "the pen's floor is mesh, just not connected";
}

TEST(Navigation, SamplePositionAndRaycastStayOnTheMesh) {
    Engine engine;
    AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
    AddBlock(engine, "Wall", {0, 1, 0}, {1, 2, 12});
    ASSERT_TRUE(Navigation::Rebuild());

    EXPECT_FALSE(Navigation::SamplePosition({-6, 1, 0}, 0.5f)) << "a metre above the ground is out of reach";
    auto below = Navigation::SamplePosition({-6, 1, 0}, 1.5f);
    ASSERT_TRUE(below);
    EXPECT_NEAR(below->y, 0.0f, 0.05f);
    // The point itself is on the mesh, so only the negative or not-a-number search distance can be
    // the reason for finding nothing.
    EXPECT_FALSE(Navigation::SamplePosition({-6, 0, 0}, -1));
    EXPECT_FALSE(Navigation::SamplePosition({-6, 0, 0}, std::numeric_limits<float>::quiet_NaN()));

    // An empty result means that nothing is in the way. This line runs at z = 8, 2 m beyond the
    // wall's end.
    EXPECT_FALSE(Navigation::Raycast({-6, 0, 8}, {6, 0, 8})) << "past the wall's end the way is clear";
    auto hit = Navigation::Raycast({-6, 0, 0}, {6, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.x, -1.0f, 0.3f);  // the wall face plus the agent radius
    // The normal points back towards the start, along -x. From x = -6 to the mesh edge at about -1
    // is the 5 m expected below.
    EXPECT_LT(hit->normal.x, -0.9f);
    EXPECT_NEAR(hit->distance, 5.0f, 0.3f);
    // A start off the mesh counts as blocked at distance 0, so it cannot be mistaken for a clear
    // line.
    auto offMesh = Navigation::Raycast({0, 0, 100}, {6, 0, 0});
    ASSERT_TRUE(offMesh);
    EXPECT_EQ(offMesh->distance, 0.0f);
}

// Surfaces and obstacles bake at a build; carving obstacles rebuild the mesh by themselves when they change.
TEST(Navigation, CarvingObstaclesRebuildByThemselvesOthersWaitForRebuild) {
    for (bool carve : {true, false}) {
        SCOPED_TRACE(carve ? "carving" : "baked only");
        Engine engine;
        AddGround(engine, "Yard", {0, 0, 0}, 30, 30);
        fw::Object* wall = AddBlock(engine, "Wall", {0, 1, 0}, {1, 2, 12}, 0, carve);
        auto* obstacle = wall->GetComponent<fw::NavMeshObstacle>();
        // Left out of the first bake, so that both variants begin with the straight 12 m path.
        obstacle->SetEnabled(false);
        ASSERT_TRUE(Navigation::Rebuild());
        // Plans a new path at each call and so always measures the current mesh. No path at all
        // would measure 0.
        auto length = [] { return PathLength(Navigation::CalculatePath({-6, 0, 0}, {6, 0, 0})); };
        EXPECT_NEAR(length(), 12.0f, 0.1f);

        obstacle->SetEnabled(true);
        Step(engine, 1);
        // 15 m separates the straight 12 m from the detour of about 17 m. Only the carving wall
        // may have changed the mesh without a call to Rebuild.
        EXPECT_EQ(length() > 15.0f, carve) << "enabling";
        // Brings both variants to the same state, with the wall in the mesh, before it is moved.
        Navigation::Rebuild();
        EXPECT_GT(length(), 15.0f);

        // Driven off the yard: a carving obstacle rebuilds once it has stood still.
        wall->transform.SetPosition({0, 1, 40});
        // 10 frames are a sixth of a second, too short to count as standing still; the 40 that
        // follow bring it to about 0.83 s.
        Step(engine, 10);
        EXPECT_GT(length(), 15.0f) << "still moving as far as carving can tell";
        Step(engine, 40);
        // For the wall that does not carve, the mesh still has the old gap although the object has
        // gone, so the path keeps its detour.
        EXPECT_EQ(length() < 12.5f, carve) << "parked elsewhere";
    }
}

TEST(Navigation, BadInputIsReportedAndLosesNothing) {
    LogCapture log;
    Engine engine;
    Navigation& nav = *Navigation::Current();
    AddGround(engine, "Yard", {0, 0, 0}, 20, 20);
    ASSERT_TRUE(Navigation::Rebuild());
    // Compared after the bad builds: an attempt that is turned down must not count as a build.
    const int builds = nav.BuildCount();

    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each
        // spoils one field of the settings it is given.
        void (*spoil)(fw::NavMeshSettings&);
        const char* error;
    };
    const Case cases[] = {
        {"zero cell size", [](fw::NavMeshSettings& s) { s.cellSize = 0; }, "cellSize must be a positive number"},
        {"slope beyond vertical", [](fw::NavMeshSettings& s) { s.agentMaxSlope = 95; }, "agentMaxSlope"},
        {"negative radius", [](fw::NavMeshSettings& s) { s.agentRadius = -1; }, "agentRadius"},
        {"not-a-number height",
         [](fw::NavMeshSettings& s) { s.agentHeight = std::numeric_limits<float>::quiet_NaN(); }, "agentHeight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored at the end of each pass, so each case has one bad value and the later builds
        // start from good settings.
        fw::NavMeshSettings saved = nav.settings;
        c.spoil(nav.settings);
        fw::Log::ClearCaptured();
        EXPECT_FALSE(Navigation::Rebuild());
        EXPECT_TRUE(LogCapture::Has(c.error, fw::LogLevel::Error));
        EXPECT_TRUE(LogCapture::Has("the previous navigation mesh is kept", fw::LogLevel::Error));
        EXPECT_TRUE(OnMesh({0, 0, 0})) << "the old mesh still answers";
        nav.settings = saved;
    }
    EXPECT_EQ(nav.BuildCount(), builds);

    // A broken surface is left out; the rest still builds.
    fw::Object* broken = AddGround(engine, "Broken", {50, 0, 0}, 10, 10);
    // Only this surface is unusable. Bad settings stop the whole build, but a bad surface is
    // reported and skipped, and Rebuild still succeeds.
    broken->transform.localScale.x = std::numeric_limits<float>::infinity();
    fw::Log::ClearCaptured();
    EXPECT_TRUE(Navigation::Rebuild());
    EXPECT_TRUE(LogCapture::Has("NavMeshSurface 'Broken' has an invalid position", fw::LogLevel::Error));
    EXPECT_TRUE(OnMesh({0, 0, 0}));

    // An area too large for the cell size gets coarser cells instead of exhausting memory.
    broken->transform.localScale.x = 10;
    // The two grounds together reach from x = -10 to 55. 65 m over at most 128 cells needs cells
    // of about 0.51 m, which is why the checks below search 0.3 m instead of 0.1.
    nav.settings.maxCellsPerSide = 128;
    fw::Log::ClearCaptured();
    EXPECT_TRUE(Navigation::Rebuild());
    EXPECT_TRUE(LogCapture::Has("cells were coarsened", fw::LogLevel::Warning));
    EXPECT_LE(nav.LastBuild().gridWidth, 128);
    EXPECT_TRUE(OnMesh({0, 0, 0}, 0.3f));
    EXPECT_TRUE(OnMesh({50, 0, 0}, 0.3f));

    // Nothing walkable left: an empty mesh, said out loud.
    engine.Destroy(broken);
    engine.Destroy(engine.FindObject("Yard"));
    Step(engine, 1);
    fw::Log::ClearCaptured();
    // Having nothing to build from is a success with a warning, and the old mesh goes. Only a
    // build that is turned down keeps the previous one.
    EXPECT_TRUE(Navigation::Rebuild());
    EXPECT_TRUE(LogCapture::Has("no enabled NavMeshSurface", fw::LogLevel::Warning));
    EXPECT_FALSE(Navigation::HasMesh());
    EXPECT_FALSE(OnMesh({0, 0, 0}, 5));
    EXPECT_TRUE(Navigation::CalculatePath({0, 0, 0}, {1, 0, 0}).empty());
}

// Every scene load builds the mesh of the scene that was loaded, and agents of the new scene stand on it.
TEST(Navigation, SceneLoadsAndReloadsBuildTheirOwnMesh) {
    Engine engine;
    // Nothing in this test calls Rebuild: loading the scene has to bake the mesh and get the
    // walker onto it, even though the walker is created before any mesh of its scene exists.
    engine.RegisterScene(1, "Yard", [](fw::Scene&) {
        fw::Object* ground = fw::CreateObject("Ground");
        ground->transform.SetPosition({0, -0.5f, 0});
        ground->transform.localScale = {20, 1, 20};
        ground->AddComponent<fw::NavMeshSurface>();
        fw::Object* walker = fw::CreateObject("Walker");
        walker->transform.SetPosition({-5, 0, 0});
        walker->AddComponent<fw::NavMeshAgent>();
    });
    engine.RegisterScene(2, "Lot", [](fw::Scene&) {
        fw::Object* ground = fw::CreateObject("Ground");
        // A flat area given by size rather than a box.
        ground->transform.SetPosition({100, 0, 0});
        ground->AddComponent<fw::NavMeshSurface>()->size = {20, 0, 20};
    });
    Navigation& nav = *Navigation::Current();

    engine.LoadSceneNow(1);
    ASSERT_TRUE(Navigation::HasMesh());
    auto* walker = engine.FindObject("Walker")->GetComponent<fw::NavMeshAgent>();
    EXPECT_TRUE(walker->isOnNavMesh());
    ASSERT_TRUE(walker->SetDestination({5, 0, 0}));
    EXPECT_TRUE(StepUntil(engine, 60 * 10, [&] { return Arrived(*walker); }));

    // Taken after the first load, so the check below demands exactly one build for the reload,
    // neither none nor two.
    const int builds = nav.BuildCount();
    engine.ReloadScene();
    Step(engine, 1);
    EXPECT_EQ(nav.BuildCount(), builds + 1);
    // Looked up again because the reload makes new objects; the earlier pointer belongs to the
    // scene that was unloaded.
    auto* fresh = engine.FindObject("Walker")->GetComponent<fw::NavMeshAgent>();
    ASSERT_NE(fresh, nullptr);
    // The first walker had gone to x = 5, so standing at -5 shows that this one was placed anew by
    // the scene. The crowd count of 1 shows that the old one has left.
    EXPECT_LT(FlatDistance(fresh->transform().Position(), {-5, 0, 0}), 0.01f);
    EXPECT_TRUE(fresh->isOnNavMesh());
    EXPECT_EQ(nav.CrowdAgentCount(), 1);
    ASSERT_TRUE(fresh->SetDestination({5, 0, 3}));
    EXPECT_TRUE(StepUntil(engine, 60 * 10, [&] { return Arrived(*fresh); }));

    engine.LoadSceneNow(2);
    EXPECT_FALSE(OnMesh({0, 0, 0}, 1)) << "the yard's mesh went with the yard";
    EXPECT_TRUE(OnMesh({100, 0, 0}));
    // The second scene has no agents, so the walker must have left the crowd along with its scene.
    EXPECT_EQ(nav.CrowdAgentCount(), 0);
}
