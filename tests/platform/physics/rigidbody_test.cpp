// Rigid bodies: falling and resting, kinematic and dynamic at run time, force modes, constraints, continuous
// collision for fast small bodies, teleports, and collision enter with its contact data.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/testing/test_world.h"
#include "tests/platform/physics/physics_test_support.h"

using namespace fw;
using namespace fw::testing;

namespace {

class CollisionLog : public Component {
public:
    std::vector<Collision> got;

protected:
    void OnCollisionEnter(const Collision& c) override { got.push_back(c); }
};

Object* MakeCrate(Vec3 position, float mass = 1) {
    Object* crate = MakeBox("Crate", position, {0.5f, 0.5f, 0.5f});
    crate->AddComponent<Rigidbody>()->mass = mass;
    return crate;
}

TEST(Rigidbody, KinematicMadeDynamicWithImpulseFallsAndComesToRest) {
    TestWorld world;
    MakeFloor();
    Object* crate = MakeCrate({0, 2, 0}, 2);
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->isKinematic = true;
    world.Step(30);
    EXPECT_EQ(crate->transform.Position(), (Vec3{0, 2, 0}));  // held where its object is

    rb->isKinematic = false;
    rb->AddForce({4, 0, 0}, ForceMode::Impulse);  // 2 m/s sideways for a 2 kg crate
    world.Step(2);
    EXPECT_NEAR(rb->velocity().x, 2, 0.05f);
    EXPECT_LT(rb->velocity().y, 0);
    EXPECT_LT(crate->transform.Position().y, 2);

    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return rb->IsSleeping(); }));
    Vec3 p = crate->transform.Position();
    EXPECT_NEAR(p.y, 0.25f, 0.02f);  // on the floor, not in it
    EXPECT_GT(p.x, 0.3f);            // carried along by the push before friction stopped it
    EXPECT_LT(rb->velocity().Length(), 0.05f);

    // And back: kinematic again, it stays wherever game code puts it.
    rb->isKinematic = true;
    crate->transform.localPosition = {0, 3, 0};
    world.Step(20);
    EXPECT_EQ(crate->transform.Position(), (Vec3{0, 3, 0}));
}

TEST(Rigidbody, ForceModesChangeVelocityByTheRightAmount) {
    struct Case {
        ForceMode mode;
        Vec3 amount;
        const char* label;
    };
    // Each gives a 2 kg body 1 m/s along x in one 0.02 s step.
    const Case cases[] = {
        {ForceMode::Force, {100, 0, 0}, "force"},
        {ForceMode::Acceleration, {50, 0, 0}, "acceleration"},
        {ForceMode::Impulse, {2, 0, 0}, "impulse"},
        {ForceMode::VelocityChange, {1, 0, 0}, "velocity change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld world;
        Object* crate = MakeCrate({0, 5, 0}, 2);
        auto* rb = crate->GetComponent<Rigidbody>();
        rb->useGravity = false;
        world.Step(2);
        rb->AddForce(c.amount, c.mode);
        world.Step(2);
        EXPECT_NEAR(rb->velocity().x, 1, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, 0, 1e-4f);
        // A force lasts one step only.
        world.Step(10);
        EXPECT_NEAR(rb->velocity().x, 1, 1e-3f);
        EXPECT_GT(crate->transform.Position().x, 0.1f);
    }
}

TEST(Rigidbody, FreezeRotationKeepsAnOffCentrePushFromTurningTheBody) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        TestWorld world;
        Object* crate = MakeCrate({0, 5, 0});
        auto* rb = crate->GetComponent<Rigidbody>();
        rb->useGravity = false;
        if (frozen) rb->constraints = RigidbodyConstraints::FreezeRotation;
        world.Step(2);
        rb->AddForceAtPosition({0, 0, 1}, {0.25f, 5, 0}, ForceMode::Impulse);
        world.Step(20);
        EXPECT_GT(rb->velocity().z, 0.5f);
        if (frozen) {
            EXPECT_LT(rb->angularVelocity().Length(), 1e-4f);
            EXPECT_LT(Quat::Angle(crate->transform.Rotation(), Quat::Identity()), 0.01f);
        } else {
            EXPECT_GT(rb->angularVelocity().Length(), 1);
            EXPECT_GT(Quat::Angle(crate->transform.Rotation(), Quat::Identity()), 5);
        }
    }
}

