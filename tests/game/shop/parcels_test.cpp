// The parcel stack: the stored list and its form, the stack's heights and the gap an unpacked parcel leaves,
// unpacking that refills the supply only for a known parcel, a damaged stored value, seeded ids, parcels
// of orders completed with or without a stack in the scene and after a restart; a parcel in the hands:
// the right station, the wrong one, a full supply, the drop key, and a parcel lost out of reach.
#include "game/shop/packages_database_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/game_manager.h"
#include "game/garage/game_opening_handler.h"
#include "game/core/stored_keys.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/parcels/parcel_job.h"
#include "game/demo/puncture_demo.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_order_manager.h"
#include "game/shop/shop_system.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/picture_quad.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/label.h"

using namespace ferrowind;
using fw::Prefs;

namespace {

constexpr const char* kIdA = "0a1b2c3d-0000-4000-8000-00000000000a";
constexpr const char* kIdB = "0a1b2c3d-0000-4000-8000-00000000000b";
constexpr const char* kIdC = "0a1b2c3d-0000-4000-8000-00000000000c";

std::string Stored(std::initializer_list<std::pair<const char*, InteractableType>> parcels) {
    ParcelListWrapper w;
    for (auto [id, kind] : parcels) w.parcels.push_back({id, kind, false});
    return fw::ToJson(w);
}

// The workshop of a player past the opening, with `parcels` stored, loaded and through its first frame.
PackagesDatabaseHandler& ParcelWorkshop(fw::TestWorld& world, const std::string& parcels, int patches = 0) {
    PrepareFinishedOpening(patches);
    // The welcome card long closed: a card on screen would keep the hands' keys.
    Prefs::Current().SetInt(keys::ShownWelcomeScreen.name, 1);
    if (!parcels.empty()) Prefs::Current().SetString(keys::PendingParcels.name, parcels);
    Prefs::Current().Save();
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    EXPECT_TRUE(PackagesDatabaseHandler::instance);
    return *PackagesDatabaseHandler::instance;
}

float HeightOf(PackagesDatabaseHandler& stack, const std::string& id) {
    fw::Object* o = stack.spawnedParcels.count(id) ? stack.spawnedParcels[id].Get() : nullptr;
    return o ? o->transform.localPosition.y : -1;
}

std::vector<ParcelData> StoredParcels() { return PackagesDatabaseHandler::ReadStoredParcels(); }

}  // namespace

TEST(Parcels, StoredFormHasTheThreeMembersInOrderAndReadsBack) {
    const std::string text = Stored({{kIdA, InteractableType::Patch}});
    EXPECT_EQ(text, std::string(R"({"parcels":[{"parcelId":")") + kIdA + R"(","contentType":5,"opened":false}]})");
    auto back = fw::FromJson<ParcelListWrapper>(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value().parcels.at(0).contentType, InteractableType::Patch);
    // A missing member reads as an empty list.
    auto empty = fw::FromJson<ParcelListWrapper>("{}");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().parcels.empty());
}

TEST(Parcels, StackedOldestLowestAndUnpackingTheMiddleOneClosesTheGap) {
    fw::TestWorld world;
    PackagesDatabaseHandler& stack = ParcelWorkshop(
        world, Stored({{kIdA, InteractableType::Patch}, {kIdB, InteractableType::Patch}, {kIdC, InteractableType::SoapMachine}}));
    ASSERT_EQ(stack.pendingParcels.size(), 3u);
    EXPECT_NEAR(HeightOf(stack, kIdA), 0.0f, 0.02f);
    EXPECT_NEAR(HeightOf(stack, kIdB), 0.25f, 0.02f);
    EXPECT_NEAR(HeightOf(stack, kIdC), 0.5f, 0.02f);
    // Each model shows the picture its supply is sold with.
    fw::Object* top = stack.spawnedParcels[kIdC].Get();
    EXPECT_EQ(top->GetComponent<PackageDataHolder>()->contentImage, "pictures/shop/soap.png");
    const auto faces = top->GetComponentsInChildren<fw::PictureQuad>();
    ASSERT_EQ(faces.size(), 2u);  // the lid and the front
    for (const fw::PictureQuad* face : faces) EXPECT_EQ(face->picture, "pictures/shop/soap.png");

    ConsumablesDataHandler& stock = *ConsumablesDataHandler::instance;
    ASSERT_EQ(stock.CheckAmount(InteractableType::Patch), 0);
    EXPECT_TRUE(stack.spawnedParcels[kIdB]->GetComponent<PackageDataHolder>()->OpenParcel());
    EXPECT_EQ(stock.CheckAmount(InteractableType::Patch), stock.CheckMaxAmount(InteractableType::Patch));
    EXPECT_EQ(Prefs::Current().GetInt(keys::ProductStock(InteractableType::Patch), -1), 10);
    EXPECT_EQ(stack.spawnedParcels.count(kIdB), 0u);
    EXPECT_NEAR(HeightOf(stack, kIdA), 0.0f, 0.02f);
    EXPECT_NEAR(HeightOf(stack, kIdC), 0.25f, 0.02f);
    ASSERT_EQ(StoredParcels().size(), 2u);
    EXPECT_EQ(StoredParcels()[1].parcelId, kIdC);
    // Settled on each other, the top one rests one parcel above the bottom one.
    world.Step(60);
    EXPECT_NEAR(HeightOf(stack, kIdC) - HeightOf(stack, kIdA), 0.25f, 0.02f);
}

