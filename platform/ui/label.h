#pragma once
// A text label: the text, its size in canvas units, colour, nine-way alignment, wrapping, bold and optional
// shrink-to-fit, all read by the renderer.
#include <string>

#include "platform/ui/graphic.h"

namespace fw {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Label : public Graphic {
public:
    Label() { color = Color::Rgb(50, 50, 50); }

    std::string text;
    float fontSize = 24;  // canvas units; the renderer multiplies by the canvas scale
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;     // wrap at the rectangle's width; otherwise one line that may overflow
    bool bold = false;
    float lineSpacing = 1;
    // Shrink (or grow) the font within these bounds until the text fits the rectangle.
    bool autoSize = false;
    float minFontSize = 10;
    float maxFontSize = 40;
    // Set by an input field while it is being edited, so the renderer draws a caret after the text.
    bool showCaret = false;

    // The point of the rectangle the text hugs: (0 | 0.5 | 1, 0 | 0.5 | 1), y up.
    static Vec2 AlignmentPoint(TextAlignment alignment);
};

}  // namespace fw
