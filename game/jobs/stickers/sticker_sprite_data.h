#pragma once
// The sticker pictures a customer's vehicle may come in with: PNG paths under assets/.
#include <string>
#include <vector>

namespace ferrowind {

struct StickerSpriteData {
    std::vector<std::string> stickerSpriteList;

    // A uniformly random picture of the list; empty when the list is.
    std::string GetRandomStickerSprite() const;
};

// The pictures this garage's customers bring.
const StickerSpriteData& GarageStickers();

}  // namespace ferrowind
