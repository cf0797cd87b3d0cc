/*
 * Generates the primitive shapes' triangles in code. The first call to Get builds every shape at
 * every level of detail into a static table, and later calls only hand out references into it.
 * Each shape function adds vertices through a MeshBuilder, keeps the indices it returns and joins
 * them into triangles. The builder settles the winding from an outward direction, so that
 * direction matters and the corner order does not. Where faces meet at a hard edge or a picture
 * wraps round, vertices are repeated, since one vertex carries only one normal and one uv.
 */
#include "platform/render/primitive_mesh.h"

#include <array>

namespace fw {

namespace {

// Around cylinders, cones and spheres, and from pole to pole of a sphere, for each level of detail.
constexpr int kSegmentsByDetail[kMeshDetailLevels] = {24, 14, 8};
// Keep these even: the hemisphere starts at row rings / 2, which is the equator only then (14 / 2
// = 7, an angle of exactly half pi).
constexpr int kRingsByDetail[kMeshDetailLevels] = {14, 8, 4};
constexpr int kPlaneCellsByDetail[kMeshDetailLevels] = {16, 1, 1};

// Appends to a mesh it only refers to, so the mesh must outlive the builder.
class MeshBuilder {
public:
    explicit MeshBuilder(PrimitiveMesh& mesh) : mesh_(mesh) {}

    uint16_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        Vec3 dir = p.Normalized();
        // A point at the origin, such as the middle vertex of the 16-cell plane, has no direction
        // away from the centre; its normal stands in.
        if (dir.SqrLength() < 1e-12f) dir = n;
        mesh_.vertices.push_back({p, n, dir, uv});
        // Indices are 16 bits, so a mesh may hold at most 65536 vertices. The largest here, the
        // full sphere, has 15 rows of 25, which is 375.
        return uint16_t(mesh_.vertices.size() - 1);
    }
    // Adds a triangle facing `outward`, whatever order the corners come in.
    void Triangle(uint16_t a, uint16_t b, uint16_t c, Vec3 outward) {
        Vec3 pa = mesh_.vertices[a].position, pb = mesh_.vertices[b].position, pc = mesh_.vertices[c].position;
        // A negative dot product means the triangle faces inwards, and swapping two corners turns
        // it round. Only the sign counts, so `outward` need not be unit length.
        if (Vec3::Dot(Vec3::Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // The corners must follow the edge of the quad, in either direction, because it is split along
    // the diagonal from a to c.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d, Vec3 outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }

private:
    PrimitiveMesh& mesh_;
};

// A point on a circle around the y axis; i == segments comes back to the start, bar rounding. With
// 24 segments, i = 6 is a quarter turn, on the +z side.
Vec3 Ring(int i, int segments, float radius, float y) {
    float a = 2 * kPi * float(i) / float(segments);
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// Four vertices for each face, 24 in all, so that every face has its own flat normal and a whole
// picture.
PrimitiveMesh MakeBox() {
    PrimitiveMesh m;
    MeshBuilder b(m);
    const std::array<Vec3, 6> normals = {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0},
                                         Vec3{0, -1, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}};
    for (Vec3 n : normals) {
        // Two axes spanning the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        // `u` must not run along the normal, or this product would be zero. For n = (1, 0, 0), u
        // is (0, 1, 0) and v is (0, 0, 1).
        Vec3 v = Vec3::Cross(n, u);
        Vec3 c = n * 0.5f;
        uint16_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 1});
        uint16_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 1});
        uint16_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 0});
        uint16_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 0});
        b.Quad(i0, i1, i2, i3, n);
    }
    return m;
}

// A disc of radius 0.5 at height y facing `n` (up or down).
void AddCap(MeshBuilder& b, int segments, float y, Vec3 n) {
    // The picture lies flat across the disc, seen from above.
    auto flat = [](Vec3 p) { return Vec2{0.5f + p.x, 0.5f - p.z}; };
    uint16_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    std::vector<uint16_t> rim(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        Vec3 p = Ring(i, segments, 0.5f, y);
        rim[size_t(i)] = b.Vertex(p, n, flat(p));
    }
    // The modulo closes the fan: with 24 segments the last triangle joins rim 23 to rim 0. No
    // repeated vertex is needed, as the uv does not jump there.
    for (int i = 0; i < segments; ++i) b.Triangle(centre, rim[size_t(i)], rim[size_t((i + 1) % segments)], n);
}

PrimitiveMesh MakeCylinder(int segments) {
    PrimitiveMesh m;
    MeshBuilder b(m);
    // One column more than there are segments: the last repeats the first position with u = 1.
    // Without it the last quad would squeeze the picture backwards from 23/24 to 0.
    std::vector<uint16_t> bottom(size_t(segments + 1)), top(size_t(segments + 1));
    for (int i = 0; i <= segments; ++i) {
        Vec3 n = Ring(i, segments, 1, 0);
        float u = float(i) / float(segments);
        bottom[size_t(i)] = b.Vertex(Ring(i, segments, 0.5f, -0.5f), n, {u, 1});
        top[size_t(i)] = b.Vertex(Ring(i, segments, 0.5f, 0.5f), n, {u, 0});
    }
    for (int i = 0; i < segments; ++i) {
        // The sum of the directions at both edges points out through the middle of the quad.
        Vec3 out = Ring(i, segments, 1, 0) + Ring(i + 1, segments, 1, 0);
        b.Quad(bottom[size_t(i)], bottom[size_t(i + 1)], top[size_t(i + 1)], top[size_t(i)], out);
    }
    AddCap(b, segments, 0.5f, Vec3::Up());
    AddCap(b, segments, -0.5f, Vec3::Down());
    return m;
}

