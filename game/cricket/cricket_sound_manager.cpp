/*
 * Plays the match's sounds and vibration on request and turns arrow keys into shot-button clicks.
 * The stored sound switch is applied once, at Start, through the listener's volume, while the
 * vibration switch is read at each request.
 */
#include "game/settings/game_settings.h"
#include "game/core/stored_keys.h"
#include "game/cricket/cricket_sound_manager.h"

#include "game/core/sound_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/vibration.h"
#include "platform/input/input.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"

namespace ferrowind {

// The first live manager keeps the instance; a later one does not replace it.
void CricketSoundManager::Awake() {
    if (!instance) instance = fw::Ref<CricketSoundManager>(this);
}

void CricketSoundManager::Start() { GetDefaultValues(); }

// Muting sets the listener's volume to 0, so the play methods need no check of their own. A
// setting changed later takes effect when this is called again.
void CricketSoundManager::GetDefaultValues() {
    bool on = keys::Get(keys::SoundState) != 0;
    fw::AudioListener::SetVolume(on ? GameSettings::StoredMasterVolume() : 0.0f);
}

void CricketSoundManager::PlayShotSound() {
    if (fw::AudioSource* s = shotAudioSource.Get()) s->Play();
}

void CricketSoundManager::PlayBowledSound() {
    if (fw::AudioSource* s = balledAudioSource.Get()) s->Play();
}

void CricketSoundManager::MatchWinSound() {
    if (fw::AudioSource* s = matchStateAudioSource.Get(); s && matchWinAudioClip) s->PlayOneShot(matchWinAudioClip);
}

void CricketSoundManager::MatchLoseSound() {
    if (fw::AudioSource* s = matchStateAudioSource.Get(); s && matchLoseAudioClip) s->PlayOneShot(matchLoseAudioClip);
}

// The argument is ignored, so callers cannot choose a strength or pattern with it.
void CricketSoundManager::VibrateController(int) {
    if (keys::Get(keys::VibrationState) != 0) fw::Vibration::Vibrate();
}

// If both arrows go down in the same frame, left wins and one click is sent.
void CricketKeyboardInputsManager::Update() {
    fw::Ref<fw::Object> target;
    if (fw::Input::GetKeyDown(fw::KeyCode::LeftArrow))
        target = leftSideButton;
    else if (fw::Input::GetKeyDown(fw::KeyCode::RightArrow))
        target = rightSideButton;
    // The handlers run whether or not the button takes taps now.
    if (fw::Object* o = target.Get())
        if (auto* b = o->GetComponent<fw::Button>()) b->onClick.Invoke();
}

}  // namespace ferrowind