TEST(Parcels, UnpackingRefillsNothingUnlessRecordAndModelBothExist) {
    fw::TestWorld world;
    PackagesDatabaseHandler& stack = ParcelWorkshop(world, Stored({{kIdA, InteractableType::Patch}}));
    ConsumablesDataHandler& stock = *ConsumablesDataHandler::instance;
    // A record with no model: nothing refilled, the record stays.
    stack.pendingParcels.push_back({kIdB, InteractableType::Patch, false});
    EXPECT_FALSE(stack.OpenParcel(kIdB));
    EXPECT_EQ(stock.CheckAmount(InteractableType::Patch), 0);
    EXPECT_EQ(stack.pendingParcels.size(), 2u);
    // A model whose record is gone: nothing refilled, the model stays.
    stack.pendingParcels.erase(stack.pendingParcels.begin());
    EXPECT_FALSE(stack.OpenParcel(kIdA));
    EXPECT_EQ(stock.CheckAmount(InteractableType::Patch), 0);
    EXPECT_EQ(stack.spawnedParcels.count(kIdA), 1u);
    EXPECT_FALSE(stack.OpenParcel("no-such-parcel"));
}

TEST(Parcels, AnUnreadableStoredListIsKeptAsideAndTheStackStartsEmpty) {
    const char* bad[] = {"not json at all", R"({"parcels":5})", R"({"parcels":[{"contentType":5,"opened":false}]})",
                         R"({"parcels":[{"parcelId":"x","contentType":"Patch","opened":false}]})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        fw::TestWorld world;
        PackagesDatabaseHandler& stack = ParcelWorkshop(world, text);
        EXPECT_TRUE(stack.pendingParcels.empty());
        EXPECT_TRUE(stack.spawnedParcels.empty());
        EXPECT_EQ(Prefs::Current().GetString(keys::PendingParcelsUnreadable.name), text);
        EXPECT_EQ(Prefs::Current().GetString(keys::PendingParcels.name), R"({"parcels":[]})");
        // Later parcels go on normally.
        stack.RegisterDeliveredParcel(InteractableType::Patch, true);
        EXPECT_EQ(StoredParcels().size(), 1u);
    }
}

TEST(Parcels, ASeededRunGivesTheSameParcelIds) {
    std::string ids[2];
    for (std::string& id : ids) {
        fw::TestWorld world;
        PackagesDatabaseHandler& stack = ParcelWorkshop(world, "");
        fw::Random::Seed(1234);
        stack.RegisterDeliveredParcel(InteractableType::Patch, true);
        id = stack.pendingParcels.at(0).parcelId;
    }
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(ids[0].size(), 36u);
    EXPECT_EQ(ids[0][14], '4');
}

TEST(Parcels, ACompletedOrderPutsItsParcelOnTopOfTheStackAndInStorage) {
    fw::TestWorld world;
    PackagesDatabaseHandler& stack = ParcelWorkshop(world, Stored({{kIdA, InteractableType::Patch}}));
    ShopOrderManager& orders = *ShopOrderManager::instance;
    orders.AddOrder(InteractableType::SiphoningKit, 600);
    orders.TrySkipOrder(orders.activeOrders.at(0).orderId, true);
    ASSERT_EQ(stack.pendingParcels.size(), 2u);
    const ParcelData& added = stack.pendingParcels[1];
    EXPECT_EQ(added.contentType, InteractableType::SiphoningKit);
    EXPECT_NEAR(HeightOf(stack, added.parcelId), 0.25f, 0.02f);
    // Order and parcel are on disk together.
    Prefs::Current().Load();
    ASSERT_EQ(StoredParcels().size(), 2u);
    EXPECT_EQ(StoredParcels()[1].parcelId, added.parcelId);
}

