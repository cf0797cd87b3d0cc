// Ray casts, shape casts and overlaps: nearest hit, layer masks, triggers, disabled and inactive colliders,
// colliders following their objects, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/testing/test_world.h"
#include "tests/platform/physics/physics_test_support.h"

using namespace fw;
using namespace fw::testing;

namespace {

constexpr int kProps = 8;

// Along +z from the origin: a disabled box, a box on an inactive object, a trigger, a box on the Props layer
// and a box on the Default layer, nearest first. Their front faces are at 0.75, 1.25, 2.25, 3.75 and 6.75.
struct Lane {
    Object* disabled = nullptr;
    Object* inactive = nullptr;
    Object* trigger = nullptr;
    Object* props = nullptr;
    Object* far = nullptr;
    Lane() {
        disabled = MakeBox("Disabled", {0, 0, 1}, {1, 1, 0.5f});
        disabled->GetComponent<BoxCollider>()->SetEnabled(false);
        inactive = MakeBox("Inactive", {0, 0, 1.5f}, {1, 1, 0.5f});
        inactive->SetActive(false);
        trigger = MakeBox("Trigger", {0, 0, 2.5f}, {1, 1, 0.5f}, 0, true);
        props = MakeBox("Props", {0, 0, 4}, {1, 1, 0.5f}, kProps);
        far = MakeBox("Far", {0, 0, 7}, {1, 1, 0.5f});
    }
};

TEST(PhysicsRaycast, NearestHitHonoursMasksTriggersAndLiveness) {
    TestWorld world;
    Lane lane;
    struct Case {
        const char* label;
        int mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"everything, triggers hit", LayerMask::Everything, QueryTriggerInteraction::Collide, 100, "Trigger",
         2.25f},
        {"global setting hits triggers", LayerMask::Everything, QueryTriggerInteraction::UseGlobal, 100,
         "Trigger", 2.25f},
        {"triggers ignored", LayerMask::Everything, QueryTriggerInteraction::Ignore, 100, "Props", 3.75f},
        {"default layer only", LayerMask::Bit(0), QueryTriggerInteraction::Ignore, 100, "Far", 6.75f},
        {"props layer only", LayerMask::Bit(kProps), QueryTriggerInteraction::Collide, 100, "Props", 3.75f},
        {"nothing", LayerMask::Nothing, QueryTriggerInteraction::Collide, 100, nullptr, 0},
        {"too short", LayerMask::Everything, QueryTriggerInteraction::Ignore, 3.5f, nullptr, 0},
        {"infinite", LayerMask::Everything, QueryTriggerInteraction::Ignore, Physics::Infinity, "Props",
         3.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name, c.expected);
        EXPECT_EQ(hit->collider, hit->object->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
        EXPECT_EQ(hit->rigidbody, nullptr);
    }

    // The world's setting decides for UseGlobal.
    Physics::SetQueriesHitTriggers(false);
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, lane.props);

    // Enabling and activating bring colliders back into the world at once.
    lane.inactive->SetActive(true);
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, lane.inactive);
    lane.disabled->GetComponent<BoxCollider>()->SetEnabled(true);
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, lane.disabled);

    // A collider destroyed this frame is gone for queries even before the end of the frame frees it.
    Destroy(lane.disabled);
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, lane.inactive);
    world.Step(3);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->object, lane.inactive);
}

TEST(PhysicsRaycast, AllHitsComeNearestFirst) {
    TestWorld world;
    Lane lane;
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Everything,
                                    QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object, lane.trigger);
    EXPECT_EQ(hits[1].object, lane.props);
    EXPECT_EQ(hits[2].object, lane.far);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);
}

