/*
 * Picks one texture for each usable entry at start.
 */
#include "game/core/character_random_color.h"

#include "platform/core/time.h"

namespace ferrowind {

void CharacterRandomColor::Start() {
    for (const RandomTextureData& entry : materialsToChange) {
        SharedMaterial* material = entry.materialToChange.Get();
        if (!material || entry.texturesList.empty()) continue;
        // Relies on Range leaving out its upper bound: 3 textures give index 0, 1 or 2.
        const auto& chosen = entry.texturesList[size_t(fw::Random::Range(0, int(entry.texturesList.size())))];
        material->SetTexture(SharedMaterial::kMainTexture, chosen);
    }
}

}  // namespace ferrowind
