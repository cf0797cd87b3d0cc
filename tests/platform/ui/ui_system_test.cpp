/*
 * Drives the interface with a simulated mouse and fingers and checks which widget hears each
 * enter, press, release and click, and what the draw list holds. Each test builds a small widget
 * tree, sends input and reads click counters or recorded events, written as the event's name and
 * the pointer's id, with -1 for the mouse. The mouse helpers show their effect at once, while
 * touches and changes to the tree are followed by a Step before their events are checked. Two
 * tests also watch counters of hit tests and node builds, to show that an unchanged screen costs
 * no new work.
 */
#include "platform/ui/ui_system.h"

#include <functional>

#include "platform/core/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_rect.h"
#include "ui_test_support.h"

namespace fw {
namespace {

using uitest::CountedButton;
using uitest::EventRecorder;
using uitest::UiWorld;

// The middle of the default 1280x720 screen, where a widget with no offset is centred.
const Vec2 kCentre{640, 360};

TEST(UiRouting, TopmostWidgetGetsTheClick) {
    {
        SCOPED_TRACE("later sibling over earlier");
        UiWorld w;
        CountedButton under(w.root(), "Under", {200, 100});
        // This one covers x from 590 to 790 and the other 540 to 740, so both lie under 640 but
        // only the earlier one under 560.
        CountedButton over(w.root(), "Over", {200, 100}, {50, 0});
        w.MouseClick(kCentre);
        EXPECT_EQ(under.clicks, 0);
        EXPECT_EQ(over.clicks, 1);
        // Where only the lower one lies, it gets the click.
        w.MouseClick({560, 360});
        EXPECT_EQ(under.clicks, 1);
        EXPECT_EQ(over.clicks, 1);
    }
    {
        SCOPED_TRACE("higher sorting order over a canvas made later");
        UiWorld w;
        // The two buttons cover the same area, and Low is newer both as a canvas and as a button.
        // Only the order of 5 against 0 can give Top the click.
        w.canvas->sortingOrder = 5;
        Canvas* later = UiFactory::CreateCanvas("Later", 0);
        CountedButton top(w.root(), "Top", {200, 100});
        CountedButton low(later->object(), "Low", {200, 100});
        w.MouseClick(kCentre);
        EXPECT_EQ(top.clicks, 1);
        EXPECT_EQ(low.clicks, 0);
    }
    {
        SCOPED_TRACE("child over parent, and a plain child picture bubbles to the parent button");
        UiWorld w;
        CountedButton parent(w.root(), "Parent", {400, 200});
        CountedButton child(parent.button->object(), "Child", {100, 100}, {-100, 0});
        Image* icon = UiFactory::CreateImage(parent.button->object(), "Icon");
        RectTransform::Of(icon->object()).SetCentered({50, 50}, {100, 0});
        // The first click lands on the child button, which keeps it from the parent. The second
        // lands on the icon, which has no click handler, so the search goes up to the parent. Each
        // counter therefore ends at 1.
        w.MouseClick({540, 360});
        w.MouseClick({740, 360});
        EXPECT_EQ(child.clicks, 1);
        EXPECT_EQ(parent.clicks, 1);
    }
}

TEST(UiRouting, HiddenDisabledAndNonBlockingCoversLetThePointerThrough) {
    struct Case {
        const char* name;
        void (*setup)(Object& cover);
        // True means the cover itself takes the click, so the two counters end opposite to each
        // other in each case.
        bool coverBlocks;
    };
    const Case cases[] = {
        {"visible cover", [](Object&) {}, true},
        {"zero alpha alone still catches taps", [](Object& c) { c.AddComponent<CanvasGroup>()->alpha = 0; }, true},
        {"inactive cover", [](Object& c) { c.SetActive(false); }, false},
        {"inactive parent of the cover", [](Object& c) { c.transform.Parent()->object().SetActive(false); }, false},
        {"disabled picture", [](Object& c) { c.GetComponent<Image>()->SetEnabled(false); }, false},
        {"picture not a raycast target", [](Object& c) { c.GetComponent<Image>()->raycastTarget = false; }, false},
        {"canvas group that does not block",
         [](Object& c) { c.transform.Parent()->object().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        CountedButton beneath(w.root(), "Beneath", {200, 100});
        // The cover gets a parent of its own so that a case can hide that parent or put a group on
        // it without touching the button beneath, which hangs from the root.
        Object* panel = UiFactory::CreateObject(w.root(), "Panel");
        CountedButton cover(*panel, "Cover", {300, 200});
        c.setup(cover.button->object());
        w.Step();
        w.MouseClick(kCentre);
        EXPECT_EQ(beneath.clicks, c.coverBlocks ? 0 : 1);
        // Whatever lets the pointer through also keeps the cover itself from being clicked.
        EXPECT_EQ(cover.clicks, c.coverBlocks ? 1 : 0);
    }
}

TEST(UiRouting, NonInteractableButtonsSwallowTheClickWithoutFiring) {
    struct Case {
        const char* name;
        void (*setup)(Button& b);
    };
    const Case cases[] = {
        {"button flag", [](Button& b) { b.interactable = false; }},
        {"canvas group above", [](Button& b) { b.transform().Parent()->object().AddComponent<CanvasGroup>()->interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        CountedButton beneath(w.root(), "Beneath", {200, 100});
        // The group case acts on this panel, so only the button inside it is switched off and the
        // one beneath stays usable.
        Object* panel = UiFactory::CreateObject(w.root(), "Panel");
        CountedButton off(*panel, "Off", {200, 100});
        c.setup(*off.button);
        w.MouseClick(kCentre);
        EXPECT_EQ(off.clicks, 0);
        // Unlike a cover that does not block, a button that is not interactable still catches the
        // pointer, so the click is lost and does not fall through.
        EXPECT_EQ(beneath.clicks, 0);
        EXPECT_EQ(off.button->State(), SelectionState::Disabled);
    }
}

TEST(UiRouting, ClickNeedsPressAndReleaseOnTheSameWidget) {
    UiWorld w;
    CountedButton a(w.root(), "A", {200, 100}, {-300, 0});
    CountedButton b(w.root(), "B", {200, 100}, {300, 0});
    // The buttons span x from 240 to 440 and from 840 to 1040, both between y = 310 and 410, so
    // the third point touches neither.
    const Vec2 onA{340, 360}, onB{940, 360}, nowhere{640, 600};

    w.MouseDown(onA);
    EXPECT_EQ(a.button->State(), SelectionState::Pressed);
    // One button saw only the press and the other only the release, so neither may count a click.
    w.MouseUp(onB);
    EXPECT_EQ(a.clicks + b.clicks, 0);

    w.MouseDown(onA);
    w.MouseUp(nowhere);
    EXPECT_EQ(a.clicks, 0);

    // Sliding off and back before letting go still clicks.
    w.MouseDown(onA);
    // Leaving drops the pressed look, but the press stays tied to the button until the release,
    // which is why coming back can still complete the click.
    w.MouseMove(nowhere);
    EXPECT_EQ(a.button->State(), SelectionState::Normal);
    w.MouseMove(onA);
    w.MouseUp(onA);
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 0);
}

TEST(UiRouting, EnterAndExitFollowThePointerAcrossASubtree) {
    UiWorld w;
    Image* panel = UiFactory::CreateImage(w.root(), "Panel");
    // The panel spans x from 440 to 840 and its child 590 to 690, so 500 and 520 are on the panel
    // alone and 640 is on the child.
    RectTransform::Of(panel->object()).SetCentered({400, 200});
    auto* rec = panel->object().AddComponent<EventRecorder>();
    Image* child = UiFactory::CreateImage(panel->object(), "Child");
    RectTransform::Of(child->object()).SetCentered({100, 100});

    w.MouseMove({500, 360});  // panel
    w.MouseMove(kCentre);     // its child: still inside the panel's subtree
    w.MouseMove({520, 360});  // back on the panel
    EXPECT_EQ(rec->Count("Enter"), 1);
    EXPECT_EQ(rec->Count("Exit"), 0);
    w.MouseMove({100, 100});  // off
    EXPECT_EQ(rec->Count("Exit"), 1);

    // Presses on the child with no handler of its own bubble to the panel, then the pointer leaves.
    w.MouseClick(kCentre);
    w.MouseMove({100, 100});
    // The first pair comes from the moves above. The click at the centre enters the panel again
    // and adds Down, Up and Click in that order, and moving off adds the last Exit.
    std::vector<std::string> want{"Enter:-1", "Exit:-1", "Enter:-1", "Down:-1", "Up:-1", "Click:-1", "Exit:-1"};
    EXPECT_EQ(rec->events, want);
}

TEST(UiRouting, AStillPointerFollowsLayoutChangesUnderItAndIsNotRetestedOtherwise) {
    UiWorld w;
    UiSystem* ui = UiSystem::Current();
    ASSERT_NE(ui, nullptr);
    Image* panel = UiFactory::CreateImage(w.root(), "Panel");
    RectTransform::Of(panel->object()).SetCentered({400, 200});
    auto* under = panel->object().AddComponent<EventRecorder>();
    Image* cover = UiFactory::CreateImage(w.root(), "Cover");
    RectTransform::Of(cover->object()).SetCentered({100, 100});
    auto* over = cover->object().AddComponent<EventRecorder>();
    // Hidden before the first mouse move, so that the panel is what the pointer enters first.
    cover->object().SetActive(false);
    w.MouseMove(kCentre);
    ASSERT_EQ(under->events, std::vector<std::string>{"Enter:-1"});

    // Nothing changes: the pointer is not tested again and the node list is not rebuilt.
    const uint64_t tests = ui->MouseHitTestCount(), builds = ui->NodeBuildCount();
    w.Step(10);
    EXPECT_EQ(ui->MouseHitTestCount(), tests);
    EXPECT_EQ(ui->NodeBuildCount(), builds);

    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<std::string> under, over;  // events since the start (a hidden widget hears nothing)
    };
    RectTransform& panelRect = RectTransform::Of(panel->object());
    // The recorders are not cleared between rows, so each row repeats the lists of the row before
    // and appends what its own change causes.
    const Change changes[] = {
        {"a cover is shown", [&] { cover->object().SetActive(true); }, {"Enter:-1", "Exit:-1"}, {"Enter:-1"}},
        {"the cover is hidden", [&] { cover->object().SetActive(false); },
         {"Enter:-1", "Exit:-1", "Enter:-1"}, {"Enter:-1"}},
        {"the panel moves away", [&] { panelRect.anchoredPosition = {400, 0}; },
         {"Enter:-1", "Exit:-1", "Enter:-1", "Exit:-1"}, {"Enter:-1"}},
        {"the panel moves back", [&] { panelRect.anchoredPosition = {0, 0}; },
         {"Enter:-1", "Exit:-1", "Enter:-1", "Exit:-1", "Enter:-1"}, {"Enter:-1"}},
        {"the panel stops catching the pointer", [&] { panel->raycastTarget = false; },
         {"Enter:-1", "Exit:-1", "Enter:-1", "Exit:-1", "Enter:-1", "Exit:-1"}, {"Enter:-1"}},
    };
    // The rows share one world and must run in this order: the panel can only move back after it
    // has moved away. Moved by 400 it spans x from 840 to 1240, clear of the pointer at 640.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        // No mouse input is sent in this loop, so the events must come from the frame noticing the
        // change by itself.
        w.Step();
        EXPECT_EQ(under->events, c.under);
        EXPECT_EQ(over->events, c.over);
    }
    // A click where the pointer stands goes to what is there now.
    panel->raycastTarget = true;
    cover->object().SetActive(true);
    w.Step();
    // Made last under the same root, the button lies over the cover. It is clicked with no Step in
    // between, so the click must find a widget that did not exist in the last frame.
    CountedButton button(w.root(), "Button", {50, 50});
    w.MouseClick(kCentre);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(over->Count("Click"), 0);
    // The widget under the pointer goes away.
    w.engine.Destroy(&button.button->object());
    w.Step(2);
    // The cover was entered when first shown, when shown again before the click, and now that the
    // button above it is gone.
    EXPECT_EQ(over->Count("Enter"), 3);
}

TEST(UiRouting, WhatCatchesNothingMovesWithoutARebuildAndWhatHoldsACatcherIsFollowed) {
    UiWorld w;
    UiSystem* ui = UiSystem::Current();
    Image* panel = UiFactory::CreateImage(w.root(), "Panel");
    RectTransform::Of(panel->object()).SetCentered({400, 200});
    auto* under = panel->object().AddComponent<EventRecorder>();
    // A badge over the pointer that catches nothing, pulsing and sliding as an animation would.
    Image* badge = UiFactory::CreateImage(w.root(), "Badge");
    badge->raycastTarget = false;
    RectTransform::Of(badge->object()).SetCentered({80, 80});
    auto* onBadge = badge->object().AddComponent<EventRecorder>();
    w.MouseMove(kCentre);
    w.Step();
    // Taken after the badge is in place, so that only its animation could raise these counters.
    const uint64_t builds = ui->NodeBuildCount(), tests = ui->MouseHitTestCount();
    for (int i = 0; i < 10; ++i) {
        // The badge stays over the pointer throughout. Its scale runs from 0.5 to 1.4 and its
        // offset from 0 to 36, which keeps the left edge at 620 while the right edge goes from 660
        // to 732. The panel below must still see no change.
        badge->transform().localScale = Vec3::One() * (0.5f + 0.1f * float(i));
        RectTransform::Of(badge->object()).anchoredPosition.x = float(4 * i);
        w.Step();
    }
    EXPECT_EQ(ui->NodeBuildCount(), builds);
    EXPECT_EQ(ui->MouseHitTestCount(), tests);
    EXPECT_EQ(under->events, std::vector<std::string>{"Enter:-1"});
    // Once it catches the pointer it is found where it stands now.
    badge->raycastTarget = true;
    // The badge has not moved since the loop ended; the changed flag alone must bring it into the
    // hit test, and the panel then loses the pointer.
    w.Step();
    EXPECT_EQ(onBadge->events, std::vector<std::string>{"Enter:-1"});
    EXPECT_EQ(under->events, (std::vector<std::string>{"Enter:-1", "Exit:-1"}));
    badge->object().SetActive(false);

    // A holder with nothing to catch of its own carries a tab that catches: moving the holder moves the tab.
    Object* holder = UiFactory::CreateObject(w.root(), "Holder");
    RectTransform::Of(*holder).SetCentered({100, 100});
    Image* tab = UiFactory::CreateImage(*holder, "Tab");
    RectTransform::Of(tab->object()).SetCentered({50, 50});
    auto* onTab = tab->object().AddComponent<EventRecorder>();
    w.Step();
    EXPECT_EQ(onTab->events, std::vector<std::string>{"Enter:-1"});
    // The tab's own fields stay as they were, but its rectangle moves with the holder to x from
    // 915 to 965, away from the pointer.
    RectTransform::Of(*holder).anchoredPosition = {300, 0};
    w.Step();
    EXPECT_EQ(onTab->events, (std::vector<std::string>{"Enter:-1", "Exit:-1"}));
    holder->transform.localScale = {8, 8, 1};  // grown back over the pointer
    // Scale and position change within one frame and give a single Enter. The tab is then 8 * 50 =
    // 400 wide and spans x from 440 to 840.
    RectTransform::Of(*holder).anchoredPosition = {0, 0};
    w.Step();
    EXPECT_EQ(onTab->events, (std::vector<std::string>{"Enter:-1", "Exit:-1", "Enter:-1"}));
}

TEST(UiRouting, AStillPointerOverAWorldCanvasFollowsTheCamera) {
    UiWorld w;
    Object* eye = w.engine.CreateObject("Eye");
    eye->AddComponent<Camera>();
    Canvas* tag = UiFactory::CreateWorldCanvas("Tag", {200, 100});
    // The camera stands at the origin and looks along z, so the ray through the middle of the
    // screen meets the board's centre 5 units ahead.
    tag->object().transform.localPosition = {0, 0, 5};
    Image* board = UiFactory::CreateImage(tag->object(), "Board");
    RectTransform::Of(board->object()).SetCentered({100, 50});
    auto* rec = board->object().AddComponent<EventRecorder>();
    w.MouseMove(kCentre);
    EXPECT_EQ(rec->events, std::vector<std::string>{"Enter:-1"});
    // At 40 degrees the ray crosses the tag's plane about 5 * tan(40) = 4.2 units to the side, so
    // the board loses the pointer although neither the mouse nor the canvas moved.
    eye->transform.localRotation = Quat::Euler(0, 40, 0);  // the player looks away
    w.Step();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"Enter:-1", "Exit:-1"}));
    // Turning back gives the second Enter, which is checked with the final list below.
    eye->transform.localRotation = Quat::Identity();
    w.Step();
    tag->object().transform.localPosition = {3, 0, 5};  // the board moves off the pointer
    w.Step();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"Enter:-1", "Exit:-1", "Enter:-1", "Exit:-1"}));
}

