#pragma once
// The sticker fading under a dragged tool: the scraper takes it down to a faint trace, the polish takes
// the trace away. Each stage ends one task of the mission exactly once and in order, whichever tool
// gets there first, and the sticker never comes back up.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/render/picture_quad.h"

namespace ferrowind {

class StickerDisappearHandler : public fw::Component {
public:
    float stickerRemovalValue = 0.25f;
    float fadeSpeed = 2;
    fw::Ref<fw::AudioSource> scrapingAudio, polishingAudio;
    fw::Ref<fw::PictureQuad> spriteRenderer;

    // Starts (or keeps) a fade towards `target` with `sound` playing. A target above the sticker's
    // opacity is held at the opacity: working a sticker only ever fades it.
    void TryStartFade(float target, fw::AudioSource* sound);
    void PlayAudio(fw::AudioSource* sound);
    void StopAllAudio();

    float Opacity() const;
    bool Fading() const { return fading_; }
    float FadeTarget() const { return target_; }
    bool ScrapeDone() const { return scrapeAdvanced_; }
    bool PolishDone() const { return polishAdvanced_; }
    fw::AudioSource* CurrentAudio() const { return currentAudio_.Get(); }
    // A fresh sticker (a new customer's vehicle).
    void ResetSticker();

protected:
    void Start() override;
    void Update() override;
    void OnTriggerStay(fw::Collider& other) override;
    void OnTriggerExit(fw::Collider& other) override;

private:
    void SetOpacity(float a);
    void ReachedStages();

    bool fading_ = false;
    float target_ = 1;
    bool scrapeAdvanced_ = false, polishAdvanced_ = false;
    fw::Ref<fw::AudioSource> currentAudio_;
};

}  // namespace ferrowind
