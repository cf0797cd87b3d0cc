#pragma once
// How much room a label's text takes, wrapped at a width: the renderer's own line breaking once a
// renderer is up (it installs its measure), a close estimate before and without one (headless runs), so
// panels can grow to fit their text.
#include <functional>
#include <string_view>

#include "platform/core/math.h"

namespace fw {

class Label;

// Width of the widest line and the height of all lines, in the units of `fontSize` (no wrapping when
// wrapWidth <= 0).
using TextMeasure = std::function<Vec2(std::string_view text, float fontSize, float wrapWidth)>;

// Installs (or, with an empty function, takes away) the renderer's measure.
void SetTextMeasure(TextMeasure measure);
Vec2 MeasureText(std::string_view text, float fontSize, float wrapWidth);
// The height a label needs at `width` for its text, its size and line spacing.
float PreferredHeight(const Label& label, float width);

}  // namespace fw
