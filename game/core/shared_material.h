#pragma once
// A material the game owns and many renderers share: a tint and named texture slots, where a "texture" is a
// colour swatch, because our renderer draws every shape in one colour.
//
// How materials reach the screen: a SharedMaterial is a component on some object of the scene (the scene's
// material objects, or a renderer's own object for a private copy), so references to it read empty once it
// is gone. A MaterialRenderer beside a MeshRenderer points at one and copies its drawn colour, the tint
// times the main texture's swatch, into MeshRenderer::color. Changing a shared material changes every
// renderer that uses it; a renderer that needs to differ asks for its own copy (MaterialRenderer::
// InstanceMaterial).
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace ferrowind {

// A texture as our renderer can show it: a name for the scene data and the colour it paints.
struct TextureSwatch {
    std::string name;
    fw::Color color = fw::Color::White();
};

class SharedMaterial : public fw::Component {
public:
    // The slot the renderer draws.
    static constexpr const char* kMainTexture = "_MainTex";

    std::string materialName;
    fw::Color color = fw::Color::White();  // the tint, multiplied with the main texture

    // Puts a swatch into a named slot, replacing what was there.
    void SetTexture(const std::string& property, const TextureSwatch& texture);
    // The swatch in a slot, or nullptr when the slot was never set.
    const TextureSwatch* GetTexture(const std::string& property) const;
    const TextureSwatch* MainTexture() const { return GetTexture(kMainTexture); }
    // What a renderer using this material draws: the tint times the main texture (white when unset).
    fw::Color DrawnColor() const;
    // Gives `copy` this material's name, tint and textures.
    void CopyTo(SharedMaterial& copy) const;

private:
    std::vector<std::pair<std::string, TextureSwatch>> textures_;
};

}  // namespace ferrowind
