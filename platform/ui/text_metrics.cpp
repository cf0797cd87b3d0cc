#include "platform/ui/text_metrics.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/label.h"

namespace fw {

namespace {

TextMeasure& Installed() {
    static TextMeasure measure;
    return measure;
}

// Words broken at spaces, every character half the size wide (a little over the average of the game's
// typefaces, so the estimate errs on the roomy side).
Vec2 Estimate(std::string_view text, float size, float wrap) {
    const float charWidth = size * 0.56f;
    float widest = 0;
    int lines = 0;
    size_t p = 0;
    while (true) {
        size_t nl = text.find('\n', p);
        std::string_view para = text.substr(p, nl == std::string_view::npos ? std::string_view::npos : nl - p);
        float line = 0;
        ++lines;
        size_t w = 0;
        while (w < para.size()) {
            size_t e = para.find(' ', w);
            if (e == std::string_view::npos) e = para.size();
            float word = float(e - w) * charWidth;
            float withSpace = line > 0 ? line + charWidth + word : word;
            if (wrap > 0 && line > 0 && withSpace > wrap) {
                widest = std::max(widest, line);
                ++lines;
                line = word;
            } else {
                line = withSpace;
            }
            w = e + 1;
        }
        widest = std::max(widest, line);
        if (nl == std::string_view::npos) break;
        p = nl + 1;
    }
    return {widest, float(lines) * size};
}

}  // namespace

void SetTextMeasure(TextMeasure measure) { Installed() = std::move(measure); }

Vec2 MeasureText(std::string_view text, float fontSize, float wrapWidth) {
    if (const TextMeasure& m = Installed()) return m(text, fontSize, wrapWidth);
    return Estimate(text, fontSize, wrapWidth);
}

float PreferredHeight(const Label& label, float width) {
    if (label.text.empty()) return 0;
    Vec2 s = MeasureText(label.text, label.fontSize, label.wrap ? width : 0);
    // Lines stand lineSpacing apart; the measure counts them at the font's size.
    float lines = std::max(1.0f, std::round(s.y / std::max(1.0f, label.fontSize)));
    return lines * label.fontSize * label.lineSpacing;
}

}  // namespace fw
