/*
 * Works out where interface objects lie. ComputeUiFrame climbs from an object to its root, starts
 * from the outermost canvas's frame or the screen, and applies ChildFrame at each level down.
 * RectIn resolves anchors, size and pivot inside the parent's rectangle, while local scale changes
 * only the mapping to the surface. Frames are not stored, so a query sees current values at the
 * cost of walking the hierarchy. The setters write the fields RectIn reads; SetWidth and SetHeight
 * also need the parent's rectangle as it stands.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace fw {

Vec2 AnchorPoint(Anchor anchor) {
    switch (anchor) {
        case Anchor::TopLeft: return {0, 1};
        case Anchor::Top: return {0.5f, 1};
        case Anchor::TopRight: return {1, 1};
        case Anchor::Left: return {0, 0.5f};
        case Anchor::Center: return {0.5f, 0.5f};
        case Anchor::Right: return {1, 0.5f};
        case Anchor::BottomLeft: return {0, 0};
        case Anchor::Bottom: return {0.5f, 0};
        case Anchor::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

Vec2 UiFrame::FromSurface(Vec2 surface) const {
    // An axis scaled to nothing cannot be inverted, so it answers 0 instead of dividing by zero.
    auto inv = [](float v, float o, float s) { return std::fabs(s) < 1e-12f ? 0.0f : (v - o) / s; };
    return {inv(surface.x, offset.x, scale.x), inv(surface.y, offset.y, scale.y)};
}

Rect UiFrame::SurfaceRect() const {
    Vec2 a = ToSurface({rect.x, rect.y});
    Vec2 b = ToSurface({rect.x + rect.width, rect.y + rect.height});
    // A mirrored scale still covers the same area; keep the corner lower-left.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

RectTransform& RectTransform::Of(Object& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::SetStretch(Insets insets) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Right and top are negated because offsets grow right and up: insets of 10 on each side give
    // offsets (10, 10) and (-10, -10), hence a sizeDelta of -20 per axis.
    SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
}

void RectTransform::SetCentered(Vec2 size, Vec2 offset) {
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    sizeDelta = size;
    anchoredPosition = offset;
}

void RectTransform::SetAnchored(Anchor anchor, Vec2 position, Vec2 size) {
    // With TopRight, position (20, 10) becomes anchoredPosition (-20, -10); on a centred axis the
    // sign is kept, so positive moves right or up.
    Vec2 p = AnchorPoint(anchor);
    anchorMin = anchorMax = pivot = p;
    sizeDelta = size;
    // Positions are measured inwards from the chosen corner or edge.
    anchoredPosition = {p.x > 0.75f ? -position.x : position.x, p.y > 0.75f ? -position.y : position.y};
}

Vec2 RectTransform::OffsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// Inverts OffsetMin and OffsetMax for the current pivot, so the pivot must be set first, as
// SetStretch does.
void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = {offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
}

namespace {
Rect ParentRectOf(const RectTransform& rt) {
    const Transform* parent = rt.transform().Parent();
    if (!parent) {
        Vec2 screen = Engine::Current().ScreenSize();
        return {0, 0, screen.x, screen.y};
    }
    return ComputeUiFrame(parent->object()).rect;
}
}  // namespace

// Stores what the anchors' span leaves over: width 300 with anchors 0 and 1 in a 400-wide parent
// gives -100. A stretched rectangle therefore changes width again if its parent does later.
void RectTransform::SetWidth(float width) {
    sizeDelta.x = width - (anchorMax.x - anchorMin.x) * ParentRectOf(*this).width;
}

void RectTransform::SetHeight(float height) {
    sizeDelta.y = height - (anchorMax.y - anchorMin.y) * ParentRectOf(*this).height;
}

Rect RectTransform::RectIn(const Rect& p) const {
    float minX = p.x + anchorMin.x * p.width, maxX = p.x + anchorMax.x * p.width;
    float minY = p.y + anchorMin.y * p.height, maxY = p.y + anchorMax.y * p.height;
    // A size made negative by insets larger than the parent collapses to nothing rather than turning inside out.
    float w = std::max(0.0f, maxX - minX + sizeDelta.x);
    float h = std::max(0.0f, maxY - minY + sizeDelta.y);
    // The reference point lies between the anchors in proportion to the pivot. Parent 0 to 400,
    // anchors 0 and 1, pivot 0.5, sizeDelta -100 and anchoredPosition 0 give w 300, px 200 and a
    // left edge at 50.
    float px = Lerp(minX, maxX, pivot.x) + anchoredPosition.x;
    float py = Lerp(minY, maxY, pivot.y) + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

UiFrame ChildFrame(const UiFrame& parent, const Object& child) {
    return ChildFrame(parent, child.GetComponent<RectTransform>(), child.transform);
}

UiFrame ChildFrame(const UiFrame& parent, const RectTransform* rt, const Transform& child) {
    // Without a rectangle the parent's frame passes through and the object's own local scale is
    // ignored.
    if (!rt) return parent;
    UiFrame f;
    f.rect = rt->RectIn(parent.rect);
    Vec3 ls = child.localScale;
    Vec2 pivotPos{f.rect.x + rt->pivot.x * f.rect.width, f.rect.y + rt->pivot.y * f.rect.height};
    // Own units map onto the parent's by scaling about the pivot, then onto the surface as the parent does.
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    // Keeps the pivot where the parent puts it. Parent scale 2 and offset 0, pivot at 100 and
    // local scale 0.5 give scale 1 and offset 100; the pivot lands on 100 + 1 * 100 = 200, the
    // same as 2 * 100.
    f.offset = {parent.offset.x + parent.scale.x * pivotPos.x * (1 - ls.x),
                parent.offset.y + parent.scale.y * pivotPos.y * (1 - ls.y)};
    return f;
}

UiFrame ComputeUiFrame(const Object& object) {
    std::vector<const Object*> chain;
    for (const Object* o = &object; o; o = o->transform.Parent() ? &o->transform.Parent()->object() : nullptr)
        chain.push_back(o);
    // The outermost canvas decides; canvases inside it are plain content.
    int canvasAt = -1;
    // The chain runs from the object at index 0 to the root, so searching from the end meets the
    // outermost canvas first.
    for (int i = int(chain.size()) - 1; i >= 0; --i)
        if (chain[size_t(i)]->GetComponent<Canvas>()) {
            canvasAt = i;
            break;
        }
    UiFrame f;
    int from;
    if (canvasAt >= 0) {
        f = chain[size_t(canvasAt)]->GetComponent<Canvas>()->RootFrame();
        // RootFrame already places the canvas itself, so the walk resumes one level below; if the
        // object is that canvas, from is -1 and the loop does nothing.
        from = canvasAt - 1;
    } else {
        Vec2 screen = Engine::Current().ScreenSize();
        f.rect = {0, 0, screen.x, screen.y};
        from = int(chain.size()) - 1;
    }
    for (int i = from; i >= 0; --i) f = ChildFrame(f, *chain[size_t(i)]);
    return f;
}

UiFrame RectTransform::Frame() const { return ComputeUiFrame(object()); }

Canvas* RectTransform::RootCanvas() const { return Canvas::RootOf(object()); }

bool RectTransform::ScreenToSurface(Vec2 screenPoint, Vec2& surface) const {
    Canvas* c = RootCanvas();
    if (!c) {
        surface = screenPoint;
        return true;
    }
    return c->ScreenToSurface(screenPoint, surface);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 s;
    return ScreenToSurface(screenPoint, s) && ScreenRect().Contains(s);
}

void RectTransform::WorldCorners(Vec3 out[4]) const {
    Rect r = ScreenRect();
    Vec2 c[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    Canvas* canvas = RootCanvas();
    for (int i = 0; i < 4; ++i) {
        if (canvas && canvas->renderMode == CanvasRenderMode::WorldSpace)
            out[i] = canvas->SurfaceToWorld(c[i]);
        else
            out[i] = {c[i].x, c[i].y, 0};
    }
}

}  // namespace fw
