#pragma once
// Turns walkable boxes and blocking boxes into navigation mesh data with Recast: the heightfield, its
// filters, the agent clearance, regions, contours and polygons, ready for Detour.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace fw {

// An oriented box in world space. A zero height makes a flat area.
struct NavBox {
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;
};

// How the mesh is built. Each value is read at the next build.
struct NavMeshSettings {
    float agentRadius = 0.5f;     // clearance kept from walls, ledges and obstacles
    float agentHeight = 2.0f;     // headroom an agent needs
    float agentMaxClimb = 0.4f;   // highest step an agent walks up
    float agentMaxSlope = 45.0f;  // steepest walkable ground, in degrees
    float cellSize = 0.25f;       // horizontal voxel size: finer is slower to build
    float cellHeight = 0.1f;      // vertical voxel size
    float minRegionArea = 4.0f;   // square metres; separate patches smaller than this are dropped
    float mergeRegionArea = 25.0f;
    float maxEdgeLength = 12.0f;  // longest polygon edge along a border
    float maxEdgeError = 1.3f;    // in cells: how far a border may stray from the voxel outline
    // Larger areas get coarser cells (with a warning) so a build never runs out of memory.
    int maxCellsPerSide = 2048;
};

struct NavMeshBuildResult {
    // Detour data for one tile covering everything; empty when nothing walkable was built.
    std::vector<unsigned char> data;
    std::string error;    // why the build failed; empty on success
    std::string warning;  // a build that succeeded but not quite as asked
    int polygons = 0;
    int vertices = 0;
    int gridWidth = 0;
    int gridDepth = 0;
    float cellSize = 0;  // the cell size used
    double milliseconds = 0;
    bool ok() const { return error.empty(); }
};

class NavMeshBuilder {
public:
    // The walkable boxes give ground (the top of each box), the blocked boxes are solid volumes agents keep
    // their radius away from. Bad settings or boxes give an error, never a crash.
    static NavMeshBuildResult Build(const std::vector<NavBox>& walkable, const std::vector<NavBox>& blocked,
                                    const NavMeshSettings& settings);

    // Polygon flag every walkable polygon carries; Detour's queries skip polygons without it.
    static constexpr unsigned short kWalkableFlag = 0x01;
};

}  // namespace fw
