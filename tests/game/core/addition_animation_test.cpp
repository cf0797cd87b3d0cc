// The rising reward text: its amount, the rise from its own place to the target, and quick repeats.
#include "game/core/addition_animation.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"

using namespace ferrowind;

// Drives the rising text through simulated frames and checks its height and how many times each
// finishing action has run. The first test wires a canvas at y 1 to a target at y 3 between
// BeginBuild and EndBuild, then interrupts one rise with another. The second leaves the references
// unset, where the action has to run inside the call itself.
TEST(AdditionAnimation, RisesFromItsPlaceToTheTargetThenRunsTheAction) {
    fw::TestWorld world;
    world.engine().BeginBuild();
    fw::Canvas* canvas = fw::UiFactory::CreateWorldCanvas("Reward", {2, 1});
    canvas->transform().SetPosition({0, 1, 0});
    fw::Label* label = fw::UiFactory::CreateLabel(canvas->object(), "Amount", "");
    fw::Object* target = world.engine().CreateObject("RiseTo");
    target->transform.SetPosition({0, 3, 0});
    auto* rise = world.engine().CreateObject("AdditionAnimation")->AddComponent<AdditionAnimation>();
    rise->textObjectToMove = &canvas->object();
    rise->textToChange = label;
    rise->moveTarget = target;
    world.engine().EndBuild();
    world.Step();

    rise->ApplyText("+50");
    EXPECT_EQ(label->text, "+50");
    int first = 0, second = 0;
    rise->MoveUpwards([&] { ++first; });
    world.StepSeconds(0.5f);
    float halfWay = canvas->transform().Position().y;
    // Between 1 and 3 the exact middle is 2; the looser 1.5 only asks that the text has clearly
    // left its start, so the test does not fix the curve of the rise.
    EXPECT_GT(halfWay, 1.5f);
    EXPECT_EQ(first, 0);

    // A second reward mid-rise: the first one's action is not lost, and the text starts from the bottom.
    rise->MoveUpwards([&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(canvas->transform().Position().y, 1.0f);
    world.StepSeconds(1.05f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(canvas->transform().Position(), (fw::Vec3{0, 3, 0}));
    // A further second with nothing newly started shows that neither action runs a second time.
    world.StepSeconds(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(AdditionAnimation, WithNothingToMoveTheActionStillRuns) {
    fw::TestWorld world;
    world.engine().BeginBuild();
    auto* rise = world.engine().CreateObject("AdditionAnimation")->AddComponent<AdditionAnimation>();
    world.engine().EndBuild();
    world.Step();
    int ran = 0;
    rise->MoveUpwards([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(fw::Log::Contains("AdditionAnimation: nothing to move or nowhere to move it; the text stays put",
                                  fw::LogLevel::Warning));
}