TEST(PhysicsRaycast, RayThroughScreenCentreHitsWhatTheCameraFaces) {
    TestWorld world;
    Object* cam = CreateObject("Camera");
    cam->AddComponent<Camera>();
    cam->transform.localPosition = {0, 1, -5};
    MakeBox("Crate", {0, 1, 3}, {1, 1, 1});
    MakeBox("Left", {-4, 1, 3}, {1, 1, 1});
    Ray ray = Camera::Main()->ScreenPointToRay(world.engine().ScreenSize() * 0.5f);
    auto hit = Physics::Raycast(ray, 50);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Crate");
    // Turned to face the other crate, the same screen point finds it.
    cam->transform.LookAt(Vec3{-4, 1, 3});
    hit = Physics::Raycast(Camera::Main()->ScreenPointToRay(world.engine().ScreenSize() * 0.5f), 50);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Left");
}

TEST(PhysicsRaycast, CollidersFollowMovedRotatedAndScaledObjects) {
    TestWorld world;
    Object* parent = CreateObject("Shelf");
    parent->transform.localScale = {2, 2, 2};
    Object* box = MakeBox("Box", {}, {1, 1, 1});
    box->transform.SetParent(parent, false);
    box->transform.localPosition = {0, 0, 2};                  // world z 4, half depth 1 after scaling
    box->GetComponent<BoxCollider>()->center = {0, 0, 0.25f};  // world offset 0.5
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4 + 0.5f - 1, 1e-3f);
    Bounds b = box->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center.z, 4.5f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1, 1e-4f);
    // A ray that starts inside the box does not hit it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 4.5f}, {0, 0, 1}));

    // Moved by game code: seen after the next fixed step, or at once after SyncTransforms.
    parent->transform.localPosition = {0, 0, 10};
    Physics::SyncTransforms();
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 13.5f, 1e-3f);

    // Turned 90 degrees about y, the offset centre swings to +x and the ray along z misses.
    parent->transform.localPosition = {};
    parent->transform.localRotation = Quat::Euler(0, 90, 0);
    world.Step(2);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
    b = box->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center.x, 4.5f, 1e-4f);
    EXPECT_NEAR(b.center.z, 0, 1e-4f);
    EXPECT_NEAR(b.min().x, 3.5f, 1e-4f);

    // Resized: three times as deep, and twice that after the parent's scale, reaching back to x = 1.5.
    box->GetComponent<BoxCollider>()->size = {1, 1, 3};
    world.Step(2);
    hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
}

TEST(PhysicsRaycast, BodyPartsOnChildrenKeepTheirOwnLayerAndCollider) {
    TestWorld world;
    // A body with a cab on the Default layer and a bed on the Props layer, both children of the body.
    Object* truck = CreateObject("Truck");
    truck->AddComponent<Rigidbody>()->isKinematic = true;
    Object* cab = MakeBox("Cab", {0, 0, 2}, {1, 1, 1});
    cab->transform.SetParent(truck, false);
    Object* bed = MakeBox("Bed", {0, 0, 4}, {1, 1, 1}, kProps);
    bed->transform.SetParent(truck, false);
    world.Step(2);

    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, cab);
    EXPECT_EQ(hit->rigidbody, truck->GetComponent<Rigidbody>());
    EXPECT_EQ(hit->collider->attachedRigidbody(), truck->GetComponent<Rigidbody>());
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Bit(kProps));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, bed);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);

    // The cab is switched off: the body's shape loses it.
    cab->GetComponent<BoxCollider>()->SetEnabled(false);
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, bed);
}

TEST(PhysicsQueries, SphereCastAndOverlapsFindTheRightColliders) {
    TestWorld world;
    Lane lane;
    auto cast = Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 100, LayerMask::Everything,
                                    QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->object, lane.props);
    EXPECT_NEAR(cast->distance, 3.75f - 0.25f, 0.01f);
    EXPECT_NEAR(cast->point.z, 3.75f, 0.01f);

    auto near = Physics::OverlapSphere({0, 0, 3}, 1, LayerMask::Everything, QueryTriggerInteraction::Collide);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_TRUE((near[0]->object().name == "Trigger") != (near[1]->object().name == "Trigger"));
    near = Physics::OverlapSphere({0, 0, 3}, 1, LayerMask::Everything, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(&near[0]->object(), lane.props);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 1, LayerMask::Bit(3)).empty());
    // The disabled and inactive boxes are not found where they stand.
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 1.25f}, {0.5f, 0.5f, 0.4f}).empty());
    EXPECT_EQ(Physics::OverlapCapsule({0, -2, 7}, {0, 2, 7}, 0.2f).size(), 1u);
}

