// The delivery rider: a due order sends one at once, it rides the navigation mesh to the delivery spot,
// its hand-over animation shows and throws the package, the order's parcel goes on the stack and the rider
// rides away and goes; two due orders give two riders; a rider whose order was completed meanwhile, or
// that cannot get through, still leaves and no parcel is lost or doubled.
#include "game/shop/delivery_guy_handler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/demo/puncture_demo.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/packages_database_handler.h"
#include "game/shop/shop_order_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/picture_quad.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {

struct Deliveries {
    fw::TestWorld& world;
    ShopOrderManager& orders() { return *ShopOrderManager::instance; }
    PackagesDatabaseHandler& stack() { return *PackagesDatabaseHandler::instance; }
    std::vector<DeliveryGuyHandler*> Riders() { return world.engine().FindObjectsOfType<DeliveryGuyHandler>(); }
};

Deliveries Workshop(fw::TestWorld& world) {
    PrepareFinishedOpening(0);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    EXPECT_TRUE(ShopOrderManager::instance && PackagesDatabaseHandler::instance);
    return Deliveries{world};
}

bool PackageShown(DeliveryGuyHandler* rider) {
    fw::Object* p = rider->deliveryAnimationEvent->packageObject.Get();
    return p && p->activeSelf();
}

}  // namespace

TEST(Deliveries, ADueOrderSendsARiderWhoHandsTheParcelOverAtTheSpotAndLeaves) {
    fw::TestWorld world;
    Deliveries d = Workshop(world);
    d.orders().AddOrder(InteractableType::SoapMachine, 0);
    world.Step(2);
    // Delivery time 0: the rider is sent at once, carrying a package with the supply's picture.
    ASSERT_EQ(d.Riders().size(), 1u);
    DeliveryGuyHandler* rider = d.Riders()[0];
    const std::string id = d.orders().activeOrders.at(0).orderId;
    EXPECT_TRUE(DeliveryGuyHandler::ExistsForOrder(id));
    EXPECT_TRUE(rider->deliveryGuyNavigationAgent->isOnNavMesh());
    EXPECT_FALSE(PackageShown(rider));
    fw::Object* package = rider->deliveryAnimationEvent->packageObject.Get();
    ASSERT_TRUE(package);
    EXPECT_EQ(package->GetComponentInChildren<fw::PictureQuad>(true)->picture, "pictures/shop/soap.png");

    // It rides; at the spot it stops and hands over.
    fw::Object* spot = GameManager::instance->deliveryLocation.Get();
    const float startDistance = fw::Vec3::Distance(rider->transform().Position(), spot->transform.Position());
    ASSERT_TRUE(world.StepUntil(60 * 40, [&] { return rider->stage() != DeliveryGuyHandler::Stage::Arriving; }));
    EXPECT_GT(startDistance, 10.0f);
    fw::Vec3 off = rider->transform().Position() - spot->transform.Position();
    EXPECT_LE(fw::Vec3(off.x, 0, off.z).Length(), DeliveryGuyHandler::kCloseEnough + 0.05f);
    EXPECT_TRUE(d.stack().pendingParcels.empty());
    // The hand-over animation takes the package out, then throws it.
    ASSERT_TRUE(world.StepUntil(60 * 2, [&] { return PackageShown(rider); }));
    ASSERT_TRUE(world.StepUntil(60 * 5, [&] { return !d.stack().pendingParcels.empty(); }));
    EXPECT_EQ(d.stack().pendingParcels.size(), 1u);
    EXPECT_EQ(d.stack().pendingParcels[0].contentType, InteractableType::SoapMachine);
    EXPECT_TRUE(d.orders().Find(id)->delivered);
    // And away: at the despawn point it goes, and its order has no rider any more.
    fw::Ref<DeliveryGuyHandler> gone(rider);
    ASSERT_TRUE(world.StepUntil(60 * 60, [&] { return !gone; }));
    EXPECT_FALSE(DeliveryGuyHandler::ExistsForOrder(id));
    EXPECT_EQ(d.stack().pendingParcels.size(), 1u);
}

