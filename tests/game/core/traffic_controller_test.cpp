// The passing car: the road's animation event swaps the last car for a new one on the spawn point.
#include "game/core/traffic_controller.h"

#include <gtest/gtest.h>

#include "platform/anim/animation_events.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

// Fires the road's animation event repeatedly and checks the car it leaves on the spawn point. A
// pass removes the last car, picks an entry from the list and creates its template under the spawn
// point with that entry's local offset and rotation. The second test calls the same method with an
// empty list, which must warn and create nothing.
TEST(TrafficController, EachPassReplacesThePreviousCarOnTheSpawnPoint) {
    fw::TestWorld world;
    fw::Engine& engine = world.engine();
    const fw::Template& sedan = engine.RegisterTemplate("Sedan", [](fw::Object&) {});
    const fw::Template& truck = engine.RegisterTemplate("Truck", [](fw::Object&) {});
    engine.BeginBuild();
    fw::Object* road = engine.CreateObject("Road");
    fw::Object* spawn = engine.CreateObject("SpawnPoint", road);
    // The spawn point is moved off the origin so that an offset applied in world space would not
    // match the local position checked below.
    spawn->transform.SetPosition({-30, 0, 4});
    auto* traffic = road->AddComponent<TrafficController>();
    traffic->spwanLocation = spawn;
    traffic->cars = {{&sedan, fw::Quat::Euler(0, 90, 0), {0, 0.2f, 1}}, {&truck, fw::Quat::Identity(), {0, 0.5f, 0}}};
    engine.EndBuild();
    world.Step();

    fw::Ref<fw::Object> previous;
    bool sawSedan = false, sawTruck = false;
    fw::AnimationEvent pass;
    pass.functionName = "SpwanController";
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // The road's animation calls it by name.
        ASSERT_EQ(fw::AnimationEvents::Dispatch(*road, pass), 1);
        fw::Object* car = traffic->instantiatedCarModel.Get();
        ASSERT_NE(car, nullptr);
        // On the first pass the reference is empty anyway; from the second on it shows that the
        // old car was destroyed during the call, before a frame has run.
        EXPECT_FALSE(previous);  // the last car is gone from that moment
        EXPECT_EQ(car->transform.Parent(), &spawn->transform);
        // The pick is random, so the car's name, taken from its template, tells which entry to
        // compare with.
        const TraficCarData& entry = car->name == "Sedan" ? traffic->cars[0] : traffic->cars[1];
        EXPECT_EQ(car->transform.localPosition, entry.position);
        EXPECT_EQ(car->transform.localRotation, entry.rotation);
        (car->name == "Sedan" ? sawSedan : sawTruck) = true;
        previous = car;
        world.Step();
        // A single child after the frame means that old cars do not pile up under the spawn point.
        EXPECT_EQ(spawn->transform.ChildCount(), 1);
    }
    EXPECT_TRUE(sawSedan && sawTruck);
}

TEST(TrafficController, NoCarsMeansAnEmptyRoadAndAWarning) {
    fw::TestWorld world;
    world.engine().BeginBuild();
    auto* traffic = world.engine().CreateObject("Road")->AddComponent<TrafficController>();
    world.engine().EndBuild();
    traffic->SpwanController();
    EXPECT_FALSE(traffic->instantiatedCarModel);
    EXPECT_TRUE(fw::Log::Contains("TrafficController: no cars to send along the road", fw::LogLevel::Warning));
}
