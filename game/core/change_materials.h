#pragma once
// Dresses a cricket player in a team's kit by putting the kit's materials on the parts of the model.
// A model's "skinned renderer" is every MaterialRenderer on the model's objects (the model and its
// children, shown or hidden).
#include "game/core/shared_material.h"
#include "platform/core/component.h"

namespace ferrowind {

class ChangeMaterials : public fw::Component {
public:
    fw::Ref<fw::Object> shirtModel, jeansModel, halmetModel, glovesModel, shoesModel, padsModel;
    bool isBatsman = false;  // only batsmen wear a helmet, gloves and pads

    // A missing model or material leaves that part as it is.
    void ChangeMaterial(SharedMaterial* shirtMat, SharedMaterial* jeanMat, SharedMaterial* halmetMat,
                        SharedMaterial* gloveMat, SharedMaterial* shoeMat, SharedMaterial* padsMat);
};

}  // namespace ferrowind
