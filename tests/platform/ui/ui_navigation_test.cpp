#include <functional>

#include "platform/ui/canvas_group.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace fw {
namespace {

using uitest::CountedButton;
using uitest::UiWorld;

// A play view's button, and over it a modal panel: a full-screen dim and a card with a row of two buttons
// (Confirm, Cancel as the way back) and a third under them.
struct ModalWorld {
    UiWorld w;
    CountedButton behind{w.root(), "Behind", {200, 80}, {0, 300}};
    Object* panel = UiFactory::CreateObject(w.root(), "Panel");
    Image* dim = UiFactory::CreatePanel(*panel, "Dim", Color{0, 0, 0, 0.5f});
    CountedButton confirm{*panel, "Confirm", {200, 80}, {-120, 0}};
    CountedButton cancel{*panel, "Cancel", {200, 80}, {120, 0}};
    CountedButton more{*panel, "More", {200, 80}, {-120, -120}};

    ModalWorld() {
        RectTransform::Of(*panel).SetStretch();
        cancel.button->isBackAction = true;
        w.Step();
    }
    void Tap(KeyCode k) {
        Input::TapKey(k);
        w.Step(2);
    }
    Selectable* Focus() const { return UiSystem::Current()->NavigationFocus(); }
};

TEST(UiNavigation, KeyboardAndPadReachAModalPanelsButtonsOnly) {
    struct Case {
        const char* device;
        std::vector<KeyCode> toConfirm;  // from Cancel
        KeyCode press, back;
    };
    // Tab and Enter on the keyboard (Tab wraps round); the pad's d-pad holds the arrow keys.
    const Case cases[] = {{"keyboard", {KeyCode::Tab, KeyCode::Tab}, KeyCode::Return, KeyCode::None},
                          {"pad", {KeyCode::LeftArrow}, KeyCode::GamepadSouth, KeyCode::GamepadEast}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ModalWorld m;
        ASSERT_EQ(UiSystem::Current()->ModalPanel(), m.panel);
        EXPECT_EQ(UiSystem::Current()->NavigableWidgets(),
                  (std::vector<Selectable*>{m.confirm.button, m.cancel.button, m.more.button}));
        // The first press lands the focus on the panel's way back without pressing it.
        m.Tap(c.press);
        EXPECT_EQ(m.Focus(), m.cancel.button);
        EXPECT_EQ(m.cancel.clicks, 0);
        for (KeyCode k : c.toConfirm) m.Tap(k);
        EXPECT_EQ(m.Focus(), m.confirm.button);
        m.Tap(c.press);
        EXPECT_EQ(m.confirm.clicks, 1);
        EXPECT_EQ(m.cancel.clicks + m.more.clicks + m.behind.clicks, 0);
        if (c.back != KeyCode::None) {
            m.Tap(c.back);
            EXPECT_EQ(m.cancel.clicks, 1);
        }
        // The focus frame is drawn for keyboard and pad players, and not after the mouse moved.
        auto ringDrawn = [] {
            for (const UiDrawItem& i : UiSystem::Current()->BuildDrawList())
                if (i.focusRing) return true;
            return false;
        };
        EXPECT_TRUE(ringDrawn());
        m.w.MouseMove({10, 10});
        EXPECT_FALSE(ringDrawn());
    }
}

TEST(UiNavigation, ArrowsMoveToTheNearestButtonThatWayAndTheFocusWrapsOnTab) {
    ModalWorld m;
    m.Tap(KeyCode::DownArrow);  // shows the focus, on the way back
    ASSERT_EQ(m.Focus(), m.cancel.button);
    m.Tap(KeyCode::LeftArrow);
    EXPECT_EQ(m.Focus(), m.confirm.button);
    m.Tap(KeyCode::DownArrow);
    EXPECT_EQ(m.Focus(), m.more.button);
    m.Tap(KeyCode::RightArrow);  // Cancel is up and to the right: the only one that way
    EXPECT_EQ(m.Focus(), m.cancel.button);
    m.Tap(KeyCode::RightArrow);  // nothing further right: stays
    EXPECT_EQ(m.Focus(), m.cancel.button);
    m.Tap(KeyCode::Tab);
    EXPECT_EQ(m.Focus(), m.more.button);
    m.Tap(KeyCode::Tab);
    EXPECT_EQ(m.Focus(), m.confirm.button);
    // A button made unusable is skipped.
    m.cancel.button->interactable = false;
    m.Tap(KeyCode::Tab);
    EXPECT_EQ(m.Focus(), m.more.button);
}

TEST(UiNavigation, ShortcutsPressOnceAFrameAndThePlayViewKeepsItsKeys) {
    {
        SCOPED_TRACE("a shortcut and Enter in the same frame press once");
        ModalWorld m;
        m.confirm.button->shortcutKeys = {KeyCode::Space, KeyCode::Return, KeyCode::E};
        Input::TapKey(KeyCode::Space);
        Input::TapKey(KeyCode::Return);
        Input::TapKey(KeyCode::E);
        m.w.Step(2);
        EXPECT_EQ(m.confirm.clicks, 1);
        m.Tap(KeyCode::E);
        EXPECT_EQ(m.confirm.clicks, 2);
    }
    {
        SCOPED_TRACE("without a modal panel the game decides; its play view keeps Enter and the arrows");
        ModalWorld m;
        m.panel->SetActive(false);
        bool menus = false;
        UiSystem::Current()->navigationAllowed = [&menus] { return menus; };
        m.w.Step();
        EXPECT_EQ(UiSystem::Current()->ModalPanel(), nullptr);
        for (KeyCode k : {KeyCode::Tab, KeyCode::Return, KeyCode::Return}) m.Tap(k);
        EXPECT_EQ(m.behind.clicks, 0);
        EXPECT_EQ(m.Focus(), nullptr);
        menus = true;
        for (KeyCode k : {KeyCode::Tab, KeyCode::Return}) m.Tap(k);
        EXPECT_EQ(m.behind.clicks, 1);
    }
    {
        SCOPED_TRACE("on-screen controls that hold keys are never focused");
        UiWorld w;
        TouchControls::Build(*w.canvas);
        CountedButton only(w.root(), "Only", {200, 80});
        w.Step();
        EXPECT_EQ(UiSystem::Current()->NavigableWidgets(), std::vector<Selectable*>{only.button});
    }
}

TEST(TouchOnly, ShowsWhileTouchIsTheLastInput) {
    UiWorld w;
    TouchControls kit = TouchControls::Build(*w.canvas);
    auto* only = kit.root->AddComponent<TouchOnly>();
    w.Step();
    auto shown = [&] {
        const CanvasGroup* g = kit.root->GetComponent<CanvasGroup>();
        EXPECT_NE(g, nullptr);
        return only->Shown() && g && g->alpha == 1 && g->blocksRaycasts;
    };
    EXPECT_FALSE(shown()) << "no touch yet";
    struct Step {
        const char* input;
        std::function<void()> act;
        bool shown;
    };
    const Step steps[] = {
        {"a touch", [] { Input::BeginTouch(1, {640, 600}); }, true},
        {"the finger lifted", [] { Input::EndTouch(1); }, true},
        {"the mouse moved", [] { Input::SetMousePosition({100, 100}); }, false},
        {"a finger moved", [] { Input::MoveTouch(2, {600, 600}); }, true},
        {"a key", [] { Input::TapKey(KeyCode::W); }, false},
        {"a touch again", [] { Input::BeginTouch(3, {640, 600}); }, true},
        {"a pad button", [] { Input::TapKey(KeyCode::GamepadSouth); }, false},
        {"a touch again", [] { Input::EndTouch(3); Input::BeginTouch(4, {640, 600}); }, true},
        {"the wheel", [] { Input::AddMouseScroll(1); }, false},
        // Keys held by the on-screen buttons themselves are not another device.
        {"a touch, then a virtual key", [] { Input::BeginTouch(5, {640, 600}); Input::HoldVirtualKey(KeyCode::E, 7); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.input);
        s.act();
        w.Step();
        EXPECT_EQ(shown(), s.shown);
    }
    // Hidden, the kit catches no taps: a click where the Use button is reaches nothing.
    Input::SetMousePosition({0, 0});
    w.Step();
    Vec2 use = RectTransform::Of(kit.use->object()).ScreenRect().Center();
    EXPECT_FALSE(UiSystem::Current()->Raycast(use));
}

}  // namespace
}  // namespace fw
