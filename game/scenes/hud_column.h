#pragma once
// The play view's left column: the objective panel, the mission skip button and the side buttons stacked
// from the top with an even gap, each taking room only while it shows, so a taller objective or a skip
// button coming up pushes the rest down instead of lying over it.
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

namespace ferrowind {

class HudColumn : public fw::Component {
public:
    struct Entry {
        fw::Ref<fw::Object> object;  // anchored at the top left of the screen
        fw::Ref<fw::Object> shownBy;  // whose being shown gives it room (the object itself when empty)
    };
    std::vector<Entry> entries;
    float top = 90;
    float gap = 10;

    // Places the entries now (it does so every frame after the updates).
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

}  // namespace ferrowind
