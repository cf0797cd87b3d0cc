/*
 * Works out how much of the 3D view has to be redrawn by comparing each frame with the one before.
 * Compare checks that the frames match in everything but instances and blobs, then has Cover
 * project the old and new places of whatever changed into one shared pixel box. That box becomes
 * an area, no change at all, or, when it is too large or unbounded, the default ViewChange. Slot
 * bounds must be set beforehand, since they give the boxes being projected.
 */
#include "platform/render/view_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fw {

namespace {

// The redrawn rectangle grows by this many pixels on each side: edges smoothed across a pixel boundary.
constexpr float kMargin = 2;
// Past this share of the view a partial redraw saves too little to be worth it.
constexpr float kMostOfTheView = 0.6f;

// Compares raw bytes, so 0 and -0 count as different; that costs a redraw but misses no change.
bool Same(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

}  // namespace

// FNV-1a over the bytes. The caller passes the running hash, so several blocks can be chained, and
// their order matters.
uint64_t ViewChanges::Hash(uint64_t h, const void* bytes, size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

void ViewChanges::SetSlotBounds(int slot, Vec3 min, Vec3 max) {
    if (slot >= 0 && slot < RenderList::kMeshSlots) bounds_[slot] = {min, max};
}

// Grows the shared box by the eight projected corners. On false it may already be partly grown and
// must not be used.
bool ViewChanges::Cover(const Mat4& model, const Box& box, const Mat4& viewProjection, Vec2 size) {
    const Mat4 m = viewProjection * model;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                     (i & 4) ? box.max.z : box.min.z};
        const float x = m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3);
        const float y = m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3);
        const float w = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
        // A corner at or behind the eye projects nowhere useful: bound it by the whole view.
        if (!(w > 1e-4f) || !std::isfinite(x) || !std::isfinite(y)) return false;
        // Maps -1..1 to pixels: 0.5 across a view 800 wide lands at 600.
        const float px = (x / w * 0.5f + 0.5f) * size.x, py = (y / w * 0.5f + 0.5f) * size.y;
        if (!any_) {
            x0_ = x1_ = px;
            y0_ = y1_ = py;
            any_ = true;
        } else {
            x0_ = std::min(x0_, px), x1_ = std::max(x1_, px);
            y0_ = std::min(y0_, py), y1_ = std::max(y1_, py);
        }
    }
    return true;
}

bool ViewChanges::CoverBlob(const RenderList::Blob& b, const Mat4& viewProjection, Vec2 size) {
    // The blob's square, lying just above the ground.
    Mat4 place;
    place.At(0, 3) = b.position.x;
    place.At(1, 3) = b.position.y;
    place.At(2, 3) = b.position.z;
    const Box square{{-b.radius, 0, -b.radius}, {b.radius, 0.05f, b.radius}};
    return Cover(place, square, viewProjection, size);
}

ViewChange ViewChanges::Compare(ViewFrame&& frame) {
    ViewChange change;
    const bool comparable = kept_ && frame.size.x == last_.size.x && frame.size.y == last_.size.y &&
                            frame.rest == last_.rest &&
                            Same(&frame.viewProjection, &last_.viewProjection, sizeof(Mat4)) &&
                            frame.opaqueSlot == last_.opaqueSlot && frame.blobs.size() == last_.blobs.size();
    if (comparable) {
        any_ = false;
        bool bounded = true;
        for (size_t i = 0; bounded && i < frame.opaque.size(); ++i) {
            if (Same(&frame.opaque[i], &last_.opaque[i], sizeof(MeshInstance))) continue;
            const Box& box = bounds_[frame.opaqueSlot[i]];
            // The old place counts too, or the object's previous image would stay behind where it
            // left.
            bounded = Cover(last_.opaque[i].model, box, frame.viewProjection, frame.size) &&
                      Cover(frame.opaque[i].model, box, frame.viewProjection, frame.size);
        }
        for (size_t i = 0; bounded && i < frame.blobs.size(); ++i) {
            if (Same(&frame.blobs[i], &last_.blobs[i], sizeof(RenderList::Blob))) continue;
            bounded = CoverBlob(last_.blobs[i], frame.viewProjection, frame.size) &&
                      CoverBlob(frame.blobs[i], frame.viewProjection, frame.size);
        }
        if (bounded && !any_) {
            change.kind = ViewChange::Kind::None;
        } else if (bounded) {
            // Rounding outwards keeps partly covered pixels: edges at 10.4 and 20.3 become 8 and
            // 23 with the margin.
            const float x0 = std::max(0.0f, std::floor(x0_ - kMargin)), y0 = std::max(0.0f, std::floor(y0_ - kMargin));
            const float x1 = std::min(frame.size.x, std::ceil(x1_ + kMargin));
            const float y1 = std::min(frame.size.y, std::ceil(y1_ + kMargin));
            if (x1 <= x0 || y1 <= y0) {
                change.kind = ViewChange::Kind::None;  // all of it off the view
            } else if ((x1 - x0) * (y1 - y0) < kMostOfTheView * frame.size.x * frame.size.y) {
                change = {ViewChange::Kind::Area, int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
            }
        }
    }
    // The kept frame is replaced on each call, whatever the result, so a caller that ignores one
    // result loses that change for good.
    last_ = std::move(frame);
    kept_ = true;
    return change;
}

}  // namespace fw
