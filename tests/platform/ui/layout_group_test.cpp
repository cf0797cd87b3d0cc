/*
 * Builds small child lists under a layout group on a 1280x720 screen and compares the resulting
 * screen rectangles, whose y grows upward from the bottom edge. Each test configures the group
 * first, lets a layout pass run and only then reads rectangles. Both then change the setup and
 * step again, so the group must place its children afresh.
 */
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_test_support.h"

namespace fw {
namespace {

using uitest::ExpectRect;
using uitest::UiWorld;

TEST(LayoutGroups, VerticalListStacksActiveChildrenAndFitsItsHeight) {
    UiWorld w;
    Object* list = w.engine.CreateObject("List", &w.root());
    RectTransform& lr = RectTransform::Of(*list);
    // The height of 10 is replaced by the fitted height; the anchor holds the top edge at 670, so
    // the list grows downwards.
    lr.SetAnchored(Anchor::TopLeft, {100, 50}, {400, 10});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = {.left = 10, .right = 20, .top = 5, .bottom = 15};
    v->spacing = 8;
    v->fitContent = true;
    std::vector<RectTransform*> rows;
    for (float h : {40.0f, 60.0f, 30.0f}) {
        RectTransform& r = RectTransform::Of(*w.engine.CreateObject("Row", list));
        r.sizeDelta = {0, h};
        rows.push_back(&r);
    }
    rows[1]->object().SetActive(false);
    Ui::RebuildLayout();
    // List top at 720 - 50 = 670; rows inset 10 / 20 at the sides.
    ExpectRect(rows[0]->ScreenRect(), {110, 670 - 5 - 40, 370, 40});
    // The inactive row takes neither its 60 of height nor a spacing, so this row starts 8 below
    // the first.
    ExpectRect(rows[2]->ScreenRect(), {110, 670 - 5 - 40 - 8 - 30, 370, 30});
    EXPECT_NEAR(lr.ScreenRect().height, 5 + 40 + 8 + 30 + 15, 1e-3f);

    // Entries added at run time take their place on the next layout.
    rows[1]->object().SetActive(true);
    w.Step();
    ExpectRect(rows[1]->ScreenRect(), {110, 670 - 5 - 40 - 8 - 60, 370, 60});
    EXPECT_NEAR(lr.ScreenRect().height, 5 + 40 + 8 + 60 + 8 + 30 + 15, 1e-3f);
}

TEST(LayoutGroups, GridFillsRowsOfCells) {
    UiWorld w;
    Object* grid = w.engine.CreateObject("Shop", &w.root());
    RectTransform& gr = RectTransform::Of(*grid);
    gr.SetAnchored(Anchor::TopLeft, {0, 0}, {350, 10});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    g->padding = {.left = 5, .top = 5, .bottom = 5};
    g->fitContent = true;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&RectTransform::Of(*w.engine.CreateObject("Item", grid)));
    w.Step();
    // 350 wide with 5 of padding: three cells of 100 with 10 between fit (320), a fourth does not.
    EXPECT_EQ(g->ColumnCount(), 3);
    // Index 4 is row 1, column 1: x = 5 + (100 + 10) = 115, and the bottom is 720 - 5 - (80 + 20)
    // - 80 = 535.
    ExpectRect(cells[4]->ScreenRect(), {5 + 110, 720 - 5 - 100 - 80, 100, 80});
    ExpectRect(cells[6]->ScreenRect(), {5, 720 - 5 - 200 - 80, 100, 80});
    EXPECT_NEAR(gr.ScreenRect().height, 5 + 3 * 80 + 2 * 20 + 5, 1e-3f);
    // A set column count replaces the one derived from the width: index 3 now lands where index 4
    // was.
    g->columns = 2;
    w.Step();
    ExpectRect(cells[3]->ScreenRect(), {5 + 110, 720 - 5 - 100 - 80, 100, 80});
}

}  // namespace
}  // namespace fw
