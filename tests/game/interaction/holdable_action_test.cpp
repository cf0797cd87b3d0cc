// Hold-to-act buttons driven through the real pointer routing: taps, holds, sliding off, a button that
// becomes unusable mid-hold, and holds while the game is paused.
#include "game/interaction/holdable_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

using namespace ferrowind;

namespace {

struct HoldButton {
    fw::Button* button = nullptr;
    HoldableAction* hold = nullptr;
    fw::Object* hint = nullptr;
    // Every event with the frame it came in.
    std::vector<std::pair<std::string, uint64_t>> events;

    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e.first == name;
        return n;
    }
    uint64_t FrameOf(const std::string& name) const {
        for (auto& e : events)
            if (e.first == name) return e.second;
        return 0;
    }
    fw::Vec2 Centre() const { return fw::RectTransform::Of(button->object()).ScreenRect().Center(); }
};

HoldButton Build(fw::TestWorld& world) {
    HoldButton h;
    fw::Engine& e = world.engine();
    e.BeginBuild();
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Canvas");
    h.button = fw::UiFactory::CreateButton(canvas->object(), "Drain", "DRAIN", {200, 80});
    h.hold = h.button->object().AddComponent<HoldableAction>();
    h.hint = fw::UiFactory::CreateObject(canvas->object(), "Hint");
    h.hold->tapAndHoldSprite = h.hint;
    e.EndBuild();
    auto record = [&h](fw::UiEvent<>& event, const char* name) {
        event.AddListener([&h, name] { h.events.push_back({name, fw::Time::FrameCount()}); });
    };
    record(h.hold->onClick, "click");
    record(h.hold->onHoldStart, "holdStart");
    record(h.hold->onHold, "hold");
    record(h.hold->onHoldRelease, "holdRelease");
    record(h.hold->onCancel, "cancel");
    world.Step();
    return h;
}

// Frames until the hint shows, or -1 within a second of frames.
int FramesUntilHint(fw::TestWorld& world, const HoldButton& h) {
    for (int i = 1; i <= 60; ++i) {
        world.Step();
        if (h.hint->activeSelf()) return i;
    }
    return -1;
}

}  // namespace

TEST(HoldableAction, ATapClicksAndAHoldActsEveryFrameWithoutClicking) {
    fw::TestWorld world;
    HoldButton h = Build(world);
    world.StepRealSeconds(0.5f);
    EXPECT_TRUE(h.hint->activeSelf()) << "the hint comes shortly after the button is usable";

    // A short press: a tap only.
    fw::Ui::PressAt(h.Centre());
    EXPECT_FALSE(h.hint->activeSelf()) << "a press hides the hint";
    world.StepRealSeconds(0.4f);
    fw::Ui::ReleaseAt(h.Centre());
    world.Step();
    EXPECT_EQ(h.Count("click"), 1);
    EXPECT_EQ(h.Count("holdStart") + h.Count("hold") + h.Count("holdRelease") + h.Count("cancel"), 0);

    // A long press: the hold starts with its first step in one frame, steps every frame, then releases.
    h.events.clear();
    fw::Ui::PressAt(h.Centre());
    world.StepRealSeconds(0.6f);
    ASSERT_EQ(h.Count("holdStart"), 1);
    EXPECT_EQ(h.FrameOf("holdStart"), h.FrameOf("hold"));
    int held = h.Count("hold");
    world.Step(10);
    EXPECT_EQ(h.Count("hold"), held + 10);
    fw::Ui::ReleaseAt(h.Centre());
    world.Step(3);
    EXPECT_EQ(h.Count("holdRelease"), 1);
    EXPECT_EQ(h.Count("hold"), held + 10) << "no step after the release";
    EXPECT_EQ(h.Count("click"), 0) << "the tap after a hold is swallowed";

    // The swallowed tap does not swallow the next one.
    fw::Ui::PressAt(h.Centre());
    fw::Ui::ReleaseAt(h.Centre());
    EXPECT_EQ(h.Count("click"), 1);
}

