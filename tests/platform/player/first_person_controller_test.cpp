// The first-person movement kit: walls, steps, ledges and gravity, walking speed relative to the view, mouse,
// stick and touch look with clamping, look-at for scripted views, and the player's capsule meeting triggers.
#include "platform/player/first_person_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/testing/test_world.h"
#include "tests/platform/physics/physics_test_support.h"

using namespace fw;
using namespace fw::testing;

namespace {

// Drives a first-person controller through a simulated world frame by frame and compares its feet,
// view angles and counters with values worked out from the geometry. Tests create the TestWorld
// first, since objects are made without naming a world, then the scenery and the player, and
// mostly step a few frames to let it settle. Input is set through static calls and stays held
// across frames, so a test that pushes an axis has to return it to zero. Walk looks the player up
// by the name given here, so a world should hold one object called "Player".
FirstPersonController* MakePlayer(Vec3 feet, float yaw = 0) {
    Object* o = CreateObject("Player");
    o->tag = "Player";
    o->transform.localPosition = feet;
    auto* fpc = o->AddComponent<FirstPersonController>();
    fpc->SetLookRotation(yaw, 0);
    return fpc;
}

Vec3 Feet(const FirstPersonController* p) {
    return p->transform().Position();
}

// Walks with the given axes for a number of frames, returning the lowest the feet ever were.
float Walk(TestWorld& world, float horizontal, float vertical, int frames) {
    // The axes are set once and stay in force for all the steps below.
    Input::SetAxis("Horizontal", horizontal);
    Input::SetAxis("Vertical", vertical);
    // Starts far above any real height so the first frame replaces it; with zero frames this value
    // itself is returned.
    float lowest = 1e9f;
    for (int i = 0; i < frames; ++i) {
        world.Step();
        lowest = std::min(lowest, world.engine().FindObject("Player")->transform.Position().y);
    }
    // No step runs after this reset, so two walks in a row move without a break, and velocity read
    // right after a walk is still the walking one.
    Input::SetAxis("Horizontal", 0);
    Input::SetAxis("Vertical", 0);
    return lowest;
}

TEST(FirstPersonController, WallsStopItHoweverFastOrThinAndItSlidesAlongThem) {
    struct Case {
        const char* label;
        float speed;
        float thickness;
    };
    // At 60 frames a second, a speed of 20 covers about 0.33 per frame, over six times the pane's
    // 0.05, so a check of the end position alone would jump straight past it.
    const Case cases[] = {{"walking into a thick wall", 3, 1}, {"running into a thin pane", 20, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld world;
        MakeFloor();
        // The wall's near face is at z = 2.5.
        MakeBox("Wall", {0, 1.5f, 2.5f + c.thickness * 0.5f}, {40, 3, c.thickness});
        auto* player = MakePlayer({0, 0, 0});
        player->walkingSpeed = c.speed;
        world.Step(5);
        float lowest = Walk(world, 0, 1, 120);
        Vec3 p = Feet(player);
        // The feet mark the capsule's centre line, so the furthest they may get is one radius
        // short of the wall's face.
        EXPECT_LE(p.z, 2.5f - player->radius + 1e-3f);
        // The lower bound shows that the player really reached the wall and did not stop early.
        EXPECT_GT(p.z, 2.5f - player->radius - 0.1f);
        EXPECT_NEAR(p.x, 0, 0.01f);
        EXPECT_GT(lowest, -0.01f);
        EXPECT_TRUE(player->isGrounded());

        // Pressing diagonally into the wall slides along it.
        Walk(world, 1, 1, 60);
        Vec3 q = Feet(player);
        EXPECT_GT(q.x, 0.5f);
        EXPECT_LE(q.z, 2.5f - player->radius + 1e-3f);
    }
}

TEST(FirstPersonController, ClimbsStepsUpToItsStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    // The heights lie on both sides of the step limit: 0.25 must be climbed and 0.5 must block.
    for (Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.height);
        TestWorld world;
        MakeFloor();
        // A long raised slab whose front edge is at z = 2.
        MakeBox("Step", {0, c.height * 0.5f, 11}, {10, c.height, 18});
        auto* player = MakePlayer({0, 0, 0});
        world.Step(5);
        Walk(world, 0, 1, 120);
        Vec3 p = Feet(player);
        if (c.climbs) {
            // The slab is centred at half its height, so its top is exactly at c.height and its
            // underside rests on the floor.
            EXPECT_NEAR(p.y, c.height, 0.03f);
            EXPECT_GT(p.z, 4);
        } else {
            EXPECT_NEAR(p.y, 0, 0.03f);
            // A step that is too high acts as a wall, stopping the capsule one radius before the
            // edge at z = 2.
            EXPECT_LE(p.z, 2 - player->radius + 1e-3f);
        }
        EXPECT_TRUE(player->isGrounded());
    }
}

TEST(FirstPersonController, FallsOffALedgeAndLandsOnTheFloorBelow) {
    TestWorld world;
    MakeFloor();
    MakeBox("Platform", {0, 0.5f, 0}, {4, 1, 4});  // top at y = 1, edge at z = 2
    auto* player = MakePlayer({0, 1, 0});
    world.Step(5);
    EXPECT_NEAR(Feet(player).y, 1, 0.03f);
    float lowest = Walk(world, 0, 1, 60);
    // More than one radius past the edge, no part of the capsule is over the platform any longer.
    EXPECT_GT(Feet(player).z, 2 + player->radius);
    // The height condition is needed because the player also counts as grounded on the platform,
    // at y = 1.
    ASSERT_TRUE(world.StepUntil(120, [&] { return player->isGrounded() && Feet(player).y < 0.5f; }));
    EXPECT_NEAR(Feet(player).y, 0, 0.03f);
    EXPECT_GT(lowest, -0.01f);
    // Dropped from a height, it lands too, without sinking in.
    player->transform().localPosition = {0, 6, -5};
    ASSERT_TRUE(world.StepUntil(180, [&] { return player->isGrounded(); }));
    EXPECT_NEAR(Feet(player).y, 0, 0.03f);
}

TEST(FirstPersonController, WalksAtItsSpeedInTheDirectionItFaces) {
    struct Case {
        float speed;
        float yaw;
        Vec3 direction;
    };
    // Yaw 0 faces +z and positive yaw turns towards +x, so the direction is (sin yaw, 0, cos yaw);
    // for -135 both parts are -0.7071.
    for (Case c : {Case{3, 0, {0, 0, 1}}, Case{1, 0, {0, 0, 1}}, Case{3, 90, {1, 0, 0}},
                   Case{3, -135, {-0.7071f, 0, -0.7071f}}}) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " yaw " << c.yaw);
        TestWorld world;
        MakeFloor(50);
        auto* player = MakePlayer({0, 0, 0}, c.yaw);
        player->walkingSpeed = c.speed;
        world.Step(5);
        // Six frames of walking come first so that getting under way is not part of the measured
        // second.
        Walk(world, 0, 1, 6);
        Vec3 start = Feet(player);
        Walk(world, 0, 1, 60);  // one second
        Vec3 moved = Feet(player) - start;
        // Over one second the distance equals the speed, so a speed of 3 may be off by 0.09.
        EXPECT_NEAR(moved.Length(), c.speed, c.speed * 0.03f);
        // Both vectors have unit length, so a dot product within 0.001 of 1 allows an error of
        // roughly 2.6 degrees.
        EXPECT_NEAR(Vec3::Dot(moved.Normalized(), c.direction), 1, 1e-3f);
        EXPECT_NEAR(moved.y, 0, 1e-3f);
        EXPECT_NEAR(player->velocity().Length(), c.speed, c.speed * 0.03f);
    }
}

