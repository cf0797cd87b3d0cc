// Picking shapes with rays: each primitive is hit where its surface really is, whatever its position,
// rotation and scale; the nearest live shape wins; capsules keep round ends.
#include <gtest/gtest.h>

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_math.h"
#include "platform/testing/test_world.h"

using namespace fw;

namespace {

// Builds primitive shapes at known poses and compares ray hits and part matrices with distances
// worked out by hand. AddShape sets the pose and the primitive on a new object, and the returned
// renderer is then queried directly with Raycast, among all live shapes with Pick, or for its
// drawing parts with Parts. A TestWorld has to exist before a shape is added. Shapes stay in that
// world until destroyed, so tests that share one world between checks remove or disable what must
// no longer be hit.
MeshRenderer* AddShape(const std::string& name, PrimitiveType type, Vec3 pos, Vec3 scale, Vec3 euler = {}) {
    Object* o = CreateObject(name);
    o->transform.localPosition = pos;
    o->transform.localScale = scale;
    o->transform.localRotation = Quat::Euler(euler);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = type;
    return r;
}

}  // namespace

TEST(MeshRenderer, RaysMeetEachShapeAtItsSurface) {
    struct Case {
        const char* name;
        PrimitiveType type;
        // Scale is the full size along the shape's own axes: a box of depth 4 centred at z = 5 has
        // its near face at 3, and a cylinder of height 2 centred at y = 1 has its cap at y = 2.
        Vec3 scale;
        // Angles are in degrees. Turning the box by 90 about y brings its width of 2 along the
        // ray, so the hit moves from 3 to 4.
        Vec3 euler;
        Ray ray;
        // Some misses pass through the shape's bounding box: the sphere ray is 0.75 off on two
        // axes, 1.06 from the centre against a radius of 1.
        bool hits;
        // Measured from the ray's origin and ignored when no hit is expected.
        float distance;
    };
    const Vec3 at{0, 1, 5};
    // The cone narrows from radius 0.5 at y = 0.5 to nothing at y = 1.5: at y = 0.55 the radius is
    // 0.475, giving 5 - 0.475 = 4.525. The capsule's upper round end is centred at y = 1.7 with
    // radius 0.3, so the corner ray, 0.28 off both ways, passes at 0.396 and misses.
    const Case cases[] = {
        // Straight on along +z from z = 0: the near surface is at 5 - depth / 2.
        {"box", PrimitiveType::Box, {2, 1, 4}, {}, {{0, 1, 0}, {0, 0, 1}}, true, 3.0f},
        {"box edge missed", PrimitiveType::Box, {2, 1, 4}, {}, {{1.1f, 1, 0}, {0, 0, 1}}, false, 0},
        {"box turned 90", PrimitiveType::Box, {2, 1, 4}, {0, 90, 0}, {{0, 1, 0}, {0, 0, 1}}, true, 4.0f},
        {"sphere", PrimitiveType::Sphere, {2, 2, 2}, {}, {{0, 1, 0}, {0, 0, 1}}, true, 4.0f},
        {"sphere grazed outside", PrimitiveType::Sphere, {2, 2, 2}, {}, {{0.75f, 1.75f, 0}, {0, 0, 1}}, false, 0},
        {"flattened sphere from above", PrimitiveType::Sphere, {2, 0.5f, 2}, {}, {{0, 3, 5}, {0, -1, 0}}, true, 1.75f},
        {"cylinder side", PrimitiveType::Cylinder, {1, 2, 1}, {}, {{0, 1, 0}, {0, 0, 1}}, true, 4.5f},
        {"cylinder cap from above", PrimitiveType::Cylinder, {1, 2, 1}, {}, {{0, 4, 5}, {0, -1, 0}}, true, 2.0f},
        {"cylinder lying as a wheel", PrimitiveType::Cylinder, {0.8f, 0.3f, 0.8f}, {0, 0, 90}, {{-3, 1, 5}, {1, 0, 0}},
         true, 2.85f},
        {"cone base", PrimitiveType::Cone, {1, 1, 1}, {}, {{0, 0.55f, 0}, {0, 0, 1}}, true, 4.525f},
        {"cone beside its tip", PrimitiveType::Cone, {1, 1, 1}, {}, {{0, 1.45f, 0}, {0, 0, 1}}, true, 4.975f},
        {"cone past its slope", PrimitiveType::Cone, {1, 1, 1}, {}, {{0.3f, 1.4f, 0}, {0, 0, 1}}, false, 0},
        {"plane from above", PrimitiveType::Plane, {4, 1, 4}, {}, {{1, 3, 5}, {0, -1, 0}}, true, 2.0f},
        {"plane from below", PrimitiveType::Plane, {4, 1, 4}, {}, {{1, -2, 5}, {0, 1, 0}}, true, 3.0f},
        {"plane edge on", PrimitiveType::Plane, {4, 1, 4}, {}, {{0, 1, 0}, {0, 0, 1}}, false, 0},
        // A tall capsule: round ends as wide as it is, straight between.
        {"capsule middle", PrimitiveType::Capsule, {0.6f, 2, 0.6f}, {}, {{0, 1, 0}, {0, 0, 1}}, true, 4.7f},
        {"capsule top", PrimitiveType::Capsule, {0.6f, 2, 0.6f}, {}, {{0, 4, 5}, {0, -1, 0}}, true, 2.0f},
        {"capsule corner of its box", PrimitiveType::Capsule, {0.6f, 2, 0.6f}, {}, {{0.28f, 1.98f, 0}, {0, 0, 1}},
         false, 0},
        {"behind the ray", PrimitiveType::Box, {1, 1, 1}, {}, {{0, 1, 8}, {0, 0, 1}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        MeshRenderer* r = AddShape("Shape", c.type, at, c.scale, c.euler);
        world.Step();
        // Starts at a value no case expects, so a hit that left the distance unset would fail.
        float d = -1;
        Ray ray{c.ray.origin, c.ray.direction.Normalized()};
        EXPECT_EQ(r->Raycast(ray, 100, d), c.hits);
        if (c.hits) {
            EXPECT_NEAR(d, c.distance, 0.03f);
        }
    }
}

TEST(MeshRenderer, PickFindsTheNearestLiveShapeWithinReach) {
    TestWorld world;
    MeshRenderer* near = AddShape("Near", PrimitiveType::Box, {0, 0, 5}, {1, 1, 1});
    MeshRenderer* far = AddShape("Far", PrimitiveType::Box, {0, 0, 9}, {1, 1, 1});
    // Lies closer in z than the others but 3 to the side, off both rays used here, so it is never
    // picked and is the one left at the end.
    AddShape("Aside", PrimitiveType::Box, {3, 0, 2}, {1, 1, 1});
    // A long shape whose middle is further away than a small one's, but whose surface is nearer.
    MeshRenderer* longOne = AddShape("Long", PrimitiveType::Box, {10, 0, 20}, {1, 1, 30});
    AddShape("Small", PrimitiveType::Box, {10, 0, 7}, {1, 1, 1});
    world.Step();
    EXPECT_EQ(MeshRenderer::Pick(Ray{{10, 0, 0}, {0, 0, 1}}).renderer, longOne);
    Destroy(&longOne->object());
    Destroy(Engine::Current().FindObject("Small"));
    world.Step();
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    MeshHit hit = MeshRenderer::Pick(ray);
    EXPECT_EQ(hit.renderer, near);
    // The box is centred at 5 and 1 deep, so its face is at 4.5, just beyond the reach of 4 tried
    // next.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    // Out of reach.
    EXPECT_EQ(MeshRenderer::Pick(ray, 4).renderer, nullptr);
    // Disabled and hidden shapes are not there to hit.
    near->SetEnabled(false);
    // No step runs between the change and the pick, so disabling has to take effect at once.
    EXPECT_EQ(MeshRenderer::Pick(ray).renderer, far);
    far->object().SetActive(false);
    EXPECT_EQ(MeshRenderer::Pick(ray).renderer, nullptr);
    // Enabled again first, so that the miss below comes from destroying the shape and not from its
    // being disabled.
    near->SetEnabled(true);
    Destroy(&near->object());
    world.Step();
    EXPECT_EQ(MeshRenderer::Pick(ray).renderer, nullptr);
    // The far box was deactivated but not destroyed, so a count of one also shows that inactive
    // objects are left out of the list.
    ASSERT_EQ(MeshRenderer::AllLive().size(), 1u);
    EXPECT_EQ(MeshRenderer::AllLive()[0]->name(), "Aside");
}

TEST(MeshRenderer, CapsuleEndsStayRoundWhateverItsHeight) {
    TestWorld world;
    // With a width of 0.5, the shortest height leaves just 0.1 of straight side between the round
    // ends.
    for (float height : {0.6f, 1.8f, 4.0f}) {
        SCOPED_TRACE(height);
        MeshRenderer* r = AddShape("Capsule", PrimitiveType::Capsule, {1, 2, 3}, {0.5f, height, 0.5f}, {0, 30, 0});
        // Parts fills this array and returns how many entries it used; those past n must not be
        // read.
        MeshPart parts[3];
        int n = r->Parts(parts);
        ASSERT_GE(n, 2);
        float top = -1e9f, bottom = 1e9f;
        for (int i = 0; i < n; ++i) {
            const Mat4& m = parts[i].model;
            if (parts[i].mesh == MeshKind::Hemisphere) {
                // As tall as wide: a round end.
                EXPECT_NEAR(MatrixColumn(m, 1).Length(), MatrixColumn(m, 0).Length(), 1e-4f);
                EXPECT_NEAR(MatrixColumn(m, 0).Length(), 0.5f, 1e-4f);
                // Half the matrix's y column is the radius of the round end, measured from its
                // centre. For height 1.8 the upper centre is at 2.65 and the reach 0.25, giving a
                // top of 2.9. Using the column's length as a height works because the capsule is
                // turned about y alone and stays upright.
                float y = MatrixTranslation(m).y, reach = MatrixColumn(m, 1).Length() * 0.5f;
                top = std::max(top, y + reach);
                bottom = std::min(bottom, y - reach);
            }
        }
        // The ends reach exactly the capsule's height.
        EXPECT_NEAR(top, 2 + height / 2, 1e-4f);
        EXPECT_NEAR(bottom, 2 - height / 2, 1e-4f);
        Destroy(&r->object());
        world.Step();
    }
}
