/*
 * Declares two independent components. SoundManager publishes itself in Awake and reads the stored
 * settings in Start, after which the toggles change state, face and storage together.
 * FootstepSoundManager needs no call from outside: it finds its source in Awake and follows its
 * own object's movement in Update.
 */
#pragma once
// The workshop's sound sources and the two player settings, sound on/off and vibration on/off, kept in
// the stored settings (keys::SoundState, keys::VibrationState: 1 on, 0 off, on when absent).
#include <string>

#include "game/core/stored_keys.h"
#include "game/core/vocabulary.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/ui/image.h"

namespace ferrowind {

class SoundManager : public fw::Component {
public:
    static inline fw::Ref<SoundManager> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    std::string soundOnSprite = "sound_on", soundOffSprite = "sound_off";
    std::string vibrationOnSprite = "vibration_on", vibrationOffSprite = "vibration_off";
    fw::Ref<fw::Image> soundImage, vibrationImage;
    // Both states hold these values only until Start loads the stored ones over them.
    SoundPropertyState soundState = SoundPropertyState::On;
    SoundPropertyState vibrationState = SoundPropertyState::On;

    // These sources may be left empty: the play methods check the reference and do nothing without
    // one.
    fw::Ref<fw::AudioSource> BGMSound, clickSound, walkingSound, wooshSound, randomGibberish, buyingUtilityAudio,
        objectiveAudioSource;
    const fw::AudioClip* objectiveIncoming = nullptr;
    const fw::AudioClip* objectiveLeaving = nullptr;

    void LoadDefaultValues();
    void ToggleSound();
    void ToggleVibration();
    // Takes a volume, not a switch: 0.5 sets the listener to 0.5 and leaves soundState unchanged.
    void SoundToggle(float value);
    void PlayClickSound();
    void PlayWooshSound();
    void PlayBuyingUtilityAudio();
    void PlayRandomGibberish(bool value);
    void PlayObjectiveIncoming();
    void PlayObjectiveGoing();

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
    void Start() override { LoadDefaultValues(); }

private:
    void ShowFaces();
};

// Loops the footstep sound while the player moves.
class FootstepSoundManager : public fw::Component {
public:
    // Distance per Update, not per second: at 60 updates a second, 0.05 means moving faster than 3
    // units a second. A step of exactly 0.05 counts as standing still.
    float movementThreshold = 0.05f;
    const fw::AudioClip* footstepClip = nullptr;
    // When left empty, Awake takes the source on this same object.
    fw::Ref<fw::AudioSource> audioSource;
    fw::Vec3 lastPosition{};

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace ferrowind
