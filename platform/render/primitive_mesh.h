#pragma once
// The triangle meshes of the primitive shapes, generated once on first use and shared by every renderer.
// Each shape fills the unit cube around its origin, so a transform's scale is the shape's size.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace fw {

// The shapes game code can ask for. A capsule is drawn as a cylinder between two spheres so that its
// round ends stay round whatever its height; the others have a mesh of their own.
enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Plane, Cone };

// The meshes the renderer uploads. A capsule is a cylinder with a hemisphere (the top half of the unit
// sphere) at each end.
enum class MeshKind { Box, Cylinder, Sphere, Plane, Cone, Hemisphere, Count };
constexpr int kMeshKindCount = int(MeshKind::Count);

// Round shapes come in three levels of detail: full, coarse and rough, for shapes that cover fewer and
// fewer pixels, where the difference cannot be seen and the saved triangles are what a software GPU needs.
// Planes come as a grid (for big grounds, which are hazed per vertex) and as a single square.
constexpr int kMeshDetailLevels = 3;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    // Points away from the shape's centre: outlines push vertices along it, so hard edges do not crack.
    Vec3 outlineDirection;
    // Where a picture maps onto the surface, 0..1, with v = 0 at the picture's top row: each box face and
    // the plane carry a whole picture; round sides wrap once around, v running from top to bottom.
    Vec2 uv;
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    // Triangles, wound so that Cross(b - a, c - a) points out of the shape: seen from outside they run
    // clockwise on screen.
    std::vector<uint16_t> indices;
    // Seen from both sides (the plane, which has no back to hide behind). Everything else hides its back
    // faces, including the capsule ends, whose open side the capsule's cylinder covers.
    bool doubleSided = false;

    // detail 0 is the full mesh, 1 the coarse one, 2 the rough one.
    static const PrimitiveMesh& Get(MeshKind kind, int detail = 0);
};

const char* PrimitiveName(PrimitiveType type);

}  // namespace fw
