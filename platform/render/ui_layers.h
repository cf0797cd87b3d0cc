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

// Takes every flat tint over the whole screen out of `layers`. Each layer left gets in `tints` the tint of
// the dims that were over it, for the painter to mix into its colour; the tint of them all comes back, for
// the renderer to mix into the 3D view under everything. Mixing a colour towards a dim's colour by its alpha
// is what blending the dim over it does, so the picture stays the same without a full-screen blend.
Color FoldScreenDims(std::vector<UiDrawItem>& layers, Vec2 screen, std::vector<Color>& tints);

// The parts of the screen that layers paint over with nothing showing through (big ones only), in screen
// pixels: the 3D view under them need not be shaded.
std::vector<Rect> OpaqueCores(const std::vector<UiDrawItem>& layers);

// The one colour that, blended over a background, looks like `below` blended first and `above` over it.
Color CombineLayers(Color below, Color above);

}  // namespace fw
