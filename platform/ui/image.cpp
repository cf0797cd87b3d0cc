#include "platform/ui/image.h"

namespace fw {

Rect Image::FilledRect(const Rect& full) const {
    float f = ClampedFill();
    Rect r = full;
    if (fillMethod == FillMethod::Horizontal) {
        r.width = full.width * f;
        if (fillOrigin == 1) r.x = full.x + full.width - r.width;
    } else if (fillMethod == FillMethod::Vertical) {
        r.height = full.height * f;
        if (fillOrigin == 1) r.y = full.y + full.height - r.height;
    }
    return r;
}

}  // namespace fw
