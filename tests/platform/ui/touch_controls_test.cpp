#include "platform/ui/touch_controls.h"

#include "ui_test_support.h"

namespace fw {
namespace {

using uitest::UiWorld;

// At 1280x720 the stick is 240 wide with its centre 180 in from the lower-left corner.
constexpr Vec2 kStickCentre{180, 180};

TEST(TouchControls, StickSetsTheWalkAxesWhileDragged) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        UiWorld w(screen);
        TouchControls kit = TouchControls::Build(*w.canvas);
        const float k = w.canvas->ScaleFactor();
        auto at = [&](float dx, float dy) { return Vec2{(kStickCentre.x + dx) * k, (kStickCentre.y + dy) * k}; };

        Input::BeginTouch(4, at(60, 0));  // half the radius to the right
        w.Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), 0, 1e-3f);
        EXPECT_TRUE(Ui::PressStartedOnUi(4));
        // Dragging past the rim, even outside the stick, pins the deflection at full.
        Input::MoveTouch(4, at(0, 400));
        w.Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-3f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-3f);
        EXPECT_NEAR(kit.stick->knob->anchoredPosition.y, 120, 1e-2f);
        // A tiny deflection reads as rest.
        Input::MoveTouch(4, at(-5, 5));
        w.Step();
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
        Input::MoveTouch(4, at(-120, -120));
        w.Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.7071f, 1e-3f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), -0.7071f, 1e-3f);
        Input::EndTouch(4);
        w.Step();
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
        EXPECT_EQ(Input::GetAxis("Vertical"), 0);
        EXPECT_EQ(kit.stick->knob->anchoredPosition, Vec2(0, 0));
    }
}

TEST(TouchControls, StickWorksWithTheMouseAndIgnoresASecondFinger) {
    UiWorld w;
    TouchControls kit = TouchControls::Build(*w.canvas);
    w.MouseDown({kStickCentre.x, kStickCentre.y + 60});
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-3f);
    Input::BeginTouch(1, {kStickCentre.x - 100, kStickCentre.y});
    w.Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-3f);
    Input::EndTouch(1);
    w.Step();
    EXPECT_TRUE(kit.stick->IsHeld());
    w.MouseUp({kStickCentre.x, kStickCentre.y + 60});
    EXPECT_FALSE(kit.stick->IsHeld());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

// What game code sees frame by frame from one key: (GetKeyDown, GetKey, GetKeyUp).
struct KeyFrame {
    bool down, held, up;
    bool operator==(const KeyFrame&) const = default;
};
KeyFrame Read(KeyCode k) { return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)}; }

TEST(TouchControls, ButtonsAnswerKeyQueriesLikeTheKeyboard) {
    struct Case {
        const char* button;
        KeyCode key;
    };
    const Case cases[] = {{"Use Button", KeyCode::E},
                          {"Drop Button", KeyCode::G},
                          {"Crouch Button", KeyCode::C},
                          {"Jump Button", KeyCode::Space}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The keyboard: pressed for two frames.
        std::vector<KeyFrame> keyboard;
        {
            UiWorld w;
            Input::PressKey(c.key);
            for (int i = 0; i < 2; ++i) {
                w.Step();
                keyboard.push_back(Read(c.key));
            }
            Input::ReleaseKey(c.key);
            for (int i = 0; i < 2; ++i) {
                w.Step();
                keyboard.push_back(Read(c.key));
            }
        }
        // The on-screen button: a finger down, then lifted; the key follows one frame behind the finger.
        UiWorld w;
        TouchControls::Build(*w.canvas);
        TouchButton* b = Ui::FindWidget<TouchButton>(c.button);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->key, c.key);
        Vec2 centre = RectTransform::Of(b->object()).ScreenRect().Center();
        Input::BeginTouch(9, centre);
        w.Step();
        EXPECT_FALSE(Input::GetKey(c.key));
        EXPECT_TRUE(b->IsHeld());
        std::vector<KeyFrame> touch;
        w.Step();
        touch.push_back(Read(c.key));
        Input::EndTouch(9);
        w.Step();
        touch.push_back(Read(c.key));
        for (int i = 0; i < 2; ++i) {
            w.Step();
            touch.push_back(Read(c.key));
        }
        EXPECT_EQ(touch, keyboard);
    }
}

TEST(TouchControls, QuickTapsAndHidingTheKitStillReleaseTheKey) {
    UiWorld w;
    TouchControls kit = TouchControls::Build(*w.canvas);
    // A press and release routed at once (the bot's click) reads as one press.
    ASSERT_TRUE(Ui::ClickButton("Use Button"));
    w.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    w.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));

    // Hiding the controls mid-press lets go of the key and the stick.
    Input::BeginTouch(1, RectTransform::Of(kit.jump->object()).ScreenRect().Center());
    Input::BeginTouch(2, kStickCentre + Vec2{100, 0});
    w.Step(2);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.5f);
    kit.root->SetActive(false);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    w.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // A key the button does not own is untouched, and an unusable button holds nothing.
    kit.root->SetActive(true);
    kit.drop->interactable = false;
    Input::BeginTouch(3, RectTransform::Of(kit.drop->object()).ScreenRect().Center());
    w.Step(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::G));
}

}  // namespace
}  // namespace fw
