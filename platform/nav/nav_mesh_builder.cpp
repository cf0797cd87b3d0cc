/*
 * Builds Detour mesh data from oriented boxes in one run through Recast's stages. Build checks the
 * settings, drops unusable boxes, sizes a voxel grid over the ground and lets ColumnFiller write
 * the boxes into a heightfield as solid spans. That is filtered, compacted, eroded by the agent
 * radius, split into regions, traced into contours and turned into polygons, which Detour packs
 * into bytes. Every stage feeds on the one before, so the order is fixed. A failed stage gives an
 * error text, while having no ground counts as a success with empty data.
 */
#include "platform/nav/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace fw {

namespace {

// Recast objects come from its own allocator and must go back through the matching rcFree
// function. Passing that function as a template argument keeps the deleter empty.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Keeps Recast's own error lines so a failed build can say what went wrong.
class CapturingContext final : public rcContext {
public:
    CapturingContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // A later error replaces an earlier one; warnings and progress lines are dropped. A
        // negative length is taken as an empty message.
        if (category == RC_LOG_ERROR) lastError.assign(msg, size_t(std::max(0, len)));
    }
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Zero half extents pass, since a flat area has no height. A rotation close to (0, 0, 0, 0) fails,
// because normalising it gives no usable direction.
bool ValidBox(const NavBox& b) {
    if (!Finite(b.center) || !Finite(b.rotation) || !Finite(b.halfExtents)) return false;
    if (b.halfExtents.x < 0 || b.halfExtents.y < 0 || b.halfExtents.z < 0) return false;
    float n = Quat::Dot(b.rotation, b.rotation);
    return n > 1e-6f;
}

// Starts inside out, with min at the largest float and max at the lowest, so the first Add sets
// both.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
             -std::numeric_limits<float>::max()};
    void Add(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

Bounds BoxBounds(const NavBox& b) {
    Bounds r;
    Quat q = b.rotation.Normalized();
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sign on each axis: i = 5 is binary 101, which gives +x, -y, +z.
        Vec3 corner{(i & 1) ? b.halfExtents.x : -b.halfExtents.x, (i & 2) ? b.halfExtents.y : -b.halfExtents.y,
                    (i & 4) ? b.halfExtents.z : -b.halfExtents.z};
        r.Add(b.center + q * corner);
    }
    return r;
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%g", double(v));
    return buf;
}

// Returns the first problem found, or an empty string when the settings can be used. The isfinite
// tests come along because infinity would pass a plain comparison with zero.
std::string CheckSettings(const NavMeshSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0; };
    if (!positive(s.cellSize)) return "cellSize must be a positive number (was " + Number(s.cellSize) + ")";
    if (!positive(s.cellHeight)) return "cellHeight must be a positive number (was " + Number(s.cellHeight) + ")";
    if (!positive(s.agentHeight)) return "agentHeight must be a positive number (was " + Number(s.agentHeight) + ")";
    if (!nonNegative(s.agentRadius)) return "agentRadius must not be negative (was " + Number(s.agentRadius) + ")";
    if (!nonNegative(s.agentMaxClimb))
        return "agentMaxClimb must not be negative (was " + Number(s.agentMaxClimb) + ")";
    if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0 || s.agentMaxSlope >= 90)
        return "agentMaxSlope must be between 0 and 90 degrees (was " + Number(s.agentMaxSlope) + ")";
    if (!nonNegative(s.minRegionArea) || !nonNegative(s.mergeRegionArea) || !nonNegative(s.maxEdgeLength) ||
        !positive(s.maxEdgeError))
        return "region and edge settings must be non-negative numbers";
    // Build divides by maxCellsPerSide - 2, so this limit also keeps that divisor positive.
    if (s.maxCellsPerSide < 16) return "maxCellsPerSide must be at least 16";
    return {};
}

// Recast rasterises triangles as hollow shells, which would leave open floor inside a closed box. Boxes are
// solid, so each grid column gets the exact span where the vertical line through its centre crosses the box.
class ColumnFiller {
public:
    ColumnFiller(rcContext& ctx, rcHeightfield& hf) : ctx_(ctx), hf_(hf) {}