TEST(PhysicsQueries, BoundsOverlapNamesEveryColliderNearABoxInJoiningOrder) {
    TestWorld world;
    Lane lane;
    // A ball whose box reaches the corner of the query box while the ball itself stays clear of it.
    Object* ball = MakeBall("Ball", {1.42f, 1.42f, 4}, 0.5f, true);
    // A body with two parts, one of them a trigger.
    Object* cart = CreateObject("Cart");
    cart->AddComponent<Rigidbody>()->isKinematic = true;
    MakeBox("Seat", {0, 0, 3.5f}, {0.2f, 0.2f, 0.2f})->transform.SetParent(cart, false);
    MakeBox("Sensor", {0, 0, 3.2f}, {0.2f, 0.2f, 0.2f}, 0, true)->transform.SetParent(cart, false);
    world.Step(2);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->object().name);
        return out;
    };
    using Names = std::vector<std::string>;
    const Bounds box{{0, 0, 3.25f}, {1, 1, 1.5f}};
    EXPECT_EQ(names(Physics::OverlapBounds(box, LayerMask::Everything, QueryTriggerInteraction::Collide)),
              (Names{"Trigger", "Props", "Ball", "Seat", "Sensor"}));
    EXPECT_EQ(names(Physics::OverlapBounds(box, LayerMask::Everything, QueryTriggerInteraction::Ignore)),
              (Names{"Props", "Ball", "Seat"}));
    EXPECT_EQ(names(Physics::OverlapBounds(box, LayerMask::Bit(kProps))), (Names{"Props"}));
    EXPECT_EQ(names(Physics::OverlapBounds(box, LayerMask::Everything, QueryTriggerInteraction::Ignore, cart)),
              (Names{"Props", "Ball"}));
    // The exact test leaves the ball out; the boxes never miss what the exact test finds.
    Names exact = names(Physics::OverlapBox(box.center, box.extents, Quat::Identity(), LayerMask::Everything,
                                            QueryTriggerInteraction::Ignore));
    std::sort(exact.begin(), exact.end());
    EXPECT_EQ(exact, (Names{"Props", "Seat"}));
    // Colliders that moved are found where they went.
    ball->transform.localPosition = {5, 5, 4};
    world.Step();
    EXPECT_EQ(names(Physics::OverlapBounds(box, LayerMask::Everything, QueryTriggerInteraction::Ignore)),
              (Names{"Props", "Seat"}));
}

TEST(PhysicsQueries, BadInputIsReportedAndFindsNothing) {
    TestWorld world;
    MakeBox("Wall", {0, 0, 2}, {1, 1, 1});
    Log::ClearCaptured();
    float nan = std::nanf("");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1, {0, 0, 1}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 2}, nan).empty());
    EXPECT_TRUE(Physics::OverlapBounds({{0, 0, 2}, {nan, 1, 1}}).empty());
    EXPECT_TRUE(LoggedError("Physics bounds overlap"));
    EXPECT_TRUE(LoggedError("Physics.Raycast: the origin and direction must be finite"));
    EXPECT_TRUE(LoggedError("Physics shape cast"));
    EXPECT_TRUE(LoggedError("Physics overlap"));
    // Negative and NaN sizes build the nearest valid shape and say so, instead of breaking the world.
    Object* odd = MakeBox("Odd", {0, 0, 5}, {nan, -1, 1});
    world.Step(2);
    EXPECT_TRUE(LoggedError("Collider on 'Odd' has a negative, infinite or invalid size"));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(odd->GetComponent<BoxCollider>()->InWorld());
    // Layer names: unknown names are reported and left out of masks.
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::GetMask({"Default", "Nope", "Water"}), LayerMask::Bit(0) | LayerMask::Bit(4));
    EXPECT_FALSE(LayerMask::SetLayerName(40, "Out"));
}

}  // namespace
