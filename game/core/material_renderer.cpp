#include "game/core/material_renderer.h"

namespace ferrowind {

SharedMaterial* MaterialRenderer::InstanceMaterial() {
    if (SharedMaterial* own = ownCopy_.Get(); own && sharedMaterial == own) return own;
    // The copy lives on this renderer's own object, so it goes when the renderer's object does.
    auto* copy = object().AddComponent<SharedMaterial>();
    if (SharedMaterial* from = sharedMaterial.Get()) from->CopyTo(*copy);
    ownCopy_ = copy;
    sharedMaterial = copy;
    ApplyNow();
    return copy;
}

void MaterialRenderer::ApplyNow() {
    if (!mesh_) mesh_ = GetComponent<fw::MeshRenderer>();
    fw::MeshRenderer* mesh = mesh_.Get();
    const SharedMaterial* material = sharedMaterial.Get();
    if (mesh && material) mesh->color = material->DrawnColor();
}

}  // namespace ferrowind