    // Adds the box's solid spans. Walkable boxes mark the span top walkable where their exit face is flat
    // enough; blocked boxes are never walkable.
    bool Fill(const NavBox& box, bool walkable, float minWalkableNormalY, int mergeThreshold) {
        const float cs = hf_.cs, ch = hf_.ch;
        Bounds b = BoxBounds(box);
        // The columns under the box's bounds, clamped to the grid. With 0.25 m cells and the grid
        // starting at -0.25, a box from x = 1 to x = 2 covers columns 5 to 9.
        int x0 = std::max(0, int(std::floor((b.min.x - hf_.bmin[0]) / cs)));
        int x1 = std::min(hf_.width - 1, int(std::floor((b.max.x - hf_.bmin[0]) / cs)));
        int z0 = std::max(0, int(std::floor((b.min.z - hf_.bmin[2]) / cs)));
        int z1 = std::min(hf_.height - 1, int(std::floor((b.max.z - hf_.bmin[2]) / cs)));
        // A box wholly outside the grid adds nothing and is not an error; false is kept for a span
        // that could not be added.
        if (x0 > x1 || z0 > z1) return true;

        Quat rot = box.rotation.Normalized();
        Quat inv = rot.Inverse();
        const Vec3 h = box.halfExtents;
        // The column line in box space: origin(x, z) + t * dir, where t is the world height.
        const Vec3 dir = inv * Vec3::Up();
        // One cell along world x or z is a constant step in box space, so the rotation is applied
        // once here and not again for each column.
        const Vec3 stepX = inv * Vec3{cs, 0, 0};
        const Vec3 stepZ = inv * Vec3{0, 0, cs};
        // The centre of the first column at world height 0. Starting there is what makes t below a
        // world height.
        const Vec3 first = inv * (Vec3{hf_.bmin[0] + (float(x0) + 0.5f) * cs, 0, hf_.bmin[2] + (float(z0) + 0.5f) * cs} -
                                  box.center);
        constexpr float kEps = 1e-5f;

        for (int z = z0; z <= z1; ++z) {
            Vec3 rowOrigin = first + stepZ * float(z - z0);
            for (int x = x0; x <= x1; ++x) {
                Vec3 o = rowOrigin + stepX * float(x - x0);
                // The line starts unbounded, and each pair of box faces then narrows the stretch
                // between tEnter and tExit.
                float tEnter = -std::numeric_limits<float>::max();
                float tExit = std::numeric_limits<float>::max();
                int exitAxis = 1;
                bool hit = true;
                for (int k = 0; k < 3 && hit; ++k) {
                    float d = dir[k], p = o[k], e = h[k];
                    // The line runs parallel to this pair of faces: it lies between them for its
                    // whole length or misses the box. Dividing by d would blow up here.
                    if (std::fabs(d) < 1e-6f) {
                        hit = std::fabs(p) <= e + kEps;
                        continue;
                    }
                    float t1 = (-e - p) / d, t2 = (e - p) / d;
                    tEnter = std::max(tEnter, std::min(t1, t2));
                    float out = std::max(t1, t2);
                    // The line leaves the box at the nearest of the far faces; its axis is
                    // remembered for the slope test below.
                    if (out < tExit) {
                        tExit = out;
                        exitAxis = k;
                    }
                    // The tolerance keeps a box of zero height, whose entry and exit coincide,
                    // from being lost to rounding.
                    hit = tEnter <= tExit + kEps;
                }
                if (!hit) continue;

                // Heights in voxels above the grid floor. For flat ground at y = 0 with 0.1 m
                // voxels the floor is at -0.1, so bottom and top are both 1; the span becomes 0 to
                // 1 and its top lies exactly at height 0.
                float bottom = (tEnter - hf_.bmin[1]) / ch;
                float top = (tExit - hf_.bmin[1]) / ch;
                if (top < 0) continue;
                // The top is what agents stand on, so it stays exact; a flat area gets one voxel below it.
                int smax = std::clamp(int(std::ceil(top - 1e-3f)), 1, RC_SPAN_MAX_HEIGHT);
                int smin = std::clamp(int(std::floor(bottom + 1e-3f)), 0, smax - 1);

                unsigned char area = RC_NULL_AREA;
                if (walkable) {
                    // The face the line leaves through is the one facing up along it.
                    Vec3 localNormal{};
                    // The line travels along dir, so it leaves through the positive face when that
                    // component is positive and through the negative face otherwise.
                    localNormal[exitAxis] = dir[exitAxis] > 0 ? 1.0f : -1.0f;
                    // With a 45 degree limit the normal needs y of at least 0.71: a box tilted 30
                    // degrees has 0.87 and passes, one tilted 50 degrees has 0.64 and stays solid
                    // but not walkable.
                    if ((rot * localNormal).y >= minWalkableNormalY) area = RC_WALKABLE_AREA;
                }
                if (!rcAddSpan(&ctx_, hf_, x, z, (unsigned short)smin, (unsigned short)smax, area, mergeThreshold))
                    return false;
            }
        }
        return true;
    }

private:
    rcContext& ctx_;
    rcHeightfield& hf_;
};

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const std::vector<NavBox>& walkable, const std::vector<NavBox>& blocked,
                                         const NavMeshSettings& settings) {
    auto started = std::chrono::steady_clock::now();
    NavMeshBuildResult result;
    // Moves the result out, so calling it has to be the last thing Build does with it.
    auto finish = [&]() -> NavMeshBuildResult {
        result.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        return std::move(result);
    };
    auto fail = [&](std::string what) {
        result.error = std::move(what);
        result.data.clear();
        return finish();
    };

    if (std::string bad = CheckSettings(settings); !bad.empty()) return fail("Navigation settings: " + bad);

    // These point into the caller's vectors, which stay unchanged for the whole call.
    std::vector<const NavBox*> ground, solid;
    size_t skipped = 0;
    for (const NavBox& b : walkable) {
        if (ValidBox(b)) ground.push_back(&b);
        else ++skipped;
    }
    for (const NavBox& b : blocked) {
        if (ValidBox(b)) solid.push_back(&b);
        else ++skipped;
    }
    if (skipped) result.warning = std::to_string(skipped) + " navigation box(es) with invalid numbers were skipped";
    // ok() is true here and data is empty, which the caller reads as a mesh with nothing on it.
    if (ground.empty()) return finish();

    // The grid covers the walkable ground, one spare cell around it.
    Bounds area;
    for (const NavBox* b : ground) {
        Bounds bb = BoxBounds(*b);
        area.Add(bb.min);
        area.Add(bb.max);
    }
    float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    const float extent = std::max(area.max.x - area.min.x, area.max.z - area.min.z);
    if (extent / cs + 2 > float(settings.maxCellsPerSide)) {
        // Leaves two cells for the border. An area 1000 m across at 0.25 m would need 4002 cells;
        // with a limit of 2048 the cell size becomes 1000 / 2046, about 0.49 m.
        cs = extent / float(settings.maxCellsPerSide - 2);
        std::string w = "the walkable area is " + Number(extent) + " m across: cells were coarsened from " +
                        Number(settings.cellSize) + " to " + Number(cs) + " m";
        result.warning = result.warning.empty() ? w : result.warning + "; " + w;
    }
    result.cellSize = cs;

    // The floor is snapped to whole voxels and put one lower, so the lowest flat ground has room
    // for its voxel. The ceiling leaves an agent's height above the highest ground.
    float bmin[3] = {area.min.x - cs, std::floor(area.min.y / ch) * ch - ch, area.min.z - cs};
    float bmax[3] = {area.max.x + cs, area.max.y + settings.agentHeight + ch, area.max.z + cs};
    int width = 0, depth = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &depth);
    result.gridWidth = width;
    result.gridDepth = depth;

    // In voxels; the small margins keep 0.4 / 0.1 from flooring to 3.
    const int walkableHeight = int(std::ceil(settings.agentHeight / ch - 1e-4f));
    // Height and radius round up and the climb rounds down, so rounding never grants an agent more
    // than was asked. The defaults give 20 voxels of height, 4 of climb and 2 cells of radius.
    const int walkableClimb = int(std::floor(settings.agentMaxClimb / ch + 1e-4f));
    const int walkableRadius = int(std::ceil(settings.agentRadius / cs - 1e-4f));

    CapturingContext ctx;
    auto recastFailed = [&](const char* stage) {
        return fail(std::string("Navigation mesh build failed while ") + stage +
                    (ctx.lastError.empty() ? "" : ": " + ctx.lastError));
    };

    HeightfieldPtr hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, width, depth, bmin, bmax, cs, ch))
        return recastFailed("creating the heightfield");

    ColumnFiller filler(ctx, *hf);
    const float minNormalY = std::cos(settings.agentMaxSlope * kDeg2Rad);
    for (const NavBox* b : ground)
        if (!filler.Fill(*b, true, minNormalY, walkableClimb)) return recastFailed("adding ground");
    // Obstacles go in last and never merge their area upwards, so even a low one stays blocked.
    for (const NavBox* b : solid)
        if (!filler.Fill(*b, false, minNormalY, 0)) return recastFailed("adding obstacles");

    // The filters take walkability from spans beside a drop higher than the climb and from spans
    // without enough headroom. They must run before compaction, which carries over walkable spans
    // alone.
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *hf);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf, *chf))
        return recastFailed("compacting the heightfield");
    // The compact heightfield has its own copy, so the memory can go before the later stages
    // allocate theirs.
    hf.reset();
    if (walkableRadius > 0 && !rcErodeWalkableArea(&ctx, walkableRadius, *chf))
        return recastFailed("keeping the agent radius clear");
    // rcBuildRegions grows its regions from this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *chf)) return recastFailed("building the distance field");
    // Areas become cell counts: at 0.25 m a cell is 0.0625 square metres, so 4 gives 64 cells and
    // 25 gives 400.
    const int minRegion = int(settings.minRegionArea / (cs * cs));
    const int mergeRegion = int(settings.mergeRegionArea / (cs * cs));
    if (!rcBuildRegions(&ctx, *chf, 0, minRegion, mergeRegion)) return recastFailed("building regions");

    ContoursPtr cset(rcAllocContourSet());
    const int maxEdgeLen = int(settings.maxEdgeLength / cs);
    if (!cset || !rcBuildContours(&ctx, *chf, settings.maxEdgeError, maxEdgeLen, *cset, RC_CONTOUR_TESS_WALL_EDGES))
        return recastFailed("tracing contours");
    // Ground narrower than twice the agent radius can erode away completely. That is a warning
    // with empty data, not a failed build.
    if (cset->nconts == 0) {
        std::string w = "no walkable area is left once the agent radius is kept clear";
        result.warning = result.warning.empty() ? w : result.warning + "; " + w;
        return finish();
    }

    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pmesh)) return recastFailed("building polygons");
    DetailPtr dmesh(rcAllocPolyMeshDetail());
    // Height samples are taken every 6 cells, 1.5 m at the default cell size, and the detail
    // surface may stray one voxel height from them.
    const float sampleDist = cs * 6.0f;
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, sampleDist, ch, *dmesh))
        return recastFailed("building the height detail");
    chf.reset();
    cset.reset();

    // The queries filter on flags, not on areas, so a polygon left at 0 could not be found or
    // crossed.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    result.polygons = pmesh->npolys;
    result.vertices = pmesh->nverts;

    // The parameters hold raw pointers into pmesh and dmesh, so both must stay alive until
    // dtCreateNavMeshData returns.
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour wants these in world units, not in the voxel counts used for Recast above.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize))
        return fail("Navigation mesh build failed while packing the mesh (" + std::to_string(pmesh->nverts) +
                    " vertices, " + std::to_string(pmesh->npolys) +
                    " polygons): use a coarser cellSize or fewer, larger surfaces");
    // Detour allocated the buffer, so it is copied into the vector and handed back through dtFree.
    result.data.assign(navData, navData + navDataSize);
    dtFree(navData);
    return finish();
}

}  // namespace fw
