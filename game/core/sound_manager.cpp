/*
 * Applies the sound and vibration settings and plays the workshop's sounds. LoadDefaultValues and
 * the two toggles keep three things in step: the state fields, the button faces and the stored
 * keys. Sound on or off acts through the listener's volume, so individual sources are not touched.
 * FootstepSoundManager works apart from this, comparing its object's position between frames to
 * start and stop a looping source.
 */
#include "game/core/sound_manager.h"
#include "game/core/stored_keys.h"
#include "game/settings/game_settings.h"

#include "platform/audio/audio_listener.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

namespace {
void PlayFromStart(const fw::Ref<fw::AudioSource>& s) {
    if (fw::AudioSource* src = s.Get()) src->Play();
}
SoundPropertyState Stored(const keys::IntKey& key) {
    // Anything but 1 counts as off, so a stored 2 reads as off, while an absent key reads as its
    // default of 1, on.
    return keys::Get(key) == 1 ? SoundPropertyState::On : SoundPropertyState::Off;
}
}  // namespace

void SoundManager::ShowFaces() {
    if (fw::Image* i = soundImage.Get()) i->sprite = soundState == SoundPropertyState::On ? soundOnSprite : soundOffSprite;
    if (fw::Image* i = vibrationImage.Get())
        i->sprite = vibrationState == SoundPropertyState::On ? vibrationOnSprite : vibrationOffSprite;
}

void SoundManager::LoadDefaultValues() {
    vibrationState = Stored(keys::VibrationState);
    soundState = Stored(keys::SoundState);
    ShowFaces();
    // Turning sound on goes back to the player's stored master volume rather than to full volume.
    fw::AudioListener::SetVolume(soundState == SoundPropertyState::On ? GameSettings::StoredMasterVolume() : 0.0f);
}

void SoundManager::ToggleSound() {
    soundState = soundState == SoundPropertyState::On ? SoundPropertyState::Off : SoundPropertyState::On;
    ShowFaces();
    // Stored as the enum's number, which Stored reads back, so On must keep the value 1.
    keys::Set(keys::SoundState, int(soundState));
    fw::AudioListener::SetVolume(soundState == SoundPropertyState::On ? GameSettings::StoredMasterVolume() : 0.0f);
}

void SoundManager::ToggleVibration() {
    vibrationState = vibrationState == SoundPropertyState::On ? SoundPropertyState::Off : SoundPropertyState::On;
    ShowFaces();
    keys::Set(keys::VibrationState, int(vibrationState));
}

// Changes the listener's volume alone: the state, the button face and the stored key stay as they
// were, and the next ToggleSound or LoadDefaultValues overrides it.
void SoundManager::SoundToggle(float value) { fw::AudioListener::SetVolume(value); }
void SoundManager::PlayClickSound() { PlayFromStart(clickSound); }
void SoundManager::PlayWooshSound() { PlayFromStart(wooshSound); }
void SoundManager::PlayBuyingUtilityAudio() { PlayFromStart(buyingUtilityAudio); }

void SoundManager::PlayRandomGibberish(bool value) {
    fw::AudioSource* src = randomGibberish.Get();
    if (!src) return;
    if (value)
        src->Play();
    else
        src->Stop();
}

void SoundManager::PlayObjectiveIncoming() {
    if (fw::AudioSource* src = objectiveAudioSource.Get()) src->PlayOneShot(objectiveIncoming);
}

void SoundManager::PlayObjectiveGoing() {
    if (fw::AudioSource* src = objectiveAudioSource.Get()) src->PlayOneShot(objectiveLeaving);
}

void FootstepSoundManager::Awake() {
    if (!audioSource) audioSource = GetComponent<fw::AudioSource>();
    if (fw::AudioSource* src = audioSource.Get()) {
        src->playOnAwake = false;
        src->loop = true;
        // With no clip given, the source keeps whichever clip it already carries.
        if (footstepClip) src->clip = footstepClip;
    }
    lastPosition = transform().Position();
}

void FootstepSoundManager::Update() {
    fw::Vec3 now = transform().Position();
    fw::AudioSource* src = audioSource.Get();
    if (src) {
        // Checked each frame so that a footstep clip swapped during play is picked up.
        if (footstepClip && src->clip != footstepClip) src->clip = footstepClip;
        bool moving = fw::Vec3::Distance(now, lastPosition) > movementThreshold;
        // Play is called just when the loop is silent; calling it on every moving frame would keep
        // asking for a new start.
        if (moving && !src->isPlaying())
            src->Play();
        else if (!moving && src->isPlaying())
            src->Stop();
    }
    // Updated even without a source, so one assigned later is judged by a single frame's movement
    // and not by an old position.
    lastPosition = now;
}

}  // namespace ferrowind
