/*
 * Puts one shared material on every renderer under each clothing model and applies it at once; a
 * batsman has six parts dressed, anyone else three.
 */
#include "game/core/change_materials.h"

#include "game/core/material_renderer.h"

namespace ferrowind {

namespace {
void Dress(const fw::Ref<fw::Object>& model, SharedMaterial* material) {
    fw::Object* o = model.Get();
    if (!o || !material) return;
    for (MaterialRenderer* r : o->GetComponentsInChildren<MaterialRenderer>(true)) {
        r->sharedMaterial = material;
        // Setting the field is followed by an explicit apply for each renderer.
        r->ApplyNow();
    }
}
}  // namespace

void ChangeMaterials::ChangeMaterial(SharedMaterial* shirtMat, SharedMaterial* jeanMat, SharedMaterial* halmetMat,
                                     SharedMaterial* gloveMat, SharedMaterial* shoeMat, SharedMaterial* padsMat) {
    Dress(shirtModel, shirtMat);
    Dress(jeansModel, jeanMat);
    Dress(shoesModel, shoeMat);
    // For anyone else the remaining three models keep the materials they had.
    if (!isBatsman) return;
    Dress(halmetModel, halmetMat);
    Dress(glovesModel, gloveMat);
    Dress(padsModel, padsMat);
}

}  // namespace ferrowind
