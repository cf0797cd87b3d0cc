#pragma once
// What one frame shows, gathered from the live scene without touching the graphics API: the camera and
// light, the visible shapes grouped by mesh, the see-through ones in drawing order, outlines, shadow
// blobs, particles and the screen-edge arrows. The GL backend draws it; tests and benchmarks read it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/picture.h"
#include "platform/render/primitive_mesh.h"

namespace fw {

class Camera;

// One shape as the GPU receives it: 24 floats, uploaded as they are.
struct MeshInstance {
    Mat4 model;
    Color color;
    Color emissive;  // rgb glow; a = 1 for unlit shapes
};

struct LightState {
    Vec3 toSun{0.35f, 0.80f, -0.48f};  // unit, from the scene towards the sun
    Color sun{1.0f, 0.96f, 0.88f, 1};
    Color sky{0.55f, 0.62f, 0.72f, 1};
    Color ground{0.33f, 0.30f, 0.27f, 1};
    Color fog{0.45f, 0.62f, 0.85f, 1};
    float fogStart = 60, fogEnd = 220;
};

class RenderList {
public:
    // Batches are by mesh and level of detail: slot = mesh + detail * kMeshKindCount.
    static constexpr int kMeshSlots = kMeshKindCount * kMeshDetailLevels;
    static constexpr int Slot(MeshKind mesh, int detail) { return int(mesh) + detail * kMeshKindCount; }
    static constexpr MeshKind SlotMesh(int slot) { return MeshKind(slot % kMeshKindCount); }
    static constexpr int SlotDetail(int slot) { return slot / kMeshKindCount; }
    // Shapes smaller than these on screen (radius, pixels) use the coarse and the rough meshes.
    static constexpr float kCoarseBelowPixels = 90;
    static constexpr float kRoughBelowPixels = 30;
    // Planes wider than this (bounding radius, metres) are drawn as a grid.
    static constexpr float kGridPlaneAbove = 12;

    struct TransparentItem {
        int slot = 0;
        MeshInstance instance;
        float depth = 0;  // distance along the view, for far-to-near order
    };
    struct OutlineItem {
        int slot = 0;
        Mat4 model;
        Color color;
        float width = 0;
    };
    struct Blob {
        Vec3 position;  // on the ground
        float radius = 0;
        float strength = 0;  // 0..1, weaker the higher the caster floats
    };
    struct Billboard {
        Vec3 position;
        float size = 0;
        Color color;
        int style = 0;  // 0 soft puff, 1 ring (bubble), 2 droplet
    };
    // A picture on a square in the world (see PictureQuad), 20 floats then what it shows.
    struct PictureItem {
        Mat4 model;
        Color tint;
        PictureRef picture;
        bool decal = false;
    };
    struct Indicator {
        Vec2 position;  // pixels, origin lower-left
        float angle = 0;
        float size = 0;
        Color color;
        std::string sprite;
    };

    bool hasCamera = false;
    const Camera* camera = nullptr;
    Vec2 viewport{1, 1};
    Mat4 view, projection, viewProjection;
    Vec3 cameraPosition, cameraRight, cameraUp, cameraForward;
    Color clearColor{0.45f, 0.62f, 0.85f, 1};
    LightState light;

    std::array<std::vector<MeshInstance>, kMeshSlots> opaque;  // near to far within each batch
    std::vector<TransparentItem> transparent;  // far to near
    std::vector<OutlineItem> outlines;
    std::vector<Blob> blobs;
    std::vector<Billboard> billboards;  // far to near
    std::vector<PictureItem> pictures;  // decals first, then quads; each kind grouped by picture
    std::vector<Indicator> indicators;

    int shapesVisible = 0;  // renderers that passed the view test
    int shapesCulled = 0;   // renderers outside the view

    // Refills the list from the live scene, seen by the main camera at this viewport size in pixels.
    void Gather(Vec2 viewportSize);
    void Clear();
    size_t OpaqueInstanceCount() const;

private:
    std::array<std::vector<float>, kMeshSlots> opaqueDepth_;
    std::vector<uint32_t> order_;
    std::vector<MeshInstance> sorted_;
};

}  // namespace fw