TEST(UiRouting, ReplacedListenersStopFiring) {
    UiWorld w;
    Button* b = UiFactory::CreateButton(w.root(), "Play", "Play");
    std::vector<std::string> calls;
    ListenerId first = b->onClick.AddListener([&] { calls.push_back("first"); });
    b->onClick.AddListener([&] { calls.push_back("second"); });
    // A listener that rebinds the button during the click: the new binding waits for the next click.
    b->onClick.AddListener([&] {
        calls.push_back("rebind");
        // This empties the listener list while the click is still going through it, and the lambda
        // goes on to use its captures. The event must therefore keep the running listener alive
        // until it returns.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([&] { calls.push_back("replacement"); });
    });
    // The first removal finds the listener and reports true; the same id then matches nothing and
    // reports false.
    EXPECT_TRUE(b->onClick.RemoveListener(first));
    EXPECT_FALSE(b->onClick.RemoveListener(first));
    w.MouseClick(kCentre);
    w.MouseClick(kCentre);
    // The first click gives "second" and "rebind", because "first" was removed before it. The
    // second click finds only the replacement.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "rebind", "replacement"}));
}

TEST(UiRouting, FingersArePointersWithTheirOwnIds) {
    UiWorld w;
    CountedButton left(w.root(), "Left", {200, 200}, {-300, 0});
    CountedButton right(w.root(), "Right", {200, 200}, {300, 0});
    auto* rec = left.button->object().AddComponent<EventRecorder>();
    // Two fingers at once, lifted in the other order.
    Input::BeginTouch(3, {340, 360});
    Input::BeginTouch(7, {940, 360});
    w.Step();
    EXPECT_TRUE(Ui::IsPointerOverUi(3));
    EXPECT_TRUE(Ui::PressStartedOnUi(7));
    EXPECT_EQ(right.button->State(), SelectionState::Pressed);
    Input::EndTouch(7);
    w.Step();
    EXPECT_EQ(right.clicks, 1);
    EXPECT_EQ(left.clicks, 0);
    Input::EndTouch(3);
    w.Step();
    EXPECT_EQ(left.clicks, 1);
    // The recorder on the left button hears finger 3 alone. Lifting a finger also takes it off the
    // widget, so Exit follows the click without any move.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"Enter:3", "Down:3", "Up:3", "Click:3", "Exit:3"}));

    // A tap that begins and ends between two frames still clicks.
    Input::BeginTouch(1, {940, 360});
    // Both calls come before the Step, so that one frame has to handle the press and the release
    // in order. Reading only the finger's final state would miss the tap.
    Input::EndTouch(1);
    w.Step();
    EXPECT_EQ(right.clicks, 2);

    // A finger that starts on the world is not over the interface, even when it slides onto a button.
    Input::BeginTouch(2, {640, 650});
    w.Step();
    EXPECT_FALSE(Ui::IsPointerOverUi(2));
    Input::MoveTouch(2, {940, 360});
    w.Step();
    // The two queries differ here: the first tells where the finger is now, the second where it
    // went down. Since the press began at y = 650, above both buttons, the lift gives no click and
    // the count stays at 2.
    EXPECT_TRUE(Ui::IsPointerOverUi(2));
    EXPECT_FALSE(Ui::PressStartedOnUi(2));
    Input::EndTouch(2);
    w.Step();
    EXPECT_EQ(right.clicks, 2);
}