TEST(FirstPersonController, MouseAndStickTurnTheViewWithPitchClamped) {
    TestWorld world;
    MakeFloor();
    auto* player = MakePlayer({0, 0, 0});
    world.Step(2);
    Object* head = player->cameraObject.Get();
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->transform.localPosition.y, player->eyeHeight, 1e-5f);
    struct Case {
        const char* label;
        Vec2 mouse;
        float yaw, pitch;  // after the move, from where the previous case left off
    };
    // A mouse delta of 100 turns 15 degrees, or 0.15 per unit. Positive pitch looks down and stops
    // at 85 either way. Since the cases build on each other, the last one goes from yaw 15 by -30
    // to -15, reported as a negative angle and not as 345.
    const Case cases[] = {
        {"right", {100, 0}, 15, 0},
        {"up looks up", {0, 100}, 15, -15},
        {"far down is clamped", {0, -10000}, 15, 85},
        {"far up is clamped", {0, 10000}, 15, -85},
        {"left past zero", {-200, 0}, -15, -85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Input::AddMouseDelta(c.mouse);
        world.Step();
        EXPECT_NEAR(player->yaw(), c.yaw, 1e-3f);
        EXPECT_NEAR(player->pitch(), c.pitch, 1e-3f);
        // The body turns for yaw only; the head tilts for pitch.
        Vec3 body = player->transform().Forward();
        EXPECT_NEAR(body.y, 0, 1e-5f);
        EXPECT_NEAR(std::atan2(body.x, body.z) * kRad2Deg, c.yaw, 1e-2f);
        // Forward has a negative y when looking down, so the sign is flipped to match positive
        // pitch.
        EXPECT_NEAR(std::asin(-head->transform.Forward().y) * kRad2Deg, c.pitch, 1e-2f);
    }
    player->canLook = false;
    // With looking allowed, this would turn the view by 75 degrees.
    Input::AddMouseDelta({500, 500});
    world.Step();
    EXPECT_NEAR(player->yaw(), -15, 1e-3f);
    player->canLook = true;
    // Half a second of full right stick at 120 degrees per second.
    player->SetLookRotation(0, 0);
    Input::SetAxis("Look X", 1);
    ASSERT_TRUE(world.StepSeconds(0.5f));
    Input::SetAxis("Look X", 0);
    // 120 degrees per second for half a second gives 60; a frame is worth 2 degrees, so the
    // tolerance covers one frame more or less.
    EXPECT_NEAR(player->yaw(), 60, 2.5f);

    // The player's settings: twice the sensitivity turns twice as far, and inverted look swaps up and down
    // for the mouse and the stick alike.
    player->lookSpeedScale = 2;
    player->invertLook = true;
    player->SetLookRotation(0, 0);
    Input::AddMouseDelta({50, 50});
    world.Step();
    // 50 units at 0.15 degrees, doubled by the scale, give 15.
    EXPECT_NEAR(player->yaw(), 15, 1e-3f);
    EXPECT_NEAR(player->pitch(), 15, 1e-3f) << "moving up looks down";
    Input::SetAxis("Look Y", 1);
    ASSERT_TRUE(world.StepSeconds(0.25f));
    Input::SetAxis("Look Y", 0);
    // Continues from the 15 degrees left by the mouse: 120 doubled, for a quarter of a second,
    // adds 60. The sum of 75 stays below the clamp at 85, which would otherwise hide a wrong rate.
    EXPECT_NEAR(player->pitch(), 75, 2.5f);
}

