// The primitive meshes: every triangle faces out of its shape (the renderer culls by that winding), normals
// are unit and agree with the faces, and every shape fills the unit cube it is scaled from.
#include <gtest/gtest.h>

#include "platform/render/primitive_mesh.h"

using namespace fw;

namespace {

const char* MeshName(MeshKind k) {
    static const char* names[] = {"box", "cylinder", "sphere", "plane", "cone", "hemisphere"};
    return names[int(k)];
}

}  // namespace

TEST(PrimitiveMesh, TrianglesFaceOutAndShapesFillTheUnitCube) {
    for (int detail = 0; detail < kMeshDetailLevels; ++detail)
        for (int k = 0; k < kMeshKindCount; ++k) {
            MeshKind kind = MeshKind(k);
            SCOPED_TRACE(std::string(MeshName(kind)) + " detail " + std::to_string(detail));
            const PrimitiveMesh& m = PrimitiveMesh::Get(kind, detail);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (const MeshVertex& v : m.vertices) {
                EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], v.position[a]);
                    hi[a] = std::max(hi[a], v.position[a]);
                }
            }
            // Every shape spans the full unit cube on x and z; on y all but the plane (flat) and the
            // hemisphere (the top half) span it too.
            EXPECT_NEAR(lo.x, -0.5f, 1e-3f);
            EXPECT_NEAR(hi.x, 0.5f, 1e-3f);
            EXPECT_NEAR(hi.z, 0.5f, 0.02f);
            EXPECT_NEAR(lo.z, -0.5f, 0.02f);
            if (kind == MeshKind::Plane) {
                EXPECT_EQ(lo.y, 0.0f);
                EXPECT_EQ(hi.y, 0.0f);
            } else {
                EXPECT_NEAR(hi.y, 0.5f, 1e-3f);
                EXPECT_NEAR(lo.y, kind == MeshKind::Hemisphere ? 0.0f : -0.5f, 1e-3f);
            }
            EXPECT_EQ(m.doubleSided, kind == MeshKind::Plane);

            int inward = 0, degenerate = 0;
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                ASSERT_LT(m.indices[i + 2], m.vertices.size());
                const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                                 &c = m.vertices[m.indices[i + 2]];
                Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
                if (face.Length() < 1e-7f) {
                    ++degenerate;
                    continue;
                }
                // The face's own normal agrees with the normals its corners are lit with.
                if (Vec3::Dot(face, a.normal + b.normal + c.normal) <= 0) ++inward;
            }
            EXPECT_EQ(inward, 0);
            EXPECT_EQ(degenerate, 0);
        }
}

TEST(PrimitiveMesh, TextureCoordinatesCoverEachFaceOnce) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const PrimitiveMesh& m = PrimitiveMesh::Get(MeshKind(k));
        float lo = 1, hi = 0;
        for (const MeshVertex& v : m.vertices) {
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 1.0f);
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
            lo = std::min(lo, v.uv.x);
            hi = std::max(hi, v.uv.x);
        }
        EXPECT_EQ(lo, 0.0f) << k;
        EXPECT_EQ(hi, 1.0f) << k;
    }
    // The plane's picture reads upright seen from above: its top row (v = 0) lies towards +z.
    for (const MeshVertex& v : PrimitiveMesh::Get(MeshKind::Plane).vertices)
        EXPECT_NEAR(v.uv.y, 0.5f - v.position.z, 1e-5f);
}
