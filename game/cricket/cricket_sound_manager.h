#pragma once
// The match's sounds (the result, the stroke, the bowled stumps) and its vibration, both following the
// player's sound settings.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace ferrowind {

class CricketSoundManager : public fw::Component {
public:
    static inline fw::Ref<CricketSoundManager> instance;

    const fw::AudioClip* matchWinAudioClip = nullptr;
    const fw::AudioClip* matchLoseAudioClip = nullptr;
    fw::Ref<fw::AudioSource> matchStateAudioSource, shotAudioSource, balledAudioSource;

    void GetDefaultValues();
    void PlayShotSound();
    void MatchWinSound();
    void MatchLoseSound();
    void VibrateController(int);
    void PlayBowledSound();

protected:
    void Awake() override;
    void Start() override;
};

// The arrow keys press the two shot buttons (left: the off side's, right: the leg side's).
class CricketKeyboardInputsManager : public fw::Component {
public:
    fw::Ref<fw::Object> leftSideButton, rightSideButton;

protected:
    void Update() override;
};

}  // namespace ferrowind
