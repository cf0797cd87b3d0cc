// Gathering a frame: the main camera's view decides what is drawn and how finely, see-through shapes are
// ordered far to near, outlines cover a whole object, and blobs, particles and arrows are collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/offscreen_indicator.h"
#include "platform/render/outline.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_list.h"
#include "platform/render/render_math.h"
#include "platform/render/sun_light.h"
#include "platform/testing/test_world.h"

using namespace fw;

namespace {

// Small scenes are built from the helpers below, stepped, and gathered into a RenderList whose
// contents are then checked without drawing. Opaque shapes land in slots chosen by mesh kind and
// detail, see-through ones in one sorted list, and outlines, blobs, billboards and indicators in
// lists of their own. New objects get a world step before the gather, while changes to existing
// components are gathered straight away. Several tests gather twice into the same list, so each
// Gather has to replace what the last one left.
MeshRenderer* AddShape(const std::string& name, PrimitiveType type, Vec3 pos, Vec3 scale = {1, 1, 1},
                       Object* parent = nullptr) {
    Object* o = CreateObject(name, parent);
    o->transform.localPosition = pos;
    o->transform.localScale = scale;
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = type;
    return r;
}

Camera* AddCamera(Vec3 pos, float depth = 0) {
    Object* o = CreateObject("Camera");
    o->transform.localPosition = pos;
    auto* c = o->AddComponent<Camera>();
    c->depth = depth;
    return c;
}

// Counts solid and see-through shapes together; outlines, blobs, billboards and indicators are not
// part of it.
size_t Total(const RenderList& list) { return list.OpaqueInstanceCount() + list.transparent.size(); }

}  // namespace

TEST(RenderList, DrawsWhatTheHighestCameraSees) {
    TestWorld world;
    AddShape("Ahead", PrimitiveType::Box, {0, 0, 10});
    AddShape("Behind", PrimitiveType::Box, {0, 0, -10});
    AddShape("Far off to the side", PrimitiveType::Box, {60, 0, 10});
    Camera* low = AddCamera({0, 0, 0}, 0);
    Camera* high = AddCamera({0, 0, 0}, 1);
    // The two cameras share a place but look opposite ways, so what is drawn tells which one was
    // used: this one sees the box at z -10, the other would see the one at z 10.
    high->transform().SetEulerAngles({0, 180, 0});  // looks back along -z
    high->fieldOfView = 40;
    high->farClipPlane = 50;
    world.Step();

    RenderList list;
    list.Gather({1280, 720});
    ASSERT_TRUE(list.hasCamera);
    EXPECT_EQ(list.camera, high);
    EXPECT_EQ(list.shapesVisible, 1);
    // The boxes at z 10 are both behind the chosen camera, which leaves one of the three visible.
    EXPECT_EQ(list.shapesCulled, 2);
    // The projection is the camera's own.
    Mat4 expected = Mat4::Perspective(40, 1280.0f / 720.0f, high->nearClipPlane, 50);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(list.projection.m[i], expected.m[i]);
    EXPECT_NEAR(MatrixTranslation(list.opaque[size_t(RenderList::Slot(MeshKind::Box, 0))].at(0).model).z, -10, 1e-5f);

    // Beyond the far plane is not drawn either.
    high->farClipPlane = 5;
    // The box's nearest face is 9.5 from the camera, well past a far plane at 5.
    list.Gather({1280, 720});
    EXPECT_EQ(Total(list), 0u);

    // Without a camera there is nothing to draw.
    high->SetEnabled(false);
    // Both cameras have to go, since the lower one could otherwise still provide a view.
    low->SetEnabled(false);
    list.Gather({1280, 720});
    EXPECT_FALSE(list.hasCamera);
    EXPECT_EQ(Total(list), 0u);
}

TEST(RenderList, FarRoundShapesUseCoarserMeshes) {
    TestWorld world;
    AddCamera({0, 1, 0});
    AddShape("Near", PrimitiveType::Sphere, {0, 1, 3});
    AddShape("Middle", PrimitiveType::Sphere, {0, 1, 20});
    AddShape("Far", PrimitiveType::Sphere, {0, 1, 90});
    // As far away as the last sphere, so the mesh kind is the one difference between them.
    AddShape("Far box", PrimitiveType::Box, {0, 1, 90});
    world.Step();
    RenderList list;
    list.Gather({1280, 720});
    // There is one sphere for each detail level, and every slot must hold exactly one. A level
    // added to kMeshDetailLevels needs its own sphere here, or its slot stays empty and this
    // fails.
    for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
        SCOPED_TRACE(detail);
        EXPECT_EQ(list.opaque[size_t(RenderList::Slot(MeshKind::Sphere, detail))].size(), 1u);
    }
    // Boxes have no finer mesh to spare.
    EXPECT_EQ(list.opaque[size_t(RenderList::Slot(MeshKind::Box, 0))].size(), 1u);
}

