/*
 * Turns one interface item at a time into Dear ImGui draw commands. Paint guards against items
 * that would not show, sets the clip, then chooses between a focus ring, a picture file, a radial
 * pie, a procedural sprite and a label. Items arrive in y-up surface coordinates and are flipped
 * to y-down boxes by ToBox before drawing; PaintPicture works in y-up until its last step. Labels
 * go through LayoutLines, which breaks the text, and PickFont, which chooses the typeface for a
 * size; auto-sizing repeats both for each trial size. Nothing is kept between calls, so the order
 * of commands in the list alone decides what covers what.
 */
#include "platform/render/ui_painter.h"

#include <imgui.h>

#include <cfloat>

#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"

namespace fw {

namespace {

// Adding a half before truncating rounds to the nearest step: 0.5 becomes 128. The clamp keeps
// channels brightened past 1 from spilling into their neighbours' bits.
ImU32 ToIm(Color c) {
    auto b = [](float v) { return ImU32(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Lighten(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// A rectangle in draw-list coordinates: min is the top-left corner.
struct Box {
    ImVec2 min, max;
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    ImVec2 Centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
};

// The y-up top edge becomes the smaller y: with flipHeight 100, a rectangle at y 10 and 20 high
// spans 70 to 90.
Box ToBox(const Rect& r, float flipHeight) {
    return {{r.x, flipHeight - (r.y + r.height)}, {r.x + r.width, flipHeight - r.y}};
}

void Pill(ImDrawList& dl, const Box& b, ImU32 col) {
    dl.AddRectFilled(b.min, b.max, col, std::min(b.Width(), b.Height()) * 0.5f);
}

// A shadow peeking out under the bottom edge. Only the band that shows is drawn: filling the whole
// rectangle behind the widget would double the pixels a software GPU has to blend.
void DropShadow(ImDrawList& dl, const Box& b, float rounding, float s, float alpha) {
    float drop = std::max(1.0f, 3 * s);
    // The band starts a corner radius above the bottom edge, so it also fills behind the rounded
    // corners. At scale 1 with rounding 12 and a bottom edge at 100, it runs from 90 to 103. The
    // widget's fill must come afterwards to cover the upper part.
    float top = std::max(b.min.y, b.max.y - rounding - 1);
    dl.AddRectFilled({b.min.x, top + drop}, {b.max.x, b.max.y + drop}, ToIm({0, 0, 0, alpha}), rounding,
                     ImDrawFlags_RoundCornersBottom);
}

// The procedural pictures of the named sprites. Unknown names draw as a rounded card, so a missing
// picture is visible but never breaks the layout.
void PaintSprite(ImDrawList& dl, const std::string& sprite, const Box& b, Color c, float s) {
    if (b.Width() <= 0 || b.Height() <= 0) return;
    const ImU32 fill = ToIm(c);
    // The rim takes its hue from the fill, darkened to 60%, and fades along with the item's alpha.
    const ImU32 edge = ToIm(Shade(c, 0.6f).WithAlpha(c.a * 0.9f));
    const float shortSide = std::min(b.Width(), b.Height());
    using namespace UiSprites;
    if (sprite.empty()) {
        dl.AddRectFilled(b.min, b.max, fill);
    } else if (sprite == kPanel || sprite == kDropdownList) {
        // Capping the radius at half the short side keeps small boxes well formed: at scale 1, a
        // box 16 high gets 8 instead of 12.
        float r = std::min(12 * s, shortSide * 0.5f);
        DropShadow(dl, b, r, s, 0.22f * c.a);
        dl.AddRectFilled(b.min, b.max, fill, r);
        dl.AddRect(b.min, b.max, edge, r, 0, std::max(1.0f, 1.5f * s));
    } else if (sprite == kButton || sprite == kTouchButton) {
        if (sprite == kTouchButton) {
            ImVec2 c0 = b.Centre();
            float rad = shortSide * 0.5f;
            dl.AddCircleFilled(c0, rad, fill, 40);
            // The ring's radius is pulled in by one scaled unit so that most of its stroke lies on
            // the disc.
            dl.AddCircle(c0, rad - s, ToIm(Lighten(c, 0.5f).WithAlpha(c.a)), 40, std::max(1.5f, 2.5f * s));
            return;
        }
        float r = std::min(10 * s, shortSide * 0.5f);
        DropShadow(dl, b, r, s, 0.25f * c.a);
        dl.AddRectFilled(b.min, b.max, fill, r);
        // A light line along the top and a darker rim make it read as something to press.
        float inset = std::max(r, 2.0f);
        // The line is inset by the corner radius so its ends do not stick out past the rounded
        // corners.
        dl.AddLine({b.min.x + inset, b.min.y + 2.5f * s}, {b.max.x - inset, b.min.y + 2.5f * s},
                   ToIm(Color{1, 1, 1, 0.45f * c.a}), std::max(1.0f, 2.0f * s));
        dl.AddRect(b.min, b.max, edge, r, 0, std::max(1.0f, 1.5f * s));
    } else if (sprite == kInputField || sprite == kDropdown) {
        float r = std::min(6 * s, shortSide * 0.5f);
        dl.AddRectFilled(b.min, b.max, fill, r);
        dl.AddRect(b.min, b.max, ToIm(Color{0.35f, 0.38f, 0.42f, c.a}), r, 0, std::max(1.0f, 2.0f * s));
    } else if (sprite == kCheckbox) {
        float r = std::min(4 * s, shortSide * 0.5f);
        dl.AddRectFilled(b.min, b.max, fill, r);
        dl.AddRect(b.min, b.max, ToIm(Color{0.3f, 0.32f, 0.36f, c.a}), r, 0, std::max(1.0f, 2.0f * s));
    } else if (sprite == kCheckmark) {
        // The points are fractions of the box in y-down coordinates: the stroke falls to 78% of
        // the height, then rises to 24%.
        ImVec2 pts[3] = {{b.min.x + b.Width() * 0.18f, b.min.y + b.Height() * 0.52f},
                         {b.min.x + b.Width() * 0.42f, b.min.y + b.Height() * 0.78f},
                         {b.min.x + b.Width() * 0.84f, b.min.y + b.Height() * 0.24f}};
        dl.AddPolyline(pts, 3, fill, 0, std::max(2.0f, shortSide * 0.16f));
    } else if (sprite == kSliderTrack || sprite == kSliderFill || sprite == kScrollbarTrack ||
               sprite == kScrollbarHandle) {
        Pill(dl, b, fill);
    } else if (sprite == kSliderHandle) {
        ImVec2 c0 = b.Centre();
        dl.AddCircleFilled({c0.x, c0.y + 2 * s}, shortSide * 0.5f, ToIm({0, 0, 0, 0.25f * c.a}), 32);
        dl.AddCircleFilled(c0, shortSide * 0.5f, fill, 32);
        dl.AddCircle(c0, shortSide * 0.5f, edge, 32, std::max(1.0f, 1.5f * s));
    } else if (sprite == kDropdownArrow) {
        ImVec2 c0 = b.Centre();
        float w = shortSide * 0.45f;
        dl.AddTriangleFilled({c0.x - w, c0.y - w * 0.5f}, {c0.x + w, c0.y - w * 0.5f}, {c0.x, c0.y + w * 0.6f}, fill);
    } else if (sprite == kDropdownItem) {
        dl.AddRectFilled(b.min, b.max, fill, std::min(4 * s, shortSide * 0.5f));
    } else if (sprite == kStickBase) {
        ImVec2 c0 = b.Centre();
        float rad = shortSide * 0.5f;
        dl.AddCircleFilled(c0, rad, ToIm(c.WithAlpha(c.a * 0.35f)), 48);
        dl.AddCircle(c0, rad - 2 * s, fill, 48, std::max(2.0f, 4 * s));
    } else if (sprite == "Circle") {
        // The segment count follows the size in pixels: a 30-pixel circle gets 30, a tiny one
        // still 12 and a huge one no more than 64.
        dl.AddCircleFilled(b.Centre(), shortSide * 0.5f, fill, std::clamp(int(shortSide), 12, 64));
    } else if (sprite == kStickKnob) {
        ImVec2 c0 = b.Centre();
        dl.AddCircleFilled(c0, shortSide * 0.5f, fill, 40);
        dl.AddCircle(c0, shortSide * 0.5f, edge, 40, std::max(1.0f, 2 * s));
    } else {
        float r = std::min(8 * s, shortSide * 0.5f);
        dl.AddRectFilled(b.min, b.max, fill, r);
    }
}

// A pie of the rectangle, for radial timers: `fill` of a turn from `origin` (0 bottom, 1 right, 2 top,
// 3 left), kept inside the rectangle by clipping.
void PaintRadial(ImDrawList& dl, const Box& b, Color c, float fill, int origin, bool clockwise) {
    if (fill <= 0) return;
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // y-up angles
    float start = starts[std::clamp(origin, 0, 3)];
    // Angles grow anticlockwise here, so a clockwise fill needs a negative sweep. A quarter fill
    // clockwise from the top goes from 90 degrees to 0, covering the upper right.
    float sweep = 2 * kPi * std::min(fill, 1.0f) * (clockwise ? -1.0f : 1.0f);
    ImVec2 c0 = b.Centre();
    // The full diagonal is twice the distance from centre to corner, so the arc's straight chords
    // stay outside the box and the clip rectangle alone shapes the outer edge.
    float radius = std::sqrt(b.Width() * b.Width() + b.Height() * b.Height());
    dl.PushClipRect(b.min, b.max, true);
    ImDrawListFlags saved = dl.Flags;
    dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;  // the fan is not convex past half a turn
    // A full turn takes 48 steps, and smaller sweeps take their share, but at least three.
    const int steps = std::max(3, int(std::fabs(sweep) / (2 * kPi) * 48));
    dl.PathLineTo(c0);
    for (int i = 0; i <= steps; ++i) {
        float a = start + sweep * float(i) / float(steps);
        // Subtracting the sine turns the y-up angle into a y-down point.
        dl.PathLineTo({c0.x + std::cos(a) * radius, c0.y - std::sin(a) * radius});
    }
    dl.PathFillConvex(ToIm(c));
    // The flags belong to the whole draw list, so later items would lose their smooth edges if
    // this were not restored.
    dl.Flags = saved;
    dl.PopClipRect();
}

// A picture file: drawn tinted into the rectangle (kept in its own proportions, centred, when asked), and
// for a horizontal or vertical fill only the filled part of it.
void PaintPicture(ImDrawList& dl, const Picture& picture, const Image& img, Rect full, float flipHeight, Color c) {
    if (img.preserveAspect && picture.width > 0 && picture.height > 0 && full.width > 0 && full.height > 0) {
        float aspect = float(picture.width) / float(picture.height);
        // The width is limited by whichever side runs out first. A 200 by 100 picture in a 100 by
        // 100 rectangle becomes 100 by 50, moved in by 25 vertically.
        float w = std::min(full.width, full.height * aspect), h = w / aspect;
        full = {full.x + (full.width - w) * 0.5f, full.y + (full.height - h) * 0.5f, w, h};
    }
    // The partial fill is taken from the fitted rectangle, so it measures the picture itself and
    // not the empty bands beside it.
    Rect filled = img.FilledRect(full);
    if (filled.width <= 0 || filled.height <= 0 || full.width <= 0 || full.height <= 0) return;
    // Texture rows run from the top: v is 0 at the rectangle's top edge.
    ImVec2 uv0{(filled.x - full.x) / full.width, (full.y + full.height - (filled.y + filled.height)) / full.height};
    // Texture coordinates are relative to the full rectangle, so a partial fill crops the picture
    // instead of squeezing it: the left half of the width shows u from 0 to 0.5.
    ImVec2 uv1{(filled.x + filled.width - full.x) / full.width, (full.y + full.height - filled.y) / full.height};
    Box b = ToBox(filled, flipHeight);
    // The texture id is the address of the Picture, not a GPU handle, so whatever renders the list
    // has to interpret it that way.
    dl.AddImage(const_cast<Picture*>(&picture), b.min, b.max, uv0, uv1, ToIm(c));
}

void PaintLabel(const UiPainter::Target& t, const UiDrawItem& item, const Label& label, const Box& b) {
    // An empty field being edited still goes on, because its caret has to be drawn.
    if (label.text.empty() && !label.showCaret) return;
    ImDrawList& dl = *t.list;
    float scale = std::max(1e-4f, item.scale.y);
    float size = label.fontSize * scale;
    const float width = b.Width();
    const float wrapWidth = label.wrap ? width : 0;
    // Lays the text out at one size, overwriting `lines`, and returns the widest line and the
    // total height. The typeface is picked again for each size, since widths can differ between
    // typefaces.
    auto blockSize = [&](float fontSize, std::vector<UiPainter::Line>& lines) {
        lines = UiPainter::LayoutLines(UiPainter::PickFont(t.fonts, fontSize), fontSize, label.text, wrapWidth);
        float w = 0;
        for (auto& l : lines) w = std::max(w, l.width);
        return ImVec2{w, float(std::max<size_t>(1, lines.size())) * fontSize * label.lineSpacing};
    };
    std::vector<UiPainter::Line> lines;
    if (label.autoSize) {
        // The largest size within the bounds that fits the rectangle.
        float lo = label.minFontSize * scale, hi = std::max(lo, label.maxFontSize * scale);
        // Each pass halves the range, so ten passes shrink a span of 30 pixels to about 0.03. `lo`
        // only moves up to sizes that fit; if none does, it stays at the minimum and the text may
        // overflow.
        for (int i = 0; i < 10; ++i) {
            float mid = (lo + hi) * 0.5f;
            ImVec2 s = blockSize(mid, lines);
            if (s.x <= width + 0.5f && s.y <= b.Height() + 0.5f) lo = mid;
            else hi = mid;
        }
        size = lo;
    }
    if (size < 1) return;
    ImFont* font = UiPainter::PickFont(t.fonts, size);
    // This layout is needed even after auto-sizing, because `lines` still holds the last trial,
    // which may not be the size chosen.
    ImVec2 block = blockSize(size, lines);
    Vec2 align = Label::AlignmentPoint(label.alignment);
    float lineHeight = size * label.lineSpacing;
    // The alignment point is y-up, so 1 puts the block at the top. A block taller than the box
    // gives a negative slack and, when centred, runs over equally at both ends.
    float y = b.min.y + (1 - align.y) * (b.Height() - block.y);
    ImU32 col = ToIm(item.color);
    float boldOffset = std::max(0.6f, size / 30.0f);
    float caretX = b.min.x + align.x * width, caretY = y;
    for (const auto& line : lines) {
        float x = b.min.x + align.x * (width - line.width);
        const char* begin = line.text.data();
        const char* end = begin + line.text.size();
        dl.AddText(font, size, {x, y}, col, begin, end);
        // Bold is the same text drawn again slightly to the right; the measured width does not
        // include that offset.
        if (label.bold) dl.AddText(font, size, {x + boldOffset, y}, col, begin, end);
        // After the loop these hold the end of the last line, which is where the caret goes.
        caretX = x + line.width;
        caretY = y;
        y += lineHeight;
    }
    // The caret blinks twice a second while the field is being edited.
    if (label.showCaret && std::fmod(t.time, 1.0) < 0.5) {
        // Text that fills or overruns the box would push the caret out of it, so it is held just
        // inside the right edge.
        float cx = std::min(caretX + 2, b.max.x - 1);
        dl.AddLine({cx, caretY + size * 0.1f}, {cx, caretY + size * 0.95f}, col, std::max(1.5f, size / 14));
    }
}

}  // namespace

// Takes the first typeface of at least 95% of the wanted size, which relies on the smallest-first
// order. With 16 and 32 loaded, 16.8 still uses 16 but 17 uses 32. Beyond the largest, the last
// one is scaled up. The list must not be empty; Paint returns early if it is.
ImFont* UiPainter::PickFont(const std::vector<ImFont*>& fonts, float fontSize) {
    for (ImFont* f : fonts)
        if (f->FontSize >= fontSize * 0.95f) return f;
    return fonts.back();
}

// The returned lines are views into `text`, which must outlive them. There is at least one line
// even for empty text, and a trailing newline adds an empty last line, so the caret moves down
// after it.
std::vector<UiPainter::Line> UiPainter::LayoutLines(ImFont* font, float size, std::string_view text, float width) {
    std::vector<Line> out;
    auto measure = [&](const char* b, const char* e) { return font->CalcTextSizeA(size, FLT_MAX, 0, b, e).x; };
    const char* p = text.data();
    const char* end = p + text.size();
    while (true) {
        const char* nl = std::find(p, end, '\n');
        // One paragraph, broken at word boundaries when it is wider than the box.
        const char* s = p;
        // A blank paragraph keeps its own line: "a", two newlines and "b" give three lines.
        if (s == nl) out.push_back({std::string_view(s, 0), 0});
        while (s < nl) {
            const char* e = nl;
            if (width > 0) {
                e = font->CalcWordWrapPositionA(size / font->FontSize, s, nl, width);
                if (e <= s) e = s + 1;  // a word wider than the box still moves on
                if (e > nl) e = nl;
            }
            const char* trimmed = e;
            while (trimmed > s && (trimmed[-1] == ' ' || trimmed[-1] == '\t')) --trimmed;
            // Blanks at a line's end are left out of both text and width, so centred and
            // right-aligned lines sit by their visible characters.
            out.push_back({std::string_view(s, size_t(trimmed - s)), measure(s, trimmed)});
            s = e;
            while (s < nl && (*s == ' ' || *s == '\t')) ++s;
        }
        // The end is tested only after the paragraph has been handled, so the last one is not
        // lost.
        if (nl == end) break;
        p = nl + 1;
    }
    return out;
}

void UiPainter::Paint(const Target& t, const UiDrawItem& item) {
    if (!t.list || t.fonts.empty() || item.color.a <= 0.002f) return;
    ImDrawList& dl = *t.list;
    Box b = ToBox(item.rect, t.flipHeight);
    if (item.clipped) {
        Box clip = ToBox(item.clip, t.flipHeight);
        if (clip.Width() <= 0 || clip.Height() <= 0) return;
        // Once pushed, this clip must be popped at the end, so no branch below may return early.
        dl.PushClipRect(clip.min, clip.max, true);
    }
    float s = std::max(0.05f, item.scale.y);
    if (item.focusRing) {
        float gap = 4 * s, thick = std::max(2.0f, 4 * s);
        dl.AddRect({b.min.x - gap, b.min.y - gap}, {b.max.x + gap, b.max.y + gap}, ToIm(item.color), 10 * s, 0, thick);
    } else if (item.image) {
        const Image& img = *item.image;
        // A picture with a partial radial fill is not drawn as a picture: it falls to the next
        // branch and shows as a pie in the item's plain colour.
        if (const Picture* picture = img.ShownPicture();
            picture && !(img.fillMethod == FillMethod::Radial360 && img.ClampedFill() < 1)) {
            PaintPicture(dl, *picture, img, item.rect, t.flipHeight, item.color);
        } else if (img.fillMethod == FillMethod::Radial360 && img.ClampedFill() < 1) {
            PaintRadial(dl, b, item.color, img.ClampedFill(), img.fillOrigin, img.fillClockwise);
        } else {
            // The box shrinks before the sprite is painted, so a half-filled bar still gets
            // rounded ends of its own.
            Rect filled = img.FilledRect(item.rect);
            if (filled.width > 0 && filled.height > 0) PaintSprite(dl, img.sprite, ToBox(filled, t.flipHeight), item.color, s);
        }
    } else if (item.label) {
        PaintLabel(t, item, *item.label, b);
    }
    if (item.clipped) dl.PopClipRect();
}

}  // namespace fw
