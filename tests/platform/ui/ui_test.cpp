/*
 * Exercises the scripted pointer in Ui against a small canvas, checking both the return value and
 * what the buttons received. Clicks by name are tried on a reachable button, then on a table of
 * targets blocked in different ways, where the failure text and the logged warning must agree.
 * Presses by screen point are held across frames before release, and the same scene then serves to
 * check the text dump.
 */
#include "platform/ui/ui.h"

#include "platform/ui/canvas_group.h"
#include "ui_test_support.h"

namespace fw {
namespace {

using uitest::CountedButton;
using uitest::UiWorld;

TEST(UiClickButton, ClicksThroughTheRealRouting) {
    UiWorld w;
    CountedButton play(w.root(), "Play", {200, 60});
    auto* rec = play.button->object().AddComponent<uitest::EventRecorder>();
    ASSERT_TRUE(Ui::ClickButton("Play")) << Ui::LastFailure();
    EXPECT_EQ(play.clicks, 1);
    EXPECT_TRUE(Ui::LastFailure().empty());
    // The world is not stepped here, so the whole sequence must have run by the time ClickButton
    // returns, ending with Exit so no hover is left behind.
    const std::string bot = std::to_string(kBotPointerId);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"Enter:" + bot, "Down:" + bot, "Up:" + bot, "Click:" + bot,
                                                      "Exit:" + bot}));
    // Of two objects sharing a name, the one that can be clicked is.
    Object* hidden = UiFactory::CreateObject(w.root(), "Hidden");
    CountedButton twin(*hidden, "Play", {200, 60});
    hidden->SetActive(false);
    ASSERT_TRUE(Ui::ClickButton("Play"));
    EXPECT_EQ(play.clicks, 2);
    EXPECT_EQ(twin.clicks, 0);
}

TEST(UiClickButton, ExplainsWhyItCannotClick) {
    struct Case {
        const char* what;
        const char* name;
        // A plain function pointer takes only lambdas without captures, so a row reaches the scene
        // through its two parameters.
        void (*setup)(UiWorld& w, Button& target);
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "Nope", [](UiWorld&, Button&) {}, "there is no button named 'Nope'"},
        {"not a button", "Plain", [](UiWorld& w, Button&) { UiFactory::CreateImage(w.root(), "Plain"); },
         "'Plain' is not a button"},
        {"hidden panel", "Target", [](UiWorld&, Button& b) { b.transform().Parent()->object().SetActive(false); },
         "'Target' is hidden ('Panel' is inactive)"},
        {"not interactable", "Target", [](UiWorld&, Button& b) { b.interactable = false; },
         "'Target' is not interactable"},
        {"group not interactable", "Target",
         [](UiWorld&, Button& b) { b.transform().Parent()->object().AddComponent<CanvasGroup>()->interactable = false; },
         "a canvas group above it is not interactable"},
        {"lets taps through", "Target",
         [](UiWorld&, Button& b) { b.transform().Parent()->object().AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "'Target' lets taps through"},
        {"off screen", "Target", [](UiWorld&, Button& b) { RectTransform::Of(b.object()).anchoredPosition = {2000, 0}; },
         "'Target' is off screen"},
        {"covered", "Target", [](UiWorld& w, Button&) { UiFactory::CreatePanel(w.root(), "Dialog Backdrop"); },
         "'Target' is covered by 'Dialog Backdrop'"},
        {"switched off component", "Target", [](UiWorld&, Button& b) { b.SetEnabled(false); },
         "'Target' has its widget component disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiWorld w;
        // The extra parent lets rows disable or group the target from above while the button
        // itself stays unchanged.
        Object* panel = UiFactory::CreateObject(w.root(), "Panel");
        CountedButton target(*panel, "Target", {200, 60});
        // Must follow the target's creation, since rows alter it or its parent; the backdrop of
        // the covered row is likewise added after the panel.
        c.setup(w, *target.button);
        EXPECT_FALSE(Ui::ClickButton(c.name));
        EXPECT_NE(Ui::LastFailure().find(c.reason), std::string::npos) << Ui::LastFailure();
        // Reads the log capture that UiWorld starts, and LastFailure must still hold this row's
        // reason.
        EXPECT_TRUE(Log::Contains("ClickButton: " + Ui::LastFailure(), LogLevel::Warning));
        EXPECT_EQ(target.clicks, 0);
    }
}

TEST(UiClickButton, PressAndReleaseAtPointsDriveHoldsAndTheTreeDumpShowsWhatIsVisible) {
    UiWorld w;
    CountedButton hold(w.root(), "Hold", {200, 60});
    Object* closed = UiFactory::CreateObject(w.root(), "Closed Panel");
    // Name and label share one word, so a single search of the dump covers both.
    UiFactory::CreateButton(*closed, "Secret", "Secret");
    closed->SetActive(false);
    EXPECT_TRUE(Ui::PressAt({640, 360}));
    // Frames pass with no new press, so the button must keep its pressed state by itself.
    w.Step(3);
    EXPECT_EQ(hold.button->State(), SelectionState::Pressed);
    EXPECT_TRUE(Ui::IsPointerOverUi(kBotPointerId));
    // The bot's pointer is its own: the mouse is not over the interface.
    EXPECT_FALSE(Ui::IsPointerOverUi());
    EXPECT_TRUE(Ui::ReleaseAt({640, 360}));
    EXPECT_EQ(hold.clicks, 1);
    EXPECT_FALSE(Ui::PressAt({10, 10}));
    Ui::ReleaseAt({10, 10});

    std::string dump = Ui::DumpTree();
    EXPECT_NE(dump.find("Canvas 'Canvas' screen order 0"), std::string::npos) << dump;
    // A 200x60 button centred on 1280x720 starts at (1280-200)/2 = 540 and (720-60)/2 = 330.
    EXPECT_NE(dump.find("    Hold [540,330 200x60]  Image 'Button' | Button"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Label \"Hold\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Secret"), std::string::npos) << dump;
}

}  // namespace
}  // namespace fw