TEST(Rigidbody, FastSmallBallStopsAtAThinWallOnlyWithContinuousDetection) {
    for (auto mode : {CollisionDetectionMode::Continuous, CollisionDetectionMode::Discrete}) {
        bool continuous = mode == CollisionDetectionMode::Continuous;
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        TestWorld world;
        MakeBox("Pane", {0, 1, 0}, {4, 4, 0.05f});
        // 50 m/s moves it a metre per step, far more than the pane and the ball together.
        Object* ball = MakeBall("Ball", {0, 1, -5.5f}, 0.07f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->collisionDetectionMode = mode;
        rb->SetVelocity({0, 0, 50});
        world.Step(30);
        if (continuous) {
            EXPECT_LT(ball->transform.Position().z, 0);
            EXPECT_LT(rb->velocity().z, 1);  // stopped or bounced
        } else {
            // The control: without the sweep the ball skips straight past the pane.
            EXPECT_GT(ball->transform.Position().z, 5);
        }
    }
}

TEST(Rigidbody, CollisionEnterTellsBothSidesWhatTheyHitAndHowHard) {
    TestWorld world;
    Object* floor = MakeFloor();
    auto* floorLog = floor->AddComponent<CollisionLog>();
    Object* crate = MakeCrate({0, 1.25f + 0.25f, 0});  // drops a metre and a quarter
    auto* crateLog = crate->AddComponent<CollisionLog>();
    ASSERT_TRUE(world.StepUntil(120, [&] { return !crateLog->got.empty(); }));
    world.Step(60);
    ASSERT_EQ(crateLog->got.size(), 1u);
    ASSERT_EQ(floorLog->got.size(), 1u);

    const Collision& hitFloor = crateLog->got[0];
    EXPECT_EQ(hitFloor.object, floor);
    EXPECT_EQ(hitFloor.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(hitFloor.rigidbody, nullptr);
    ASSERT_GT(hitFloor.contactCount(), 0);
    for (const ContactPoint& p : hitFloor.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the floor towards the crate
        EXPECT_NEAR(p.point.y, 0, 0.03f);
        EXPECT_EQ(p.thisCollider, crate->GetComponent<BoxCollider>());
    }
    // Fallen 1.25 m: about 5 m/s, the floor rushing up at the crate.
    EXPECT_NEAR(hitFloor.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.25f), 0.4f);

    const Collision& hitCrate = floorLog->got[0];
    EXPECT_EQ(hitCrate.object, crate);
    EXPECT_EQ(hitCrate.rigidbody, crate->GetComponent<Rigidbody>());
    EXPECT_NEAR(hitCrate.GetContact(0).normal.y, -1, 1e-3f);
    EXPECT_NEAR(hitCrate.relativeVelocity.y, -hitFloor.relativeVelocity.y, 1e-4f);
}

TEST(Rigidbody, TeleportedBodyGoesOnFromItsNewPlace) {
    TestWorld world;
    MakeFloor();
    MakeBox("Shelf", {10, 1.5f, 0}, {2, 0.2f, 2});
    Object* crate = MakeCrate({0, 0.25f, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    world.Step(10);
    // Put on the shelf by game code between steps: it lands there, not back where it was.
    crate->transform.localPosition = {10, 2.5f, 0};
    world.Step(120);
    EXPECT_NEAR(crate->transform.Position().x, 10, 0.01f);
    EXPECT_NEAR(crate->transform.Position().y, 1.6f + 0.25f, 0.02f);
    EXPECT_LT(rb->velocity().Length(), 0.05f);

    // The shelf is taken away under the resting crate: it wakes and falls to the floor.
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return rb->IsSleeping(); }));
    Object* shelf = world.engine().FindObject("Shelf");
    shelf->SetActive(false);
    ASSERT_TRUE(world.StepUntil(60, [&] { return crate->transform.Position().y < 1; }));
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return rb->IsSleeping(); }));
    EXPECT_NEAR(crate->transform.Position().y, 0.25f, 0.02f);
}