TEST(UiRouting, WorldSpaceCanvasIsReachedThroughTheCamera) {
    UiWorld w;
    Object* eye = w.engine.CreateObject("Eye");
    eye->AddComponent<Camera>();
    Canvas* tag = UiFactory::CreateWorldCanvas("Tag", {200, 100});
    tag->object().transform.localPosition = {0, 0, 5};
    CountedButton buy(tag->object(), "Buy", {100, 50});
    // A screen canvas over it takes the pointer first where it covers it.
    CountedButton hud(w.root(), "Hud", {100, 100}, {-400, 0});
    w.MouseClick(kCentre);
    EXPECT_EQ(buy.clicks, 1);
    // At -400 the button covered x from 190 to 290 and left the centre free; now it lies over the
    // tag, and the same click goes to it alone.
    RectTransform::Of(hud.button->object()).anchoredPosition = {0, 0};
    w.MouseClick(kCentre);
    EXPECT_EQ(buy.clicks, 1);
    EXPECT_EQ(hud.clicks, 1);
}

TEST(UiRouting, DrawListCarriesOrderColourScaleAndClip) {
    // The larger screen gives a canvas scale of 1.5, so that a draw item that left the scale out
    // would fail the check below.
    UiWorld w({1920, 1080});
    // An order of -1 puts this canvas behind the world's own one, although it is created later.
    Canvas* back = UiFactory::CreateCanvas("Back", -1);
    Image* backdrop = UiFactory::CreatePanel(back->object(), "Backdrop", Color(0, 0, 0, 1));
    Object* faded = UiFactory::CreateObject(w.root(), "Faded");
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Button* b = UiFactory::CreateButton(*faded, "Button", "Go");
    b->GetComponent<Image>()->color = Color(1, 1, 1, 0.8f);
    ScrollRect* view = UiFactory::CreateScrollView(w.root(), "View", {400, 300});
    // Moved aside so that the press at the centre reaches the button: at scale 1.5 the view is 600
    // pixels wide around x = 360 and ends at 660, well short of 960.
    RectTransform::Of(view->object()).anchoredPosition = {-400, 0};
    Label* entry = UiFactory::CreateLabel(view->content->object(), "Entry", "first");
    RectTransform::Of(entry->object()).sizeDelta.y = 60;

    const Vec2 centre{960, 540};
    w.MouseDown(centre);  // hold the button down
    const auto& items = w.engine.GetSystem<UiSystem>()->BuildDrawList();
    // Returns a pointer into the list, or null when the graphic has no item. The assertion below
    // has to come before any field is read.
    auto find = [&](const Graphic* g) -> const UiDrawItem* {
        for (auto& i : items)
            if (i.graphic == g) return &i;
        return nullptr;
    };
    const UiDrawItem* backItem = find(backdrop);
    const UiDrawItem* buttonItem = find(b->GetComponent<Image>());
    const UiDrawItem* textItem = find(b->transform().Find("Text")->object().GetComponent<Label>());
    const UiDrawItem* entryItem = find(entry);
    ASSERT_TRUE(backItem && buttonItem && textItem && entryItem);
    EXPECT_LT(backItem->order, buttonItem->order);
    EXPECT_LT(buttonItem->order, textItem->order);
    // The picture's own alpha of 0.8 times the group's 0.5. The held press tints the colour, and
    // as the picture's red is 1 the result equals the pressed tint.
    EXPECT_NEAR(buttonItem->color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(buttonItem->color.r, b->colors.pressedColor.r, 1e-5f);
    EXPECT_EQ(textItem->label->text, "Go");
    EXPECT_NEAR(textItem->scale.y, 1.5f, 1e-4f);
    EXPECT_FALSE(buttonItem->clipped);
    ASSERT_TRUE(entryItem->clipped);
    // Only the entry sits inside a scroll view, so it alone of the two carries a clip, and that
    // clip is the viewport's rectangle in screen pixels.
    Rect vp = view->ClipRect();
    EXPECT_NEAR(entryItem->clip.x, vp.x, 1e-3f);
    EXPECT_NEAR(entryItem->clip.height, vp.height, 1e-3f);
    w.MouseUp(centre);
}

}  // namespace
}  // namespace fw
