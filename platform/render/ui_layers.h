#pragma once
// Trims the screen interface before it is painted: a software GPU pays for every blended pixel, so what an
// opaque card hides is not drawn at all, and translucent full-screen dims stacked directly on one another
// are painted as the single dim they add up to. What reaches the screen looks the same.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_system.h"

namespace fw {

// The screen-space items of `items` in drawing order, with hidden ones left out and stacked dims merged.
// World-space items are skipped: they are painted on their own canvases.
std::vector<UiDrawItem> VisibleScreenLayers(const std::vector<UiDrawItem>& items);

// When the bottom layer is a flat tint over the whole screen, takes it out of `layers` into `tint`, for
// the renderer to mix into the 3D view it covers; otherwise leaves both alone and returns false.
bool TakeScreenDim(std::vector<UiDrawItem>& layers, Vec2 screen, Color& tint);

// The one colour that, blended over a background, looks like `below` blended first and `above` over it.
Color CombineLayers(Color below, Color above);

}  // namespace fw
