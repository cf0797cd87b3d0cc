/*
 * Drives a drop-down with simulated mouse clicks and reads back its value, caption, events and the
 * screen rectangles of its list. One test opens the list, picks an entry and then dismisses the
 * list without a choice. The other forces the list to open upwards and hides the panel around it.
 */
#include "platform/ui/dropdown.h"

#include "platform/ui/label.h"
#include "ui_test_support.h"

namespace fw {
namespace {

using uitest::UiWorld;

TEST(Dropdown, ClickOpensTheListAndAnOptionIsPicked) {
    UiWorld w;
    Dropdown* d = UiFactory::CreateDropdown(w.root(), "Colour", {"Red", "Green", "Blue"});
    std::vector<int> picked;
    d->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    w.Step();
    EXPECT_EQ(d->captionText->text, "Red");

    w.MouseClick({640, 360});
    ASSERT_TRUE(d->IsExpanded());
    Button* blue = Ui::FindWidget<Button>("Item 2: Blue");
    ASSERT_NE(blue, nullptr);
    // The list opens just under the drop-down, one entry per option.
    Rect box = RectTransform::Of(d->object()).ScreenRect();
    Rect item = RectTransform::Of(blue->object()).ScreenRect();
    EXPECT_NEAR(item.x, box.x, 1e-3f);
    // Screen y grows upwards. Entry 2 is the third, so its top edge lies two entry heights below
    // the bottom edge of the box.
    EXPECT_NEAR(item.y + item.height, box.y - 2 * d->itemHeight, 1e-3f);

    w.MouseClick(item.Center());
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(d->captionText->text, "Blue");
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(Ui::FindWidget<Button>("Item 2: Blue"), nullptr);

    // A click beside the open list closes it and changes nothing, and reaches nothing beneath.
    Button* other = UiFactory::CreateButton(w.root(), "Other", "Other");
    RectTransform::Of(other->object()).anchoredPosition = {400, 0};
    int otherClicks = 0;
    other->onClick.AddListener([&] { ++otherClicks; });
    w.MouseClick({640, 360});
    ASSERT_TRUE(d->IsExpanded());
    // The other button sits 400 to the right of the centre, 640 + 400 = 1040, so the click would
    // hit it if the open list let it through.
    w.MouseClick({1040, 360});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(picked.size(), 1u);
}

TEST(Dropdown, ListOpensAboveWhenThereIsNoRoomBelowAndClosesWithItsPanel) {
    UiWorld w;
    Object* panel = UiFactory::CreateObject(w.root(), "Panel");
    Dropdown* d = UiFactory::CreateDropdown(*panel, "Low", {"A", "B", "C", "D"});
    RectTransform::Of(d->object()).anchoredPosition = {0, -320};  // near the bottom edge
    // The box was moved down by 320, so it is found at 360 - 320 = 40.
    w.MouseClick({640, 40});
    ASSERT_TRUE(d->IsExpanded());
    Rect box = RectTransform::Of(d->object()).ScreenRect();
    Rect list = RectTransform::Of(*d->ListObject()).ScreenRect();
    EXPECT_NEAR(list.y, box.y + box.height, 1e-3f);
    panel->SetActive(false);
    EXPECT_FALSE(d->IsExpanded());
    // Four options make 3 the last index, and a larger value is held there.
    d->SetValue(9);
    EXPECT_EQ(d->value(), 3);
}

}  // namespace
}  // namespace fw
