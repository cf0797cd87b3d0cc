#pragma once
// Places its children in cells of one size, left to right and then down, in a fixed number of columns or as
// many as fit the width.
#include "platform/ui/layout_group.h"

namespace fw {

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;  // 0: as many as fit between the padding (at least one)

    // Columns used for the current width.
    int ColumnCount() const;
    void ApplyLayout() override;
};

}  // namespace fw
