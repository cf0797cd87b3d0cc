#pragma once
// Dresses the customers: before the first frame each listed shared material gets a random texture from its
// list. The materials are shared, so every character that uses one changes with it.
#include <vector>

#include "game/core/shared_material.h"
#include "platform/core/component.h"

namespace ferrowind {

// A material and the textures it may wear.
struct RandomTextureData {
    fw::Ref<SharedMaterial> materialToChange;
    std::vector<TextureSwatch> texturesList;
};

class CharacterRandomColor : public fw::Component {
public:
    std::vector<RandomTextureData> materialsToChange;

protected:
    void Start() override;
};

}  // namespace ferrowind
