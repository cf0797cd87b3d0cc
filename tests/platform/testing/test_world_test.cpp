// The test fixture's own promises: fresh data folder and settings per world, seeded randomness, a set
// clock, and button clicks through the real routing.
#include <gtest/gtest.h>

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
        TestWorld world;
        first = world.dataFolder();
        Prefs::Current().SetInt("x", 1);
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
    play->object().SetActive(false);
    EXPECT_FALSE(world.ClickButton("Play Button"));
    EXPECT_EQ(clicks, 1);
}
