#pragma once
// Draws its object as a primitive shape in one colour, lit by the sun and the sky. The shape fills the unit
// cube around the object's origin, so the transform's scale is its size: a box of 1x1x1, a sphere of
// diameter 1, a cylinder, cone or capsule of diameter 1 and height 1 standing along y, a 1x1 plane facing up.
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/render/primitive_mesh.h"

namespace fw {

// One mesh the renderer draws for a shape, with its place in the world.
struct MeshPart {
    MeshKind mesh = MeshKind::Box;
    Mat4 model;
};

struct MeshHit {
    class MeshRenderer* renderer = nullptr;
    float distance = 0;
    Vec3 point;
};

class MeshRenderer final : public Component {
public:
    PrimitiveType primitive = PrimitiveType::Box;
    Color color = Color::White();  // alpha below 1 draws it see-through
    // Added after the lighting: lamps, screens and signs that glow.
    Color emissive = Color::Clear();
    // Drawn at its colour alone, with no shading (markers, sky props).
    bool unlit = false;
    // A soft dark blob on the ground beneath it, in place of a real shadow.
    bool castShadow = false;

    // Every renderer that is enabled on an active object.
    static const std::vector<MeshRenderer*>& AllLive();

    // The meshes that draw it (one, or three for a capsule); returns how many were written.
    int Parts(MeshPart out[3]) const;
    int Parts(const Mat4& localToWorld, MeshPart out[3]) const;
    // The distance along the ray at which it first meets the shape, if that is within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, float& distance) const;
    // The nearest live renderer the ray meets within maxDistance.
    static MeshHit Pick(const Ray& ray, float maxDistance = 1000);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int liveIndex_ = -1;
};

}  // namespace fw
