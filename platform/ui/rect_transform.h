#pragma once
// The rectangle of an interface object: anchors, pivot, position and size relative to its parent's
// rectangle, from which the screen rectangle (pixels, origin lower-left) is worked out down from the canvas.
#include "platform/core/component.h"

namespace fw {

class Canvas;

// Distances in from the four edges of a rectangle (layout padding, stretched panels).
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// The nine anchor points of a rectangle, for placing a widget against a corner, an edge or the centre.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
Vec2 AnchorPoint(Anchor anchor);  // (0..1, 0..1), y up

// How one object's rectangle sits on its canvas surface: `rect` is in the object's own units (canvas units,
// what anchors and sizes are written in), and surface = offset + scale * local. The surface is the screen in
// pixels for a screen canvas, and the canvas plane in canvas pixels for a world-space canvas.
struct UiFrame {
    Rect rect{};
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    Vec2 ToSurface(Vec2 local) const { return {offset.x + scale.x * local.x, offset.y + scale.y * local.y}; }
    Vec2 FromSurface(Vec2 surface) const;
    Rect SurfaceRect() const;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot relative to the anchors' reference point, canvas units
    Vec2 sizeDelta{100, 100};     // size minus the anchors' span

    // The object's rectangle, adding one if it has none yet (builders call this on every interface object).
    static RectTransform& Of(Object& object);

    // ---- Layout from code
    // Fill the parent, inset from its edges.
    void SetStretch(Insets insets = {});
    // A fixed size at the parent's centre, moved by offset.
    void SetCentered(Vec2 size, Vec2 offset = {0, 0});
    // A fixed size pinned to one of the parent's anchor points with the same point of this rectangle: for
    // BottomLeft, position is the distance of this rectangle's lower-left corner from the parent's.
    void SetAnchored(Anchor anchor, Vec2 position, Vec2 size);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Changes sizeDelta so the final width or height is this many canvas units, whatever the anchors.
    void SetWidth(float width);
    void SetHeight(float height);

    // ---- Results
    // This rectangle inside a parent rectangle (same units); the pure maths everything else uses.
    Rect RectIn(const Rect& parent) const;
    // The full placement on the canvas surface, worked out from the canvas down.
    UiFrame Frame() const;
    // Rectangle in canvas units as anchors produce it (before this object's own scale).
    Rect LocalRect() const { return Frame().rect; }
    // Screen pixels (origin lower-left) on a screen canvas; canvas-plane units on a world-space canvas.
    Rect ScreenRect() const { return Frame().SurfaceRect(); }
    // Canvas units to screen pixels along each axis (the canvas scale times any scaling above).
    Vec2 SurfaceScale() const { return Frame().scale; }
    // The outermost canvas above (or on) this object, or nullptr.
    Canvas* RootCanvas() const;
    // Where a screen point falls on this object's canvas surface; false when it misses a world-space canvas.
    bool ScreenToSurface(Vec2 screenPoint, Vec2& surface) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // Corners in the world (lower-left, upper-left, upper-right, lower-right) for a world-space canvas;
    // on a screen canvas, the screen corners with z = 0.
    void WorldCorners(Vec3 out[4]) const;
};

// The frame of an object placed inside a parent frame: its rectangle when it has one (scaled about its pivot
// by its transform's local scale), else the parent's rectangle unchanged.
UiFrame ChildFrame(const UiFrame& parent, const Object& child);
// The same when the child's rectangle (or its absence, nullptr) is already known.
UiFrame ChildFrame(const UiFrame& parent, const RectTransform* rect, const Transform& child);
// The frame of any object: from its outermost canvas down, or from the screen when it has no canvas.
UiFrame ComputeUiFrame(const Object& object);

}  // namespace fw
