#pragma once
// A solid box agents walk around: the navigation mesh leaves it and the agent radius around it out. A
// carving obstacle also rebuilds the mesh by itself when it is enabled, disabled, moved or turned: the whole
// mesh, in the frame it settles (about 10 ms for the workshop's site), so keep carving for rare changes. The
// game's own obstacles are its walls and fixtures, which never move and are built into the mesh at load.
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_builder.h"

namespace fw {

class NavMeshObstacle final : public Component {
public:
    Vec3 center{};       // in the object's local space
    Vec3 size{1, 1, 1};  // in the object's local space, scaled by it
    bool carve = false;
    // A carving obstacle rebuilds the mesh once it has moved this far (metres) or turned 5 degrees.
    float carveMoveThreshold = 0.1f;
    // A moving carving obstacle waits until it has stood still this long (seconds), so a car driving through
    // does not rebuild the mesh every frame.
    float carveStationaryTime = 0.5f;

    // The box in world space.
    NavBox WorldBox() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    NavBox bakedBox_{};     // where the last build saw it
    NavBox lastSeenBox_{};  // where it was last frame
    float stillTime_ = 0;   // seconds it has not moved
    bool baked_ = false;
};

}  // namespace fw
