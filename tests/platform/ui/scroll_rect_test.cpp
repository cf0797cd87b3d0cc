#include "platform/ui/scroll_rect.h"

#include "platform/ui/scrollbar.h"
#include "ui_test_support.h"

namespace fw {
namespace {

using uitest::UiWorld;

// A 400x300 view at the centre (viewport 380x300 beside a 20-wide bar) holding ten 60-high entries: the
// content is 600 high, so it scrolls by 300.
struct ListWorld : UiWorld {
    ListWorld() {
        view = UiFactory::CreateScrollView(root(), "Achievements", {400, 300});
        for (int i = 0; i < 10; ++i) {
            Button* b = UiFactory::CreateButton(view->content->object(), "Entry " + std::to_string(i), "entry");
            RectTransform::Of(b->object()).sizeDelta = {0, 60};
            b->onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        Step();
    }
    void Wheel(float notches) {
        Input::SetMousePosition({600, 360});
        Input::AddMouseScroll(notches);
        Step();
    }
    ScrollRect* view = nullptr;
    std::vector<int> clicked;
};

TEST(ScrollRect, WheelScrollsWithinBoundsAndMovesTheBar) {
    ListWorld w;
    Scrollbar* bar = w.view->verticalScrollbar.Get();
    EXPECT_NEAR(w.view->content->ScreenRect().height, 600, 1e-3f);
    EXPECT_NEAR(w.view->verticalNormalizedPosition(), 1, 1e-5f);
    EXPECT_NEAR(bar->size(), 0.5f, 1e-5f);
    std::vector<Vec2> reported;
    w.view->onValueChanged.AddListener([&](Vec2 n) { reported.push_back(n); });

    w.Wheel(-2);  // towards the user: further down the list
    EXPECT_NEAR(w.view->content->anchoredPosition.y, 60, 1e-3f);
    EXPECT_NEAR(w.view->verticalNormalizedPosition(), 0.8f, 1e-4f);
    EXPECT_NEAR(bar->value(), 0.8f, 1e-4f);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.8f, 1e-4f);

    w.Wheel(-100);
    EXPECT_NEAR(w.view->verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(w.view->content->anchoredPosition.y, 300, 1e-3f);
    w.Wheel(100);
    EXPECT_NEAR(w.view->verticalNormalizedPosition(), 1, 1e-4f);

    // The bar drives the view back.
    bar->SetValue(0.5f);
    EXPECT_NEAR(w.view->content->anchoredPosition.y, 150, 1e-3f);
}

TEST(ScrollRect, EntriesOutsideTheViewportCannotBeClicked) {
    ListWorld w;
    // Entry 6 lies below the viewport until the list is scrolled.
    Rect entry = RectTransform::Of(w.view->content->object().transform.GetChild(6)->object()).ScreenRect();
    Rect view = w.view->ClipRect();
    ASSERT_LT(entry.y + entry.height, view.y);
    Vec2 spot = entry.Center();
    w.MouseClick(spot);
    EXPECT_TRUE(w.clicked.empty());
    w.view->SetVerticalNormalizedPosition(0);
    w.Step();
    w.MouseClick(RectTransform::Of(w.view->content->object().transform.GetChild(6)->object()).ScreenRect().Center());
    EXPECT_EQ(w.clicked, (std::vector<int>{6}));
}

TEST(ScrollRect, DraggingTheListScrollsItInsteadOfClickingAnEntry) {
    ListWorld w;
    Vec2 start{600, 300};
    w.MouseDown(start);
    w.MouseMove({600, 305});  // under the drag threshold: still a press on the entry
    EXPECT_NEAR(w.view->content->anchoredPosition.y, 0, 1e-3f);
    w.MouseMove({600, 400});
    // Past the threshold the content follows the pointer from where the press began.
    EXPECT_NEAR(w.view->content->anchoredPosition.y, 100, 1e-3f);
    w.MouseUp({600, 400});
    EXPECT_TRUE(w.clicked.empty());
    // A plain tap on an entry still clicks it.
    w.MouseClick({600, 400});
    EXPECT_EQ(w.clicked.size(), 1u);
}

}  // namespace
}  // namespace fw
