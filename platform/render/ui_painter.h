#pragma once
// Draws the interface model's items into a Dear ImGui draw list: the named sprites as procedural shapes,
// partial fills, and label text with its alignment, wrapping, bold and shrink-to-fit.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

struct ImDrawList;
struct ImFont;

namespace fw {

struct UiDrawItem;

class UiPainter {
public:
    // The typefaces to draw with, smallest first (the painter picks the nearest size at or above the one
    // wanted), and the height that turns surface y (up) into draw-list y (down).
    struct Target {
        ImDrawList* list = nullptr;
        std::vector<ImFont*> fonts;
        float flipHeight = 0;
        double time = 0;  // seconds, for the caret's blink
    };

    static void Paint(const Target& target, const UiDrawItem& item);

    // Lines of `text` as drawn at `fontSize` in a box `width` wide (no wrapping when width <= 0).
    struct Line {
        std::string_view text;
        float width = 0;
    };
    static std::vector<Line> LayoutLines(ImFont* font, float fontSize, std::string_view text, float width);
    static ImFont* PickFont(const std::vector<ImFont*>& fonts, float fontSize);
};

}  // namespace fw
