#pragma once
// Paints the MeshRenderer on its object in the colour of a shared material, so that everything using one
// material changes together (see shared_material.h for how materials stand in for real ones).
#include "game/core/shared_material.h"
#include "platform/core/component.h"
#include "platform/render/mesh_renderer.h"

namespace ferrowind {

class MaterialRenderer : public fw::Component {
public:
    // The material in this renderer's one slot; the scene sets it, or ChangeMaterials puts a kit in it.
    fw::Ref<SharedMaterial> sharedMaterial;

    // This renderer's own copy of its material, made from the one in the slot on the first call and put
    // into the slot; later calls return the same copy. Changing it changes this renderer only.
    SharedMaterial* InstanceMaterial();
    // Copies the material's colour to the mesh now rather than at the end of the frame.
    void ApplyNow();

protected:
    void OnEnable() override { ApplyNow(); }
    // Every frame, before drawing: a material may have changed since (the copy is a few floats).
    void LateUpdate() override { ApplyNow(); }

private:
    fw::Ref<fw::MeshRenderer> mesh_;
    fw::Ref<SharedMaterial> ownCopy_;
};

}  // namespace ferrowind
