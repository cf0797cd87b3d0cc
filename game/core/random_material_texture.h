#pragma once
// Gives each of its renderers a private copy of its material wearing a texture chosen for that renderer
// alone, so neighbouring props (crates, tyres on a rack) do not all look the same.
#include <string>
#include <vector>

#include "game/core/material_renderer.h"
#include "game/core/shared_material.h"
#include "platform/core/component.h"

namespace ferrowind {

class RandomMaterialTexture : public fw::Component {
public:
    std::vector<fw::Ref<MaterialRenderer>> targetRenderers;
    std::vector<TextureSwatch> textures;
    std::string textureProperty = SharedMaterial::kMainTexture;

    void ApplyRandomTextures();

protected:
    void Start() override { ApplyRandomTextures(); }
};

}  // namespace ferrowind
