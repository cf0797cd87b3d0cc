/*
 * Gives the vehicle a random sticker at a random place, and switches the view and the hub's panels
 * between the player's camera and the close-up. SetForSticker comes first and clears doneRemoving.
 * ChangeToStickerCamera then opens the close-up, and ChangeToPlayerCamera closes it and sets
 * doneRemoving, so CanInteract refuses until the next SetForSticker. A missing hub or object is
 * skipped and the remaining steps still run.
 */
#include "game/jobs/stickers/car_sticker_handler.h"

#include "game/core/game_manager.h"
#include "game/jobs/stickers/sticker_disappear_handler.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace ferrowind {

namespace {

void Show(const fw::Ref<fw::Object>& o, bool shown) {
    if (fw::Object* obj = o.Get()) obj->SetActive(shown);
}

void SetCameraOn(const fw::Ref<fw::Camera>& camera, bool on) {
    if (fw::Camera* c = camera.Get()) c->SetEnabled(on);
}

}  // namespace

void CarStickerHandler::Start() { Show(stickerObject, false); }

// Gives nullptr for an empty list or a place whose object is gone; SetForSticker then leaves the
// sticker where it stands.
fw::Object* CarStickerHandler::GetRandomStickerLocation() const {
    if (stickerPlacementLocations.empty()) return nullptr;
    return stickerPlacementLocations[size_t(fw::Random::Range(0, int(stickerPlacementLocations.size())))].Get();
}

void CarStickerHandler::SetForSticker() {
    fw::PictureQuad* quad = stickerSpriteRenderer.Get();
    if (quad) quad->picture = stickerSpriteData.GetRandomStickerSprite();
    fw::Object* sticker = stickerObject.Get();
    if (!sticker) return;
    if (fw::Object* place = GetRandomStickerLocation()) {
        sticker->transform.SetPosition(place->transform.Position());
        sticker->transform.SetRotation(place->transform.Rotation());
    }
    doneRemoving = false;
    sticker->SetActive(true);
    // Restores full opacity and the trigger volume, which the end of polishing switches off;
    // without this a second sticker could not be worked.
    if (auto* fade = sticker->GetComponent<StickerDisappearHandler>()) fade->ResetSticker();
}

void CarStickerHandler::ChangeToStickerCamera() {
    GameManager* hub = GameManager::instance.Get();
    if (hub) {
        SetCameraOn(hub->playerCamera, false);
        SetCameraOn(hub->animationCamera, true);
    }
    Show(stickerCameraRig, true);
    // The tools wait just off the body under the sticker, wherever it was placed.
    if (fw::Object* sticker = stickerObject.Get()) {
        const fw::Transform& t = sticker->transform;
        // A sticker faces into the body, so minus forward leads outwards: at (1, 1, 0) with
        // forward (-1, 0, 0) and up (0, 1, 0), the tools wait at (1.08, 0.7, 0).
        const fw::Vec3 rest = t.Position() - t.Forward() * 0.08f - t.Up() * 0.3f;
        for (const auto& tool : {stickerRemoverPlaceholder, polishPlaceholder})
            if (fw::Object* o = tool.Get()) o->transform.SetPosition(rest);
    }
    // The scraper is in hand when the close-up opens.
    ShowTool(true);
    if (hub) {
        SetShown(hub->gameplayPanel, false);
        SetShown(hub->navigationObject, false);
        SetShown(hub->toolsPanel, true);
    }
}

void CarStickerHandler::ChangeToPlayerCamera() {
    doneRemoving = true;
    GameManager* hub = GameManager::instance.Get();
    if (hub) {
        SetCameraOn(hub->animationCamera, false);
        SetCameraOn(hub->playerCamera, true);
    }
    Show(stickerCameraRig, false);
    if (hub) {
        SetShown(hub->gameplayPanel, true);
        SetShown(hub->toolsPanel, false);
    }
    Show(stickerRemoverPlaceholder, false);
    Show(polishPlaceholder, false);
}

void CarStickerHandler::ShowTool(bool scraper) {
    Show(stickerRemoverPlaceholder, scraper);
    Show(polishPlaceholder, !scraper);
}

}  // namespace ferrowind
