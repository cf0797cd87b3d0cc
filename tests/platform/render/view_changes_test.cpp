// What of a kept 3D view changed between two frames: nothing, the rectangle a moved shape covered before
// and after, or all of it when the change cannot be bounded or covers most of the view.
#include "platform/render/view_changes.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

constexpr Vec2 kSize{800, 450};
constexpr int kBox = 0;

Mat4 ViewOf() {
    return Mat4::Perspective(60, kSize.x / kSize.y, 0.1f, 100) * Mat4::View({0, 0, -10}, Quat::Identity());
}

MeshInstance At(Vec3 p, float size = 1) {
    MeshInstance m;
    m.model = Mat4::TRS(p, Quat::Identity(), {size, size, size});
    m.color = Color::White();
    return m;
}

ViewFrame Frame(std::vector<Vec3> places, uint64_t rest = 7) {
    ViewFrame f;
    f.size = kSize;
    f.viewProjection = ViewOf();
    for (Vec3 p : places) {
        f.opaque.push_back(At(p));
        f.opaqueSlot.push_back(kBox);
    }
    f.rest = rest;
    return f;
}

ViewChanges Kept(ViewFrame f) {
    ViewChanges c;
    c.SetSlotBounds(kBox, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(c.Compare(std::move(f)).kind, ViewChange::Kind::All);  // nothing kept yet
    return c;
}

}  // namespace

TEST(ViewChanges, AMovedShapeRedrawsWhereItWasAndWhereItIs) {
    ViewChanges c = Kept(Frame({{0, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(c.Compare(Frame({{0, 0, 0}, {3, 0, 0}})).kind, ViewChange::Kind::None);
    const ViewChange moved = c.Compare(Frame({{0, 0, 0}, {3.5f, 0, 0}}));
    ASSERT_EQ(moved.kind, ViewChange::Kind::Area);
    // Right of the middle (the first box did not move), covering both places of the second.
    EXPECT_GT(moved.x, int(kSize.x / 2));
    EXPECT_LT(moved.x + moved.width, int(kSize.x));
    const Mat4 vp = ViewOf();
    for (float x : {2.5f, 4.0f}) {
        const Vec3 ndc = vp.MultiplyPoint({x, 0, 0});
        const float px = (ndc.x * 0.5f + 0.5f) * kSize.x;
        EXPECT_GE(px, float(moved.x)) << x;
        EXPECT_LE(px, float(moved.x + moved.width)) << x;
    }
    EXPECT_LT(moved.y, int(kSize.y / 2));
    EXPECT_GT(moved.y + moved.height, int(kSize.y / 2));
    // A change of colour alone redraws the same place.
    ViewFrame recoloured = Frame({{0, 0, 0}, {3.5f, 0, 0}});
    recoloured.opaque[1].color = Color::Rgb(200, 0, 0);
    EXPECT_EQ(c.Compare(std::move(recoloured)).kind, ViewChange::Kind::Area);
    // Off the view before and after: nothing to draw.
    c.Compare(Frame({{0, 0, 0}, {40, 0, 0}}));
    EXPECT_EQ(c.Compare(Frame({{0, 0, 0}, {41, 0, 0}})).kind, ViewChange::Kind::None);
}

TEST(ViewChanges, WhatCannotBeBoundedRedrawsEverything) {
    struct Case {
        const char* what;
        ViewFrame next;
    };
    ViewFrame camera = Frame({{0, 0, 0}, {3, 0, 0}});
    camera.viewProjection = camera.viewProjection * Mat4::TRS({0.1f, 0, 0}, Quat::Identity(), {1, 1, 1});
    ViewFrame resized = Frame({{0, 0, 0}, {3, 0, 0}});
    resized.size = {1280, 720};
    ViewFrame slot = Frame({{0, 0, 0}, {3, 0, 0}});
    slot.opaqueSlot[1] = 1;
    ViewFrame blob = Frame({{0, 0, 0}, {3, 0, 0}});
    blob.blobs.push_back({{0, -1, 0}, 1, 0.5f});
    Case cases[] = {
        {"the camera moved", std::move(camera)},
        {"the view was resized", std::move(resized)},
        {"something else drawn changed", Frame({{0, 0, 0}, {3, 0, 0}}, 8)},
        {"a shape appeared", Frame({{0, 0, 0}, {3, 0, 0}, {-3, 0, 0}})},
        {"a shape changed its mesh", std::move(slot)},
        {"a blob appeared", std::move(blob)},
        {"a shape reached behind the camera", Frame({{0, 0, 0}, {3, 0, -10}})},
        {"a shape came so near it fills the view", Frame({{0, 0, 0}, {0, 0, -9}})},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.what);
        ViewChanges c = Kept(Frame({{0, 0, 0}, {3, 0, 0}}));
        EXPECT_EQ(c.Compare(std::move(k.next)).kind, ViewChange::Kind::All);
    }
    ViewChanges c = Kept(Frame({{0, 0, 0}, {3, 0, 0}}));
    c.Reset();
    EXPECT_EQ(c.Compare(Frame({{0, 0, 0}, {3, 0, 0}})).kind, ViewChange::Kind::All);
}