TEST(RenderList, OpaqueNearFirstSeeThroughFarFirst) {
    TestWorld world;
    AddCamera({0, 0, 0});
    // The distances are neither rising nor falling, so creation order satisfies neither of the two
    // sort orders checked below.
    for (float z : {12.0f, 4.0f, 8.0f}) {
        AddShape("Solid", PrimitiveType::Box, {0, 0, z});
        // The alpha of 0.5 is what sends these boxes to the transparent list. They stand 2 to the
        // side of the solid ones.
        AddShape("Glass", PrimitiveType::Box, {2, 0, z})->color = Color{0.5f, 0.7f, 1, 0.5f};
    }
    world.Step();
    RenderList list;
    list.Gather({1280, 720});
    const auto& solid = list.opaque[size_t(RenderList::Slot(MeshKind::Box, 0))];
    ASSERT_EQ(solid.size(), 3u);
    EXPECT_FLOAT_EQ(MatrixTranslation(solid[0].model).z, 4);
    EXPECT_FLOAT_EQ(MatrixTranslation(solid[2].model).z, 12);
    ASSERT_EQ(list.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(MatrixTranslation(list.transparent[0].instance.model).z, 12);
    EXPECT_FLOAT_EQ(MatrixTranslation(list.transparent[2].instance.model).z, 4);
}

TEST(RenderList, OutlineCoversEveryEnabledShapeUnderItsObject) {
    TestWorld world;
    AddCamera({0, 1, -8});
    Object* car = CreateObject("Car");
    AddShape("Body", PrimitiveType::Box, {0, 0.6f, 0}, {1.8f, 0.6f, 4}, car);
    AddShape("Wheel", PrimitiveType::Cylinder, {0.9f, 0.3f, 1.3f}, {0.6f, 0.2f, 0.6f}, car);
    AddShape("Hidden", PrimitiveType::Box, {0, 2, 0}, {1, 1, 1}, car)->SetEnabled(false);
    AddShape("Driver", PrimitiveType::Capsule, {0, 1, 0}, {0.4f, 1.2f, 0.4f}, car);
    AddShape("Bystander", PrimitiveType::Box, {3, 0, 0});
    // The outline sits on the parent, which has no renderer itself, so its shapes must be found
    // among the children. The bystander has no parent and must stay out.
    auto* outline = car->AddComponent<Outline>();
    outline->width = 5;
    world.Step();
    RenderList list;
    list.Gather({1280, 720});
    // Body, wheel, and the capsule's cylinder and two ends.
    ASSERT_EQ(list.outlines.size(), 5u);
    for (const auto& o : list.outlines) {
        EXPECT_EQ(o.width, 5);
        EXPECT_EQ(o.color, outline->color);
    }
    outline->SetEnabled(false);
    list.Gather({1280, 720});
    EXPECT_TRUE(list.outlines.empty());
}

TEST(RenderList, BlobsFadeAsTheirShapeRises) {
    TestWorld world;
    AddCamera({0, 6, -10})->transform().LookAt({0, 0, 0});
    // A unit box centred at 0.5 has its underside at 0; the next one, centred at 1.5, floats 1
    // above the ground and gets a weaker blob. The one at 30 gets none.
    AddShape("On the ground", PrimitiveType::Box, {-2, 0.5f, 0})->castShadow = true;
    AddShape("Floating", PrimitiveType::Box, {2, 1.5f, 0})->castShadow = true;
    AddShape("Flying", PrimitiveType::Box, {0, 30, 0})->castShadow = true;
    AddShape("No blob", PrimitiveType::Box, {0, 0.5f, 3});
    world.Step();
    RenderList list;
    list.Gather({1280, 720});
    ASSERT_EQ(list.blobs.size(), 2u);
    // The order of the blobs is not promised, so the two are told apart by the side they are on: x
    // -2 is the resting box, x 2 the floating one.
    const auto& ground = list.blobs[0].position.x < 0 ? list.blobs[0] : list.blobs[1];
    const auto& floating = list.blobs[0].position.x < 0 ? list.blobs[1] : list.blobs[0];
    EXPECT_FLOAT_EQ(ground.strength, 1);
    EXPECT_GT(floating.strength, 0);
    EXPECT_LT(floating.strength, ground.strength);
    EXPECT_FLOAT_EQ(ground.position.y, 0);
}

TEST(RenderList, ABlobLiesOnTheSurfaceItsShapeRestsOn) {
    TestWorld world;
    AddCamera({0, 6, -10})->transform().LookAt({0, 0, 0});
    auto box = [](const std::string& name, Vec3 at, Vec3 size, Object* parent = nullptr) {
        Object* o = CreateObject(name, parent);
        o->transform.localPosition = at;
        o->transform.localScale = size;
        auto* r = o->AddComponent<MeshRenderer>();
        r->primitive = PrimitiveType::Box;
        return r;
    };
    // A shelf board 1 m up with a box on it, a second box on the first (its solid on its parent, as a
    // carried thing's is), and a box that hangs over nothing.
    box("Shelf", {-2, 0.95f, 0}, {1.5f, 0.1f, 1})->object().AddComponent<BoxCollider>();
    // The shelf's top is 0.95 + 0.05 = 1.0 and this box's underside 1.25 - 0.25 = 1.0, so it rests
    // exactly on it. Its own top at 1.5 then carries the stacked box, whose underside is 1.75 -
    // 0.25.
    MeshRenderer* onShelf = box("On the shelf", {-2, 1.25f, 0}, {0.5f, 0.5f, 0.5f});
    onShelf->castShadow = true;
    onShelf->object().AddComponent<BoxCollider>();
    Object* stacked = CreateObject("Stacked");
    stacked->transform.localPosition = {-2, 1.75f, 0};
    // The parent is not scaled, so the collider needs its size spelled out to match the child's
    // drawn box. The blob must land on the box below and not on this collider, which belongs to
    // the same thing.
    stacked->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    box("Stacked Box", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, stacked)->castShadow = true;
    // Its underside is at 0.6 - 0.25 = 0.35 with no collider below, so its blob drops to the
    // ground at 0.
    box("Hanging", {3, 0.6f, 0}, {0.5f, 0.5f, 0.5f})->castShadow = true;
    world.Step();
    RenderList list;
    list.Gather({1280, 720});
    // The shelf does not cast, which leaves three blobs.
    ASSERT_EQ(list.blobs.size(), 3u);
    std::vector<float> heights;
    for (const auto& b : list.blobs) heights.push_back(b.position.y);
    std::sort(heights.begin(), heights.end());
    EXPECT_NEAR(heights[0], 0.0f, 1e-3f);   // nothing under it: the ground
    EXPECT_NEAR(heights[1], 1.0f, 1e-3f);   // the shelf's top
    EXPECT_NEAR(heights[2], 1.5f, 1e-3f);   // the top of the box below
    for (const auto& b : list.blobs) {
        // The hanging box's blob at height 0 is passed over, because that box really is above its
        // surface and full strength is not expected of it.
        if (b.position.y > 0.5f) {
            EXPECT_FLOAT_EQ(b.strength, 1) << "a box resting on a surface is not floating";
        }
    }
}

TEST(RenderList, ReadsTheSunAndFallsBackWithoutOne) {
    TestWorld world;
    Camera* cam = AddCamera({0, 0, 0});
    cam->backgroundColor = Color{0.2f, 0.3f, 0.4f, 1};
    world.Step();
    RenderList list;
    list.Gather({640, 480});
    // No SunLight exists yet, so this is the fallback direction; it must still be a unit vector.
    EXPECT_NEAR(list.light.toSun.Length(), 1, 1e-5f);
    EXPECT_GT(list.light.toSun.y, 0);  // the afternoon sun is up
    EXPECT_EQ(list.light.fog, cam->backgroundColor);

    Object* sunObj = CreateObject("Sun");
    // The tiny z keeps the direction from being exactly parallel to the y axis, where a facing has
    // no definite roll.
    sunObj->transform.SetForward({0, -1, 0.0001f});  // straight down
    auto* sun = sunObj->AddComponent<SunLight>();
    sun->intensity = 0.5f;
    world.Step();
    list.Gather({640, 480});
    // toSun points against the light's forward, so light shining down gives a y near 1.
    EXPECT_NEAR(list.light.toSun.y, 1, 1e-3f);
    EXPECT_FLOAT_EQ(list.light.sun.r, sun->color.r * 0.5f);
}

TEST(RenderList, ParticlesAndArrowsAreCollected) {
    TestWorld world;
    AddCamera({0, 0, -5});
    Object* fx = CreateObject("Smoke");
    auto* smoke = fx->AddComponent<ParticleEffect>();
    smoke->rate = 30;
    Object* behind = CreateObject("Behind");
    behind->transform.localPosition = {0, 0, -20};
    auto* arrow = CreateObject("HUD")->AddComponent<OffscreenIndicator>();
    arrow->target = behind;
    // Half a second at 30 a second gives about 15 births, comfortably more than the 5 demanded
    // below.
    world.StepSeconds(0.5f);
    RenderList list;
    list.Gather({1280, 720});
    // Every particle that can be seen (one just born is still fully faded in).
    size_t visible = 0;
    // Fully faded particles are left out of the billboards, so the expected count applies a
    // cut-off too, a little under one step of 8-bit alpha (1/255 is about 0.0039).
    for (const auto& p : smoke->Particles()) visible += smoke->ParticleColor(p).a > 0.003f ? 1 : 0;
    EXPECT_EQ(list.billboards.size(), visible);
    EXPECT_GT(list.billboards.size(), 5u);
    for (size_t i = 1; i < list.billboards.size(); ++i) {
        // Far to near along the view.
        EXPECT_GE(list.billboards[i - 1].position.z + 1e-4f, list.billboards[i].position.z);
    }
    ASSERT_EQ(list.indicators.size(), 1u);
    EXPECT_EQ(list.indicators[0].sprite, "arrow");
}
