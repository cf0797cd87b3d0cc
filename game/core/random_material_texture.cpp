/*
 * Draws a swatch separately for each live renderer when the component starts, so two neighbours
 * can still end up with the same one.
 */
#include "game/core/random_material_texture.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace ferrowind {

void RandomMaterialTexture::ApplyRandomTextures() {
    if (textures.empty()) {
        fw::Log::Warning("No textures assigned!");
        return;
    }
    for (const auto& ref : targetRenderers) {
        MaterialRenderer* renderer = ref.Get();
        if (!renderer) continue;
        const TextureSwatch& chosen = textures[size_t(fw::Random::Range(0, int(textures.size())))];
        // The slot is written on the renderer's own copy; writing it on the shared material would
        // recolour every other user of it.
        renderer->InstanceMaterial()->SetTexture(textureProperty, chosen);
        renderer->ApplyNow();
    }
}

}  // namespace ferrowind
