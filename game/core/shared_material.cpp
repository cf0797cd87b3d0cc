/*
 * Keeps texture slots in a small list searched by name, and works out the drawn colour from the
 * tint and the main slot. SetTexture overwrites a matching entry before it would append, so a name
 * occurs once.
 */
#include "game/core/shared_material.h"

namespace ferrowind {

void SharedMaterial::SetTexture(const std::string& property, const TextureSwatch& texture) {
    for (auto& [name, swatch] : textures_)
        if (name == property) {
            swatch = texture;
            return;
        }
    textures_.emplace_back(property, texture);
}

const TextureSwatch* SharedMaterial::GetTexture(const std::string& property) const {
    // The result points into the list, so it must not be held across a SetTexture that adds a
    // slot, as the list may move.
    for (const auto& [name, swatch] : textures_)
        if (name == property) return &swatch;
    return nullptr;
}

fw::Color SharedMaterial::DrawnColor() const {
    const TextureSwatch* main = MainTexture();
    if (!main) return color;
    const fw::Color& t = main->color;
    // Multiplied channel by channel, alpha included: a red of 0.5 under a swatch red of 0.4 draws
    // 0.2.
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

void SharedMaterial::CopyTo(SharedMaterial& copy) const {
    copy.materialName = materialName;
    copy.color = color;
    copy.textures_ = textures_;
}

}  // namespace ferrowind