// Drives its kinematic body along x at a steady speed, one MovePosition per fixed step.
class Conveyor : public Component {
public:
    float speed = 1.5f;

protected:
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->position() + Vec3{speed * Time::DeltaTime(), 0, 0});
    }
};

TEST(Rigidbody, KinematicMovePositionPushesDynamicBodiesAside) {
    TestWorld world;
    MakeFloor();
    Object* crate = MakeCrate({0, 0.25f, 0});
    Object* pusher = MakeBox("Pusher", {-2, 0.5f, 0}, {0.5f, 1, 1});
    pusher->AddComponent<Rigidbody>()->isKinematic = true;
    pusher->AddComponent<Conveyor>();
    auto* prb = pusher->GetComponent<Rigidbody>();
    ASSERT_TRUE(world.StepSeconds(2));
    EXPECT_NEAR(pusher->transform.Position().x, 1, 0.05f);
    // Shoved ahead of the pusher instead of overlapping it.
    EXPECT_GT(crate->transform.Position().x, pusher->transform.Position().x + 0.4f);
    EXPECT_GT(prb->velocity().x, 0);
}

// On touching anything the crate destroys itself and drops a replacement from above, three times.
class SelfDestruct : public Component {
public:
    static inline int spawned = 0;

protected:
    void OnCollisionEnter(const Collision&) override {
        Destroy(&object());
        if (++spawned <= 3) MakeCrate({0, 2, 0})->AddComponent<SelfDestruct>();
    }
};

TEST(Rigidbody, BodiesChangedFromCollisionCallbacksAreSafe) {
    SelfDestruct::spawned = 0;
    TestWorld world;
    MakeFloor();
    MakeCrate({0, 1, 0})->AddComponent<SelfDestruct>();
    ASSERT_TRUE(world.StepUntil(600, [] { return SelfDestruct::spawned == 4; }));
    world.Step(5);
    EXPECT_EQ(world.engine().FindObjectsOfType<Rigidbody>().size(), 0u);
    EXPECT_EQ(world.engine().GetSystem<PhysicsWorld>()->BodyCount(), 0);
    EXPECT_EQ(world.engine().GetSystem<PhysicsWorld>()->ContactPairCount(), 0);
}

TEST(Rigidbody, IgnoredLayerPairsPassThroughEachOtherFromTheMomentTheyAreSet) {
    TestWorld world;
    Object* floor = MakeFloor();
    floor->layer = 10;
    Object* ball = MakeBall("Ball", {0, 1, 0}, 0.25f);
    ball->layer = 9;
    auto* rb = ball->GetComponent<Rigidbody>();
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return rb->IsSleeping(); }));
    EXPECT_NEAR(ball->transform.Position().y, 0.25f, 0.02f);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));

    Physics::IgnoreLayerCollision(10, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 10));
    rb->WakeUp();
    world.Step(60);
    EXPECT_LT(ball->transform.Position().y, -2);
    // Other layers still collide with the floor, and rays still see it.
    Object* crate = MakeCrate({3, 1, 0});
    world.Step(90);
    EXPECT_NEAR(crate->transform.Position().y, 0.25f, 0.02f);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, LayerMask::Bit(10)));
}

TEST(Rigidbody, BadValuesAreReportedAndIgnored) {
    TestWorld world;
    MakeFloor();
    Object* crate = MakeCrate({0, 0.25f, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->mass = 0;
    float nan = std::nanf("");
    rb->AddForce({nan, 0, 0});
    rb->SetVelocity({0, nan, 0});
    rb->MovePosition({nan, 0, 0});
    world.Step(30);
    EXPECT_TRUE(LoggedError("Rigidbody on 'Crate' has mass 0"));
    EXPECT_TRUE(LoggedError("Rigidbody.AddForce on 'Crate': the value is not finite"));
    Vec3 p = crate->transform.Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, 0.25f, 0.02f);
}

}  // namespace
