#include "platform/render/ui_layers.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_sprites.h"

namespace fw {

namespace {

// Opaque parts smaller than this (square pixels) are not worth testing against.
constexpr float kBigCore = 4096;

// Pictures of these sprites fill their rectangle (a panel up to its rounded corners).
bool FillsRect(const std::string& sprite) {
    return sprite.empty() || sprite == UiSprites::kPanel || sprite == UiSprites::kDropdownList;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

Rect Grow(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Scale(const UiDrawItem& item) { return std::max(0.05f, item.scale.y); }

// The part of the screen an item paints over with no see-through pixel, if any.
bool OpaqueCore(const UiDrawItem& item, Rect& core) {
    if (!item.image || item.color.a < 0.999f || item.image->ClampedFill() < 1) return false;
    if (!FillsRect(item.image->sprite)) return false;
    if (PictureCache::IsPicturePath(item.image->sprite)) return false;
    core = item.rect;
    if (!item.image->sprite.empty()) {
        // The rounded corners: a box inset by a third of the radius stays inside the arcs, plus a pixel of
        // anti-aliased edge.
        float radius = std::min(12 * Scale(item), std::min(core.width, core.height) * 0.5f);
        core = Grow(core, -(radius * 0.35f + 1));
    }
    if (item.clipped) core = Intersect(core, item.clip);
    return core.width > 0 && core.height > 0;
}

// Everything an item may touch: shadows, rims and text that runs past its rectangle.
bool Bounds(const UiDrawItem& item, Rect& bounds) {
    float s = Scale(item);
    if (item.label) {
        // Unwrapped text may run out of its rectangle sideways; only boxed text has known bounds.
        if (!item.label->wrap && !item.label->autoSize) return false;
        bounds = Grow(item.rect, item.label->fontSize * s);
    } else {
        bounds = Grow(item.rect, 4 * s + 2);
    }
    if (item.clipped) bounds = Intersect(bounds, item.clip);
    return true;
}

bool SameRect(const Rect& a, const Rect& b) {
    return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f && std::fabs(a.width - b.width) < 0.5f &&
           std::fabs(a.height - b.height) < 0.5f;
}

// A plain tint over a rectangle that another such tint right over it can be merged with.
bool MergesWith(const UiDrawItem& below, const UiDrawItem& above) {
    auto plain = [](const UiDrawItem& i) {
        return i.image && !i.clipped && i.image->ClampedFill() >= 1 && FillsRect(i.image->sprite);
    };
    return plain(below) && plain(above) && below.image->sprite == above.image->sprite &&
           SameRect(below.rect, above.rect) && std::fabs(below.scale.y - above.scale.y) < 1e-4f;
}

}  // namespace

Color CombineLayers(Color below, Color above) {
    float a = above.a + below.a * (1 - above.a);
    if (a <= 0) return Color::Clear();
    auto mix = [&](float b, float t) { return (t * above.a + b * below.a * (1 - above.a)) / a; };
    return {mix(below.r, above.r), mix(below.g, above.g), mix(below.b, above.b), a};
}

Color FoldScreenDims(std::vector<UiDrawItem>& layers, Vec2 screen, std::vector<Color>& tints) {
    auto isDim = [&](const UiDrawItem& item) {
        const Rect& r = item.rect;
        return item.image && !item.clipped && item.image->ClampedFill() >= 1 && FillsRect(item.image->sprite) &&
               !PictureCache::IsPicturePath(item.image->sprite) && r.x <= 0.5f && r.y <= 0.5f &&
               r.x + r.width >= screen.x - 0.5f && r.y + r.height >= screen.y - 0.5f;
    };
    // From the top down: each dim joins the tint of those above it.
    Color above = Color::Clear();
    std::vector<UiDrawItem> kept;
    tints.clear();
    for (size_t i = layers.size(); i-- > 0;) {
        if (isDim(layers[i])) {
            above = CombineLayers(layers[i].color, above);
            continue;
        }
        kept.push_back(layers[i]);
        tints.push_back(above);
    }
    std::reverse(kept.begin(), kept.end());
    std::reverse(tints.begin(), tints.end());
    layers.swap(kept);
    return above;
}

std::vector<Rect> OpaqueCores(const std::vector<UiDrawItem>& layers) {
    std::vector<Rect> cores;
    for (const UiDrawItem& item : layers) {
        Rect core;
        if (!item.worldSpace && OpaqueCore(item, core) && core.width * core.height >= kBigCore) cores.push_back(core);
    }
    return cores;
}

std::vector<UiDrawItem> VisibleScreenLayers(const std::vector<UiDrawItem>& items) {
    // The opaque cores, most recent last; only big ones are worth testing against.
    struct Occluder {
        size_t index;
        Rect core;
    };
    std::vector<Occluder> occluders;
    for (size_t i = 0; i < items.size(); ++i) {
        Rect core;
        if (!items[i].worldSpace && OpaqueCore(items[i], core) && core.width * core.height >= kBigCore)
            occluders.push_back({i, core});
    }
    std::vector<UiDrawItem> out;
    out.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        if (item.worldSpace || item.color.a <= 0.002f) continue;
        Rect bounds;
        bool hidden = false;
        if (Bounds(item, bounds))
            for (const Occluder& o : occluders)
                if (o.index > i && Contains(o.core, bounds)) {
                    hidden = true;
                    break;
                }
        if (hidden) continue;
        if (!out.empty() && MergesWith(out.back(), item)) {
            out.back().color = CombineLayers(out.back().color, item.color);
            out.back().graphic = item.graphic;
            continue;
        }
        out.push_back(item);
    }
    return out;
}

}  // namespace fw
