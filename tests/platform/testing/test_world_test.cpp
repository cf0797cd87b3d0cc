// The test fixture's own promises: fresh data folder and settings per world, seeded randomness, a set
// clock, and button clicks through the real routing.
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

using namespace fw;

TEST(TestWorld, EachWorldStartsFreshAndReproducible) {
    std::filesystem::path first;
    int firstRoll = 0;
    {
        // The inner scope destroys the first world before the second is built. The path and the
        // roll are declared outside it so that they outlive that world.
        TestWorld world;
        first = world.dataFolder();
        Prefs::Current().SetInt("x", 1);
        // This must stay the first draw in its world and use the same bounds as the draw in the
        // second world, or the two rolls could differ despite equal seeds.
        firstRoll = Random::Range(0, 1000000);
        EXPECT_EQ(Clock::TodayUtc(), "20260101");
    }
    EXPECT_FALSE(std::filesystem::exists(first));  // removed with its world
    TestWorld world;
    EXPECT_NE(world.dataFolder(), first);
    EXPECT_FALSE(Prefs::Current().HasKey("x"));
    EXPECT_EQ(Random::Range(0, 1000000), firstRoll);
}

TEST(TestWorld, ClickButtonGoesThroughRouting) {
    TestWorld world;
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    int clicks = 0;
    Button* play = UiFactory::CreateButton(canvas->object(), "Play Button", "Play");
    play->onClick.AddListener([&] { ++clicks; });
    world.Step();
    EXPECT_TRUE(world.ClickButton("Play Button"));
    EXPECT_EQ(clicks, 1);
    // Hiding the button must make the click fail, and the count must stay at 1.
    play->object().SetActive(false);
    EXPECT_FALSE(world.ClickButton("Play Button"));
    EXPECT_EQ(clicks, 1);
}

TEST(TestWorld, AimAtTurnsTheViewUntilTheRayHits) {
    TestWorld world;
    Object* player = world.engine().CreateObject("Player");
    player->transform.localPosition = {0, 1, 0};
    auto* controller = player->AddComponent<FirstPersonController>();
    Object* target = world.engine().CreateObject("Wrench");
    // The target sits 4 to the side and 3 along negative z, so 5 units away horizontally. With a
    // box only 0.3 wide, an aim a few degrees off misses.
    target->transform.localPosition = {4, 1.5f, -3};
    target->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    world.Step(2);
    ASSERT_TRUE(world.AimAt(*target));
    world.Step(2);
    Object* head = controller->cameraObject.Get();
    ASSERT_NE(head, nullptr);
    // The test casts its own ray from the camera object, so the result does not rest on what AimAt
    // returned.
    auto hit = Physics::Raycast(head->transform.Position(), head->transform.Forward(), 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, target);
}
