#pragma once
// The root of an interface tree: a screen canvas drawn over the game, scaled from a 1280x720 layout to the
// actual screen, or a world-space canvas (price tags, stock gauges) whose surface is a plane in the world.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

namespace fw {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Screen canvases draw in ascending order (higher on top); ties draw in the order they were created.
    int sortingOrder = 0;

    // Screen canvases: layouts are written for the reference resolution and scaled to the screen, blending
    // the width and height ratios in log space (0 = follow the width, 1 = the height).
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1;  // used when not scaling with the screen size

    // World-space canvases: the canvas object's rectangle (sizeDelta, pivot) in canvas pixels, this many
    // world units per pixel (times the object's scale), on the object's x/y plane, readable from -z.
    float worldUnitsPerPixel = 0.01f;
    // Turn the surface to face the main camera (the renderer and pointer rays both honour it).
    bool faceCamera = false;

    // The outermost canvas on or above the object, or nullptr.
    static Canvas* RootOf(const Object& object);
    bool IsRootCanvas() const;

    // Canvas units to screen pixels on a screen canvas (times the interface scale); 1 on a world-space canvas.
    float ScaleFactor() const;
    // The player's interface size, a factor on every screen canvas (0.75 to 1.5; 1 unless set).
    static void SetInterfaceScale(float scale);
    static float InterfaceScale() { return interfaceScale_; }
    static constexpr float kMinInterfaceScale = 0.75f, kMaxInterfaceScale = 1.5f;
    // The canvas's own placement: the whole screen (in canvas units) or its world rectangle.
    UiFrame RootFrame() const;

    // ---- World-space surface
    Quat SurfaceRotation() const;
    Vec3 SurfaceToWorld(Vec2 surface) const;
    // Where a screen point lands on the surface: the point itself on a screen canvas; on a world-space canvas
    // the main camera's ray through it meets the plane (false when there is no camera or it misses).
    bool ScreenToSurface(Vec2 screenPoint, Vec2& surface, float* distance = nullptr) const;
    // The screen point of a surface point (identity on a screen canvas); false when behind the camera.
    bool SurfaceToScreen(Vec2 surface, Vec2& screenPoint) const;

    uint64_t creationOrder() const { return creationOrder_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t creationOrder_ = 0;
    static inline float interfaceScale_ = 1;
};

}  // namespace fw