TEST(FirstPersonController, TouchDragTurnsTheViewUnlessItStartedOnTheInterface) {
    TestWorld world;
    MakeFloor();
    auto* player = MakePlayer({0, 0, 0});
    player->isOverUi = [](Vec2 p) { return p.x < 300; };  // a joystick on the left
    world.Step(2);
    // This touch begins at x = 100, inside the interface area, and its drag must not turn the
    // view. Begin, move and end are given separate steps so that the controller meets them in
    // different frames.
    Input::BeginTouch(1, {100, 100});
    world.Step();
    Input::MoveTouch(1, {150, 100});
    world.Step();
    Input::EndTouch(1);
    world.Step();
    EXPECT_NEAR(player->yaw(), 0, 1e-4f);
    Input::BeginTouch(2, {800, 300});
    world.Step();
    Input::MoveTouch(2, {850, 300});
    world.Step();
    // The expected angle uses the player's own sensitivity, so the check holds if that default
    // changes. It also relies on the first drag having left yaw at 0.
    EXPECT_NEAR(player->yaw(), 50 * player->touchLookSensitivity, 1e-3f);
    Input::EndTouch(2);
    world.Step(2);
}

TEST(FirstPersonController, LookAtAimsTheCameraAtAPoint) {
    TestWorld world;
    MakeFloor();
    auto* player = MakePlayer({0, 0, 0});
    world.Step(2);
    struct Case {
        Vec3 point;
        float yaw, pitch;
    };
    // The eye is at height 1.6. The second point is 1.6 below and 1.6 ahead, hence 45 down; the
    // third is 3 above and 4.24 away horizontally, and atan(3 / 4.24) is 35.26, negative for up.
    for (Case c :
         {Case{{10, 1.6f, 0}, 90, 0}, Case{{0, 0, 1.6f}, 0, 45}, Case{{-3, 4.6f, -3}, -135, -35.26f}}) {
        SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
        player->LookAt(c.point);
        // No step runs after LookAt, so the angles and the camera's transform have to be up to
        // date as soon as it returns.
        EXPECT_NEAR(player->yaw(), c.yaw, 0.01f);
        EXPECT_NEAR(player->pitch(), c.pitch, 0.01f);
        Vec3 eye = player->cameraObject->transform.Position();
        Vec3 aim = player->cameraObject->transform.Forward();
        EXPECT_NEAR(Vec3::Dot(aim, (c.point - eye).Normalized()), 1, 1e-4f);
    }
}

