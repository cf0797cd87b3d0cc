/*
 * Maps an alignment to a point by enum order: MiddleRight, 5, gives (1, 0.5).
 */
#include "platform/ui/label.h"

namespace fw {

Vec2 Label::AlignmentPoint(TextAlignment a) {
    int i = int(a);
    float x = float(i % 3) * 0.5f;
    float y = 1.0f - float(i / 3) * 0.5f;
    return {x, y};
}

}  // namespace fw
