#pragma once
// The sticker on one customer vehicle: placed at random when the sticker job is set up, and the close-up
// with the hub's tools panel while it is scraped and polished off.
#include <vector>

#include "game/jobs/stickers/sticker_sprite_data.h"
#include "platform/core/component.h"
#include "platform/render/picture_quad.h"

namespace ferrowind {

class CarStickerHandler : public fw::Component {
public:
    StickerSpriteData stickerSpriteData;
    fw::Ref<fw::PictureQuad> stickerSpriteRenderer;
    std::vector<fw::Ref<fw::Object>> stickerPlacementLocations;
    fw::Ref<fw::Object> stickerObject;
    // The close-up (an object with a virtual camera).
    fw::Ref<fw::Object> stickerCameraRig;
    fw::Ref<fw::Object> stickerRemoverPlaceholder, polishPlaceholder;
    bool doneRemoving = false;

    void SetForSticker();
    fw::Object* GetRandomStickerLocation() const;
    bool CanInteract() const { return !doneRemoving; }
    void ChangeToStickerCamera();
    void ChangeToPlayerCamera();
    // The tools panel's two buttons: one tool shown, the other hidden.
    void ShowTool(bool scraper);

protected:
    void Start() override;
};

}  // namespace ferrowind