TEST(FirstPersonController, JumpsWhenAllowedAndFreezesWhenItCannotMove) {
    TestWorld world;
    MakeFloor();
    auto* player = MakePlayer({0, 0, 0});
    world.Step(5);
    world.TapKey(KeyCode::Space);
    world.Step(20);
    EXPECT_NEAR(Feet(player).y, 0, 0.03f);  // jumping is off by default

    player->jumpEnabled = true;
    float highest = 0;
    world.TapKey(KeyCode::Space);
    // The condition also records the peak, as it sees the feet while stepping. Requiring highest >
    // 0 keeps the wait from ending on the ground before take-off. The expected peak is 20.25 /
    // 19.62, about 1.03.
    ASSERT_TRUE(world.StepUntil(120, [&] {
        highest = std::max(highest, Feet(player).y);
        return player->isGrounded() && highest > 0;
    }));
    // v^2 / 2g with 4.5 m/s
    EXPECT_NEAR(highest, 4.5f * 4.5f / (2 * 9.81f), 0.1f);
    EXPECT_NEAR(Feet(player).y, 0, 0.03f);

    player->canMove = false;
    player->transform().localPosition = {0, 2, 0};
    Walk(world, 0, 1, 30);
    // Exact equality is meant: with canMove off, neither the held axis nor gravity may shift the
    // player from mid-air.
    EXPECT_EQ(Feet(player), (Vec3{0, 2, 0}));
}

// Records the trigger callbacks a zone gets.
class ZoneLog : public Component {
public:
    int entered = 0, exited = 0;
    std::string lastTag;

protected:
    void OnTriggerEnter(Collider& other) override {
        ++entered;
        // The tag is read through the collider and is expected to be the one MakePlayer put on the
        // player's object.
        lastTag = other.tag();
    }
    void OnTriggerExit(Collider&) override { ++exited; }
};

TEST(FirstPersonController, WalksThroughTriggersAndTheyNoticeThePlayer) {
    TestWorld world;
    MakeFloor();
    // The zone spans z from 2.5 to 3.5 and starts at floor level, right across the player's path.
    Object* zone = MakeBox("Zone", {0, 1, 3}, {2, 2, 1}, 0, true);
    auto* log = zone->AddComponent<ZoneLog>();
    auto* player = MakePlayer({0, 0, 0});
    world.Step(5);
    Walk(world, 0, 1, 120);
    EXPECT_GT(Feet(player).z, 5);  // a trigger does not block
    EXPECT_EQ(log->entered, 1);
    EXPECT_EQ(log->exited, 1);
    EXPECT_EQ(log->lastTag, "Player");
}

}  // namespace

TEST(FirstPersonController, AStandingBodySkipsItsSweepUntilSomethingAroundItMoves) {
    struct Case {
        const char* label;
        Vec3 start, size, step;  // a box and how far it moves each frame
        int frames;
        std::function<void(Vec3 feet)> check;
    };
    // The lift's top starts at y = 0 and rises 50 times 0.01 to 0.5. The crate's centre goes from
    // x = 2 to 0.8, putting its face at 0.3, so a body reaching 0.35 from its centre must have
    // been pushed to about -0.05.
    const Case cases[] = {
        {"a lift rises under it", {0, -0.1f, 0}, {2, 0.2f, 2}, {0, 0.01f, 0}, 50,
         [](Vec3 feet) { EXPECT_NEAR(feet.y, 0.5f, 0.05f); }},
        {"a crate slides into it", {2, 0.5f, 0}, {1, 1, 1}, {-0.02f, 0, 0}, 60,
         [](Vec3 feet) { EXPECT_LT(feet.x, 0.3f - 0.35f + 0.01f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld world;
        MakeFloor();
        Object* box = MakeBox("Mover", c.start, c.size);
        auto* player = MakePlayer({0, 0, 0});
        world.Step(10);
        ASSERT_TRUE(player->isGrounded());
        // At rest with nothing moving, the sweep is skipped.
        const int swept = player->SweptFrames();
        world.Step(30);
        EXPECT_EQ(player->SweptFrames(), swept);
        for (int i = 0; i < c.frames; ++i) {
            // The box is moved by writing its transform, with no body or input involved, and the
            // resting player must still notice it.
            box->transform.localPosition += c.step;
            world.Step();
        }
        EXPECT_GT(player->SweptFrames(), swept);
        c.check(Feet(player));
        // Once it stops, the body comes to rest again.
        world.Step(2);
        const int after = player->SweptFrames();
        world.Step(10);
        EXPECT_EQ(player->SweptFrames(), after);
    }
}
