#include "game/jobs/stickers/sticker_disappear_handler.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/jobs/stickers/car_sticker_handler.h"
#include "game/jobs/stickers/finger_move_on_mesh.h"
#include "game/missions/quests_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace ferrowind {

namespace {

void Advance() {
    if (QuestsManager* q = QuestsManager::instance.Get()) q->MoveToNextTask(false);
}

}  // namespace

void StickerDisappearHandler::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<fw::PictureQuad>();
}

float StickerDisappearHandler::Opacity() const {
    const fw::PictureQuad* quad = spriteRenderer.Get();
    return quad ? quad->tint.a : 1.0f;
}

void StickerDisappearHandler::SetOpacity(float a) {
    if (fw::PictureQuad* quad = spriteRenderer.Get()) quad->tint.a = a;
}

void StickerDisappearHandler::ResetSticker() {
    fading_ = false;
    scrapeAdvanced_ = polishAdvanced_ = false;
    StopAllAudio();
    SetOpacity(1);
    if (auto* volume = GetComponent<fw::Collider>()) volume->SetEnabled(true);
}

void StickerDisappearHandler::OnTriggerStay(fw::Collider& other) {
    auto* tool = other.object().GetComponent<FingerMoveOnMesh>();
    if (!tool) return;
    // A tool left lying on the sticker once the finger is lifted is silent; a fade already started runs on.
    if (!tool->isDragging) {
        if (other.CompareTag("StickerRemover") || other.CompareTag("Polish")) StopAllAudio();
        return;
    }
    if (other.CompareTag("StickerRemover")) TryStartFade(stickerRemovalValue, scrapingAudio.Get());
    else if (other.CompareTag("Polish")) TryStartFade(0, polishingAudio.Get());
}

void StickerDisappearHandler::OnTriggerExit(fw::Collider&) { StopAllAudio(); }

void StickerDisappearHandler::TryStartFade(float target, fw::AudioSource* sound) {
    // A scrape after some polishing would bring the trace back: the sticker only ever fades.
    target = std::min(target, Opacity());
    if (fw::Approximately(Opacity(), target)) {
        PlayAudio(sound);
        return;
    }
    PlayAudio(sound);
    // A running fade towards a lower target is not slowed by the other tool: the lower target holds.
    if (!fading_ || target < target_) target_ = target;
    fading_ = true;
}

void StickerDisappearHandler::PlayAudio(fw::AudioSource* sound) {
    if (!sound) return;
    if (sound == currentAudio_.Get() && sound->isPlaying()) return;
    StopAllAudio();
    sound->Play();
    currentAudio_ = sound;
}

void StickerDisappearHandler::StopAllAudio() {
    for (fw::AudioSource* s : {scrapingAudio.Get(), polishingAudio.Get()})
        if (s && s->isPlaying()) s->Stop();
    currentAudio_ = nullptr;
}

void StickerDisappearHandler::Update() {
    if (!fading_) return;
    if (!fw::Approximately(Opacity(), target_))
        SetOpacity(fw::MoveTowards(Opacity(), target_, fadeSpeed * fw::Time::DeltaTime()));
    ReachedStages();
    if (fw::Approximately(Opacity(), target_)) {
        fading_ = false;
        StopAllAudio();
    }
}

// The scraping stage ends when the sticker is down to its trace, whichever tool took it there; the
// polishing stage when it is gone. Each reports to the mission once, in that order.
void StickerDisappearHandler::ReachedStages() {
    const float a = Opacity();
    if (!scrapeAdvanced_ && (a <= stickerRemovalValue || fw::Approximately(a, stickerRemovalValue))) {
        scrapeAdvanced_ = true;
        Advance();
    }
    if (!polishAdvanced_ && fw::Approximately(a, 0)) {
        polishAdvanced_ = true;
        fading_ = false;
        StopAllAudio();
        fw::Log::Info("STICKER REMOVED SUCCESSFULLY");
        if (auto* volume = GetComponent<fw::Collider>()) volume->SetEnabled(false);
        if (GameManager* hub = GameManager::instance.Get())
            if (fw::Object* car = hub->carObject.Get())
                if (auto* stickers = car->GetComponent<CarStickerHandler>()) stickers->ChangeToPlayerCamera();
        Advance();
    }
}

}  // namespace ferrowind
