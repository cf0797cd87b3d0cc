/*
 * Places children by index in row-major order, using the column count worked out from the current
 * width.
 */
#include "platform/ui/grid_layout_group.h"

#include <cmath>

namespace fw {

int GridLayoutGroup::ColumnCount() const {
    if (columns > 0) return columns;
    float inner = ComputeUiFrame(object()).rect.width - padding.left - padding.right;
    float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // The last column needs no spacing after it.
    return std::max(1, int(std::floor((inner + spacing.x) / step + 1e-4f)));
}

void GridLayoutGroup::ApplyLayout() {
    int cols = ColumnCount();
    int i = 0;
    for (RectTransform* child : LayoutChildren()) {
        int col = i % cols, row = i / cols;
        child->anchorMin = child->anchorMax = child->pivot = {0, 1};
        child->sizeDelta = cellSize;
        // Measured from the top-left corner, so rows go down as negative y.
        child->anchoredPosition = {padding.left + float(col) * (cellSize.x + spacing.x),
                                   -(padding.top + float(row) * (cellSize.y + spacing.y))};
        ++i;
    }
    if (fitContent) {
        // Rounds up: 7 children in 3 columns need 3 rows.
        int rows = (i + cols - 1) / cols;
        float h = padding.top + padding.bottom + float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
        FitHeight(h);
    }
}

}  // namespace fw
