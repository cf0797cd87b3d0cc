#pragma once
// What of the 3D view changed since the last frame it was drawn for, so a view kept aside can be drawn again
// only where it changed: nothing, one rectangle, or all of it. While a full-screen panel is open the world
// behind it mostly stands still (a marker bobbing, a car waiting), and a software GPU spends more time on the
// 3D view than on the panel. Only what the frame draws is compared, so the result is the same picture as a
// full redraw: a shape that moved is redrawn where it was and where it is now; anything harder to bound
// (see-through shapes, outlines, particles, pictures, canvases in the world, the camera, the light) redraws
// the whole view.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_list.h"

namespace fw {

struct ViewChange {
    enum class Kind { None, Area, All };
    Kind kind = Kind::All;
    // Pixels, origin lower-left, whole pixels inside the view; for Area only.
    int x = 0, y = 0, width = 0, height = 0;
};

// The frame's 3D content as the comparison needs it: the opaque shapes in drawing order with their batch,
// the shadow blobs, and one hash for everything else drawn.
struct ViewFrame {
    Vec2 size;
    Mat4 viewProjection;
    std::vector<MeshInstance> opaque;
    std::vector<int> opaqueSlot;
    std::vector<RenderList::Blob> blobs;
    uint64_t rest = 0;
};

class ViewChanges {
public:
    // The bounding box of each batch's mesh, in its own space.
    void SetSlotBounds(int slot, Vec3 min, Vec3 max);
    // Compares the frame with the one kept and keeps it. An Area that would cover most of the view is All.
    ViewChange Compare(ViewFrame&& frame);
    // Forgets the kept frame: the next comparison is All.
    void Reset() { kept_ = false; }

    // The hash everything but the opaque shapes and the blobs feeds into (FNV-1a over the bytes).
    static uint64_t Hash(uint64_t h, const void* bytes, size_t n);

private:
    struct Box {
        Vec3 min, max;
    };
    // Grows the pixel rectangle by what the box covers on screen; false when it reaches behind the camera.
    bool Cover(const Mat4& model, const Box& box, const Mat4& viewProjection, Vec2 size);
    bool CoverBlob(const RenderList::Blob& b, const Mat4& viewProjection, Vec2 size);

    Box bounds_[RenderList::kMeshSlots] = {};
    ViewFrame last_;
    bool kept_ = false;
    float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    bool any_ = false;
};

}  // namespace fw