TEST(Parcels, AnOrderCompletedWithNoStackLiveStillStoresItsParcelAndTheNextStackShowsIt) {
    fw::TestWorld world;
    PrepareFinishedOpening(0);
    // A scene with the orders but no parcel stack, as a reward arriving elsewhere finds it.
    world.engine().RegisterScene(9, "Bare", [](fw::Scene&) {
        fw::CreateObject("Shop Order Manager")->AddComponent<ShopOrderManager>();
    });
    world.engine().LoadSceneNow(9);
    world.Step();
    ASSERT_TRUE(ShopOrderManager::instance);
    ASSERT_FALSE(PackagesDatabaseHandler::instance);
    ShopOrderManager& orders = *ShopOrderManager::instance;
    orders.AddOrder(InteractableType::Patch, 600);
    orders.TrySkipOrder(orders.activeOrders.at(0).orderId, true);
    ASSERT_EQ(StoredParcels().size(), 1u);
    EXPECT_EQ(StoredParcels()[0].contentType, InteractableType::Patch);
    // Back in the workshop the parcel is on the stack.
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    ASSERT_TRUE(PackagesDatabaseHandler::instance);
    EXPECT_EQ(PackagesDatabaseHandler::instance->pendingParcels.size(), 1u);
    EXPECT_EQ(PackagesDatabaseHandler::instance->spawnedParcels.size(), 1u);
}

namespace {

struct ParcelInHand {
    GameManager* hub = nullptr;
    InteractionHandler* hands = nullptr;
    PackagesDatabaseHandler* stack = nullptr;
    InteractableData* Station(InteractableType kind) const {
        fw::Object* tool = hub->GetToolObject(kind);
        return tool ? tool->GetComponent<InteractableData>() : nullptr;
    }
    InteractableData* Parcel(const std::string& id) const {
        return stack->spawnedParcels.at(id)->GetComponent<InteractableData>();
    }
    std::string Dialog() const { return hub->confirmationHeadingText ? hub->confirmationHeadingText->text : ""; }
    int Patches() const { return ConsumablesDataHandler::instance->CheckAmount(InteractableType::Patch); }
};

// Two patch parcels on the stack, the first of them in the player's hands.
ParcelInHand CarryAPatchParcel(fw::TestWorld& world, int patches) {
    ParcelInHand p;
    p.stack = &ParcelWorkshop(world, Stored({{kIdA, InteractableType::Patch}, {kIdB, InteractableType::Patch}}), patches);
    p.hub = GameManager::instance.Get();
    p.hands = world.engine().FindObjectOfType<InteractionHandler>();
    EXPECT_TRUE(p.hub && p.hands);
    p.hands->Interact(p.Parcel(kIdA));
    EXPECT_EQ(p.hands->holdingInteractable.Get(), p.Parcel(kIdA));
    world.Step(30);
    return p;
}

}  // namespace

TEST(ParcelInHand, UnpackedOnlyAtItsOwnStationAndNotIntoAFullSupply) {
    fw::TestWorld world;
    ParcelInHand p = CarryAPatchParcel(world, 0);
    // Carried, it keeps no place in the stack: the other parcel moves down and the carried one stays in hand.
    p.stack->RebuildStack();
    EXPECT_NEAR(HeightOf(*p.stack, kIdB), 0.0f, 0.02f);
    EXPECT_NE(p.Parcel(kIdA)->object().transform.Parent(), &p.stack->parcelSpawnRoot->transform);

    ParcelJob job;
    InteractableData* wrench = p.Station(InteractableType::Wrench);
    InteractableData* shelf = p.Station(InteractableType::Patch);
    ASSERT_TRUE(wrench && shelf);
    EXPECT_FALSE(job.CanUseOn(*p.Parcel(kIdA), *wrench));
    EXPECT_TRUE(job.CanUseOn(*p.Parcel(kIdA), *shelf));

    p.hands->Interact(wrench);
    EXPECT_EQ(p.Dialog(), "Wrong Delivery Spot");
    EXPECT_EQ(p.hands->holdingInteractable.Get(), p.Parcel(kIdA));
    EXPECT_EQ(p.Patches(), 0);

    p.hands->Interact(shelf);
    EXPECT_EQ(p.Patches(), 10);
    EXPECT_FALSE(p.hands->holdingInteractable);
    EXPECT_EQ(p.stack->spawnedParcels.count(kIdA), 0u);
    ASSERT_EQ(StoredParcels().size(), 1u);
    EXPECT_EQ(StoredParcels()[0].parcelId, kIdB);
}