TEST(HoldableAction, SlidingOffCancelsBeforeTheThresholdAndReleasesAfterIt) {
    struct Case {
        const char* name;
        float heldSeconds;
        const char* expected;
    };
    for (Case c : {Case{"before the threshold", 0.3f, "cancel"}, Case{"after the threshold", 0.7f, "holdRelease"}}) {
        SCOPED_TRACE(c.name);
        fw::TestWorld world;
        HoldButton h = Build(world);
        fw::Ui::PressAt(h.Centre());
        world.StepRealSeconds(c.heldSeconds);
        fw::Ui::MoveTo({2, 2});
        EXPECT_EQ(h.Count(c.expected), 1);
        EXPECT_EQ(h.Count("cancel") + h.Count("holdRelease"), 1);
        int held = h.Count("hold");
        fw::Ui::ReleaseAt({2, 2});
        world.Step(5);
        EXPECT_EQ(h.Count("hold"), held);
        EXPECT_EQ(h.Count("click"), 0);
        EXPECT_EQ(h.Count("cancel") + h.Count("holdRelease"), 1) << "the release off the button adds nothing";
    }

    // After a cancel the hint returns 0.2 s later.
    fw::TestWorld world;
    HoldButton h = Build(world);
    fw::Ui::PressAt(h.Centre());
    world.Step(5);
    fw::Ui::MoveTo({2, 2});
    ASSERT_EQ(h.Count("cancel"), 1);
    EXPECT_FALSE(h.hint->activeSelf());
    EXPECT_NEAR(FramesUntilHint(world, h), 12, 1);
}

TEST(HoldableAction, AHoldStopsWithoutAReleaseWhenTheButtonBecomesUnusable) {
    fw::TestWorld world;
    HoldButton h = Build(world);
    // Like a gauge that is full after twenty steps, whose job then switches the button off.
    h.hold->onHold.AddListener([&h] {
        if (h.Count("hold") == 20) h.button->interactable = false;
    });
    fw::Ui::PressAt(h.Centre());
    world.StepRealSeconds(1.5f);
    EXPECT_EQ(h.Count("hold"), 20);
    EXPECT_FALSE(h.hold->isHolding);
    EXPECT_FALSE(h.hint->activeSelf());
    fw::Ui::ReleaseAt(h.Centre());
    world.Step(3);
    EXPECT_EQ(h.Count("holdRelease") + h.Count("cancel") + h.Count("click"), 0);

    // Usable again: the hint comes back after its delay, and a new press works.
    h.button->interactable = true;
    EXPECT_NEAR(FramesUntilHint(world, h), 13, 1);
    fw::Ui::PressAt(h.Centre());
    world.StepRealSeconds(0.6f);
    EXPECT_EQ(h.Count("holdStart"), 2);
}

TEST(HoldableAction, WhilePausedHoldsAndHintsRunOnRealTimeOnly) {
    for (bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled ? "real time" : "game time");
        fw::TestWorld world;
        HoldButton h = Build(world);
        h.hold->useUnscaledTime = unscaled;
        fw::Time::SetTimeScale(0);
        // Re-enabling restarts the hint delay on the clock now in use.
        h.button->object().SetActive(false);
        h.button->object().SetActive(true);
        world.StepRealSeconds(0.5f);
        EXPECT_EQ(h.hint->activeSelf(), unscaled);
        fw::Ui::PressAt(h.Centre());
        world.StepRealSeconds(1);
        EXPECT_EQ(h.Count("holdStart"), unscaled ? 1 : 0);
        EXPECT_EQ(h.Count("hold") > 0, unscaled);
        fw::Ui::ReleaseAt(h.Centre());
        world.Step();
        EXPECT_EQ(h.Count("holdRelease"), unscaled ? 1 : 0);
        EXPECT_EQ(h.Count("click"), unscaled ? 0 : 1) << "a press that never became a hold is a tap";
    }
}