// The unit sphere, or only its top half (from the equator up) for the ends of capsules.
PrimitiveMesh MakeSphere(int segments, int rings, bool topHalfOnly) {
    PrimitiveMesh m;
    MeshBuilder b(m);
    // Rows of vertices from the bottom pole (or the equator) up.
    const int firstRing = topHalfOnly ? rings / 2 : 0;
    std::vector<std::vector<uint16_t>> rows;
    for (int r = firstRing; r <= rings; ++r) {
        // phi runs from 0 at the bottom pole (y = -0.5) through half pi at the equator (y = 0,
        // radius 0.5) to pi at the top.
        float phi = kPi * float(r) / float(rings);
        float y = -std::cos(phi) * 0.5f, radius = std::sin(phi) * 0.5f;
        std::vector<uint16_t> row;
        for (int i = 0; i <= segments; ++i) {
            Vec3 p = Ring(i, segments, radius, y);
            row.push_back(b.Vertex(p, p.Normalized(), {float(i) / float(segments), 1 - float(r) / float(rings)}));
        }
        rows.push_back(std::move(row));
    }
    for (int r = firstRing; r < rings; ++r)
        for (int i = 0; i < segments; ++i) {
            auto& lo = rows[size_t(r - firstRing)];
            auto& hi = rows[size_t(r - firstRing + 1)];
            float phi = kPi * (float(r) + 0.5f) / float(rings);
            // Taken halfway between the two rows and summed over the two columns, so it points out
            // through the middle of the patch even beside a pole.
            Vec3 out = Ring(i, segments, std::sin(phi), -std::cos(phi)) + Ring(i + 1, segments, std::sin(phi), -std::cos(phi));
            // The pole rows collapse to a point: keep only the triangle with area.
            if (r > 0) b.Triangle(lo[size_t(i)], lo[size_t(i + 1)], hi[size_t(i + 1)], out);
            // A full sphere of 24 segments and 14 rings thus has 2 * 24 * 14 - 2 * 24 = 624
            // triangles.
            if (r < rings - 1) b.Triangle(lo[size_t(i)], hi[size_t(i + 1)], hi[size_t(i)], out);
        }
    return m;
}

// A square of cells x cells quads: the renderer hazes per vertex, so a big ground needs the grid.
PrimitiveMesh MakePlane(int cells) {
    PrimitiveMesh m;
    m.doubleSided = true;
    MeshBuilder b(m);
    Vec3 n = Vec3::Up();
    std::vector<uint16_t> idx;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            idx.push_back(b.Vertex({float(x) / float(cells) - 0.5f, 0, float(z) / float(cells) - 0.5f}, n,
                                   {float(x) / float(cells), 1 - float(z) / float(cells)}));
    // Vertices were added row by row along x: with 16 cells, (1, 2) is entry 2 * 17 + 1 = 35.
    auto at = [&](int x, int z) { return idx[size_t(z * (cells + 1) + x)]; };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) b.Quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1), n);
    return m;
}

PrimitiveMesh MakeCone(int segments) {
    PrimitiveMesh m;
    MeshBuilder b(m);
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    auto sideNormal = [](float angle) { return Vec3{std::cos(angle), 0.5f, std::sin(angle)}.Normalized(); };
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
        float am = (a0 + a1) * 0.5f;
        float u0 = float(i) / float(segments), u1 = float(i + 1) / float(segments);
        uint16_t p0 = b.Vertex(Ring(i, segments, 0.5f, -0.5f), sideNormal(a0), {u0, 1});
        uint16_t p1 = b.Vertex(Ring(i + 1, segments, 0.5f, -0.5f), sideNormal(a1), {u1, 1});
        // Each side triangle has its own tip vertex, since the normal there differs from one
        // triangle to the next; it uses the angle midway between the two base corners.
        uint16_t tip = b.Vertex({0, 0.5f, 0}, sideNormal(am), {(u0 + u1) * 0.5f, 0});
        b.Triangle(p0, p1, tip, sideNormal(am));
    }
    AddCap(b, segments, -0.5f, Vec3::Down());
    return m;
}

// The order must match MeshKind, because Get uses the kind as an index into this array.
std::array<PrimitiveMesh, kMeshKindCount> MakeAll(int detail) {
    const int segments = kSegmentsByDetail[detail], rings = kRingsByDetail[detail];
    return {MakeBox(),   MakeCylinder(segments), MakeSphere(segments, rings, false),
            MakePlane(kPlaneCellsByDetail[detail]), MakeCone(segments),     MakeSphere(segments, rings, true)};
}

}  // namespace

const PrimitiveMesh& PrimitiveMesh::Get(MeshKind kind, int detail) {
    static const std::array<std::array<PrimitiveMesh, kMeshKindCount>, kMeshDetailLevels> meshes = {
        MakeAll(0), MakeAll(1), MakeAll(2)};
    // Out-of-range values are clamped, not refused: MeshKind::Count yields the hemisphere, and a
    // detail of 5 yields the rough mesh.
    int i = std::clamp(int(kind), 0, kMeshKindCount - 1);
    return meshes[size_t(std::clamp(detail, 0, kMeshDetailLevels - 1))][size_t(i)];
}

const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return "box";
        case PrimitiveType::Cylinder: return "cylinder";
        case PrimitiveType::Sphere: return "sphere";
        case PrimitiveType::Capsule: return "capsule";
        case PrimitiveType::Plane: return "plane";
        case PrimitiveType::Cone: return "cone";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new shape has no name here.
    return "?";
}

}  // namespace fw
