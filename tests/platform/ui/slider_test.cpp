#include "platform/ui/slider.h"

#include "ui_test_support.h"

namespace fw {
namespace {

using uitest::UiWorld;

// The factory's slider is 300 wide at the centre; its handle travels between x = 500 and x = 780.
constexpr float kTrackLeft = 500, kTrackWidth = 280;
Vec2 At(float t) { return {kTrackLeft + kTrackWidth * t, 360}; }

TEST(Slider, PressAndDragSetTheValue) {
    struct Case {
        const char* name;
        float minValue, maxValue;
        bool whole;
        SliderDirection direction;
        float at;
        float want;
    };
    const Case cases[] = {
        {"plain", 0, 1, false, SliderDirection::LeftToRight, 0.75f, 0.75f},
        {"volume range", 0, 100, false, SliderDirection::LeftToRight, 0.25f, 25},
        {"whole numbers", 0, 10, true, SliderDirection::LeftToRight, 0.75f, 8},
        {"right to left", 0, 1, false, SliderDirection::RightToLeft, 0.75f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        Slider* s = UiFactory::CreateSlider(w.root(), "Volume", c.minValue, c.maxValue, c.minValue);
        s->wholeNumbers = c.whole;
        s->direction = c.direction;
        std::vector<float> seen;
        s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
        w.MouseDown(At(0.5f));
        w.MouseMove(At(c.at));
        EXPECT_NEAR(s->value(), c.want, 1e-3f);
        // Dragging past the end of the track pins the value, and it keeps following off the slider.
        w.MouseMove({1200, 100});
        bool towardsMax = c.direction == SliderDirection::LeftToRight;
        EXPECT_NEAR(s->value(), towardsMax ? c.maxValue : c.minValue, 1e-3f);
        w.MouseUp({1200, 100});
        ASSERT_GE(seen.size(), 2u);
        EXPECT_NEAR(seen.back(), s->value(), 1e-5f);
        // The handle follows to the right end whichever way the values run.
        EXPECT_NEAR(s->handleRect->anchorMin.x, 1.0f, 1e-5f);
        EXPECT_NEAR(s->handleRect->ScreenRect().Center().x, kTrackLeft + kTrackWidth, 1e-3f);
    }
}

TEST(Slider, NotInteractableIgnoresThePointerAndBoundsHold) {
    UiWorld w;
    Slider* s = UiFactory::CreateSlider(w.root(), "Volume", 0, 1, 0.5f);
    s->interactable = false;
    w.MouseDown(At(0.9f));
    w.MouseMove(At(0.1f));
    w.MouseUp(At(0.1f));
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    // Narrowing the range after the fact keeps the value inside it.
    s->maxValue = 0.25f;
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    s->SetValue(-3);
    EXPECT_FLOAT_EQ(s->value(), 0);
}

}  // namespace
}  // namespace fw
