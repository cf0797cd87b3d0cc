/*
 * Stacks entries downwards from a running offset: with top 90 and gap 10, a shown entry 50 high
 * puts the next at -150.
 */
#include "game/scenes/hud_column.h"

namespace ferrowind {

void HudColumn::Arrange() {
    float y = top;
    for (const Entry& e : entries) {
        fw::Object* o = e.object.Get();
        if (!o) continue;
        fw::Object* gate = e.shownBy ? e.shownBy.Get() : o;
        if (!gate || !gate->activeInHierarchy()) continue;
        fw::RectTransform& rect = fw::RectTransform::Of(*o);
        rect.anchoredPosition.y = -y;
        y += rect.sizeDelta.y + gap;
    }
}

}  // namespace ferrowind
