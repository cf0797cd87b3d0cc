/*
 * Places the children in one pass from the top edge down, with y carrying the distance used so
 * far, and fits its own height to the total if asked.
 */
#include "platform/ui/vertical_layout_group.h"

namespace fw {

void VerticalLayoutGroup::ApplyLayout() {
    Rect own = ComputeUiFrame(object()).rect;
    float y = padding.top;
    bool first = true;
    for (RectTransform* child : LayoutChildren()) {
        if (!first) y += spacing;
        first = false;
        float h = CurrentHeight(*child, own);
        // Read before the anchors change below, since a child's width depends on them.
        float w = child->RectIn(own).width;
        child->anchorMin.y = child->anchorMax.y = 1;
        child->pivot.y = 1;
        child->sizeDelta.y = h;
        child->anchoredPosition.y = -y;
        if (controlChildWidth) {
            child->anchorMin.x = 0;
            child->anchorMax.x = 1;
            child->pivot.x = 0.5f;
            // With padding 10 left and 20 right, the child is 30 narrower than its parent and its
            // centre moves by -5.
            child->sizeDelta.x = -(padding.left + padding.right);
            child->anchoredPosition.x = (padding.left - padding.right) * 0.5f;
        } else {
            child->anchorMin.x = child->anchorMax.x = 0;
            child->pivot.x = 0;
            child->sizeDelta.x = w;
            child->anchoredPosition.x = padding.left;
        }
        y += h;
    }
    if (fitContent) FitHeight(y + padding.bottom);
}

}  // namespace fw