TEST(ParcelInHand, TakingAParcelUpHidesTheOpeningsMarkerOverTheDeliveryArea) {
    fw::TestWorld world;
    PackagesDatabaseHandler& stack = ParcelWorkshop(world, Stored({{kIdA, InteractableType::Patch}}), 0);
    GameOpeningHandler* opening = GameOpeningHandler::instance.Get();
    ASSERT_TRUE(opening && opening->deliveryAreaNavigationObject);
    fw::Object& marker = *opening->deliveryAreaNavigationObject;
    EXPECT_FALSE(marker.activeSelf());
    marker.SetActive(true);  // the opening points the player at the parcel
    auto* hands = world.engine().FindObjectOfType<InteractionHandler>();
    ASSERT_NE(hands, nullptr);
    hands->Interact(stack.spawnedParcels.at(kIdA)->GetComponent<InteractableData>());
    ASSERT_TRUE(hands->holdingInteractable);
    EXPECT_FALSE(marker.activeSelf());
}

TEST(ParcelInHand, AFullSupplyRefusesTheParcelWhichStaysInHand) {
    fw::TestWorld world;
    ParcelInHand p = CarryAPatchParcel(world, 10);
    p.hands->Interact(p.Station(InteractableType::Patch));
    EXPECT_EQ(p.Dialog(), "MAX AMOUNT");
    EXPECT_EQ(p.hands->holdingInteractable.Get(), p.Parcel(kIdA));
    EXPECT_EQ(StoredParcels().size(), 2u);
}

TEST(ParcelInHand, GDropsItWhereverTheViewRestsAndALostParcelReturnsToTheStack) {
    fw::TestWorld world;
    ParcelInHand p = CarryAPatchParcel(world, 0);
    // Close to the stack, looking at the other parcel.
    fw::Transform& player = p.hands->transform().Root()->object().transform;
    player.SetPosition(p.stack->parcelSpawnRoot->transform.Position() + fw::Vec3{0, 0, 1.6f});
    ASSERT_TRUE(world.AimAt(p.Parcel(kIdB)->object()));
    world.Step(2);
    ASSERT_EQ(p.hands->currentInteractable.Get(), p.Parcel(kIdB));
    world.TapKey(fw::KeyCode::G);
    EXPECT_FALSE(p.hands->holdingInteractable);
    fw::Object& dropped = p.Parcel(kIdA)->object();
    EXPECT_EQ(dropped.transform.Parent(), nullptr);
    // Fallen out of reach, it comes back on top of the stack.
    dropped.transform.SetPosition(p.stack->parcelSpawnRoot->transform.Position() + fw::Vec3{0, -10, 0});
    world.Step(2);
    EXPECT_EQ(dropped.transform.Parent(), &p.stack->parcelSpawnRoot->transform);
    EXPECT_NEAR(HeightOf(*p.stack, kIdA), 0.0f, 0.02f);
    EXPECT_NEAR(HeightOf(*p.stack, kIdB), 0.25f, 0.02f);
}

TEST(Parcels, PendingParcelsComeBackOnTheStackAfterARestart) {
    fw::TestWorld world;
    ParcelWorkshop(world, "");
    ShopOrderManager::instance->AddOrder(InteractableType::Patch, 600);
    ShopOrderManager::instance->TrySkipOrder(ShopOrderManager::instance->activeOrders.at(0).orderId, true);
    const std::string id = PackagesDatabaseHandler::instance->pendingParcels.at(0).parcelId;
    world.Restart();
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    ASSERT_TRUE(PackagesDatabaseHandler::instance);
    EXPECT_EQ(PackagesDatabaseHandler::instance->spawnedParcels.count(id), 1u);
}
