/*
 * Picks a random picture path from a list, and keeps the garage's own three pictures in one
 * constant list that is built on first use and shared afterwards.
 */
#include "game/jobs/stickers/sticker_sprite_data.h"

#include "platform/core/time.h"

namespace ferrowind {

std::string StickerSpriteData::GetRandomStickerSprite() const {
    if (stickerSpriteList.empty()) return {};
    return stickerSpriteList[size_t(fw::Random::Range(0, int(stickerSpriteList.size())))];
}

const StickerSpriteData& GarageStickers() {
    static const StickerSpriteData data{{
        "pictures/stickers/flame.png",
        "pictures/stickers/star.png",
        "pictures/stickers/racing.png",
    }};
    return data;
}

}  // namespace ferrowind
