#pragma once
// A picture: a named sprite (drawn procedurally by the renderer; empty for a plain rectangle) tinted by the
// colour, optionally only partly filled (gauges, timers, progress bars).
#include <string>

#include "platform/ui/graphic.h"

namespace fw {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;
    // How much is shown, 0..1 (values outside are read clamped).
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keep the sprite's own proportions inside the rectangle.
    bool preserveAspect = false;

    float ClampedFill() const { return Clamp01(fillAmount); }
    // The part of `full` a horizontal or vertical fill covers (all of it for a radial fill).
    Rect FilledRect(const Rect& full) const;
};

}  // namespace fw