TEST(Deliveries, TwoDueOrdersGiveTwoRidersEachCompletingItsOwn) {
    fw::TestWorld world;
    Deliveries d = Workshop(world);
    d.orders().AddOrder(InteractableType::Patch, 0);
    d.orders().AddOrder(InteractableType::SiphoningKit, 0);
    size_t most = 0;
    ASSERT_TRUE(world.StepUntil(60 * 120, [&] {
        most = std::max(most, d.Riders().size());
        return d.orders().GetPendingOrders().empty() && d.Riders().empty();
    }));
    EXPECT_EQ(most, 2u);
    ASSERT_EQ(d.stack().pendingParcels.size(), 2u);
    EXPECT_EQ(d.stack().pendingParcels[0].contentType, InteractableType::Patch);
    EXPECT_EQ(d.stack().pendingParcels[1].contentType, InteractableType::SiphoningKit);
}

TEST(Deliveries, ARiderWhoseOrderWasCompletedMeanwhileStillLeavesAndAddsNoSecondParcel) {
    fw::TestWorld world;
    Deliveries d = Workshop(world);
    d.orders().AddOrder(InteractableType::Patch, 0);
    world.Step(2);
    ASSERT_EQ(d.Riders().size(), 1u);
    fw::Ref<DeliveryGuyHandler> rider(d.Riders()[0]);
    d.orders().TrySkipOrder(d.orders().activeOrders.at(0).orderId, true);
    EXPECT_EQ(d.stack().pendingParcels.size(), 1u);
    ASSERT_TRUE(world.StepUntil(60 * 120, [&] { return !rider; }));
    EXPECT_EQ(d.stack().pendingParcels.size(), 1u);
}

TEST(Deliveries, ARiderThatCannotReachTheSpotInTimeHandsItsParcelToTheStackAndLeaves) {
    fw::TestWorld world;
    Deliveries d = Workshop(world);
    // The spot moved somewhere no road leads.
    GameManager::instance->deliveryLocation->transform.SetPosition({400, 30, 400});
    d.orders().AddOrder(InteractableType::Patch, 0);
    world.Step(2);
    ASSERT_EQ(d.Riders().size(), 1u);
    fw::Ref<DeliveryGuyHandler> rider(d.Riders()[0]);
    ASSERT_TRUE(world.StepUntil(60 * 70, [&] { return !d.stack().pendingParcels.empty(); }));
    EXPECT_TRUE(d.orders().GetPendingOrders().empty());
    ASSERT_TRUE(world.StepUntil(60 * 70, [&] { return !rider; }));
}

TEST(Deliveries, TheScooterKeepsClearOfWallsAndVehiclesAllTheWayInAndOut) {
    fw::TestWorld world;
    Deliveries d = Workshop(world);
    d.orders().AddOrder(InteractableType::Patch, 0);
    world.Step(2);
    ASSERT_EQ(d.Riders().size(), 1u);
    fw::Ref<DeliveryGuyHandler> rider(d.Riders()[0]);
    const float radius = rider->deliveryGuyNavigationAgent->radius;
    // What the scooter takes up, above the ground it rides on: never inside anything solid.
    const fw::BoxCollider* solid = rider->GetComponent<fw::BoxCollider>();
    ASSERT_NE(solid, nullptr);
    const fw::Vec3 half{solid->size.x / 2, solid->size.y / 2 - 0.1f, solid->size.z / 2};
    std::set<std::string> touched;
    int frames = 0;
    ASSERT_TRUE(world.StepUntil(60 * 90, [&] {
        if (!rider) return true;
        ++frames;
        const fw::Transform& t = rider->transform();
        for (fw::Collider* c : fw::Physics::OverlapBox(t.Position() + t.Rotation() * (solid->center + fw::Vec3{0, 0.05f, 0}),
                                                      half, t.Rotation(), fw::LayerMask::Everything,
                                                      fw::QueryTriggerInteraction::Ignore, &rider->object()))
            touched.insert(c->object().name);
        return false;
    }));
    EXPECT_GT(frames, 60 * 5);
    EXPECT_TRUE(touched.empty()) << "the scooter went through " << ::testing::PrintToString(touched);
    // The mesh keeps the agent's room from every wall, and the crowd is made for it.
    EXPECT_LE(radius, fw::Navigation::Current()->settings.agentRadius);
    EXPECT_GE(fw::Navigation::Current()->CrowdRadius(), radius);
}
