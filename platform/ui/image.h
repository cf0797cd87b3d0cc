#pragma once
// A picture: a named sprite tinted by the colour, optionally only partly filled (gauges, timers, progress
// bars). A sprite ending in ".png" is a picture file under assets/ (e.g. "pictures/shop/patch.png"); other
// names are shapes the renderer draws (empty for a plain rectangle).
#include <string>

#include "platform/render/picture.h"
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
    // The picture file the sprite names, read on first ask and held while this image lives (the checker
    // when the file cannot be read); nullptr when the sprite is a drawn shape.
    const Picture* ShownPicture() const;
    // The part of `full` a horizontal or vertical fill covers (all of it for a radial fill).
    Rect FilledRect(const Rect& full) const;

private:
    mutable PictureRef picture_;
};

}  // namespace fw
