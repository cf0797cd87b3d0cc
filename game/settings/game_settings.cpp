/*
 * Holds the desktop settings in memory and keeps three places in step: the values struct, the
 * stored settings and the systems they drive. At start everything is loaded and then applied;
 * after that each setter changes the struct, stores the value and, where something runs on it,
 * applies it at once. Floats are clamped before storing and checked again on reading, so a store
 * edited by hand cannot push a wild number into the mixer or the camera. The two focus settings
 * are only consulted when focus changes.
 */
#include "game/settings/game_settings.h"

#include <cmath>

#include "game/core/stored_keys.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/input/input_actions.h"
#include "platform/ui/canvas.h"
#include "platform/window/display_mode.h"

namespace ferrowind {

namespace {

constexpr int kMinWidth = 640, kMaxWidth = 7680, kMinHeight = 360, kMaxHeight = 4320;

// Reads one stored float; a value of another type or outside the range is the default, and said so.
float ReadFloat(const keys::FloatKey& key, bool& clean) {
    if (!keys::Has(key)) return key.absent;
    // NaN is the fallback for a value of another type; ordered comparisons with it are false, so
    // the negated test below rejects it along with values out of range.
    const float stored = fw::Prefs::Current().GetFloat(key.name, std::nanf(""));
    if (!(stored >= key.min && stored <= key.max)) {
        fw::Log::Warning(std::string("Settings: the stored ") + key.name + " is not a number from " +
                         std::to_string(key.min) + " to " + std::to_string(key.max) + "; using the default");
        // Only ever cleared here, so one flag can pass through many reads and still tell whether
        // one of them failed. An absent key leaves it alone.
        clean = false;
        return key.absent;
    }
    return stored;
}

int ReadInt(const keys::IntKey& key, int min, int max, bool& clean) {
    if (!keys::Has(key)) return key.absent;
    // A value stored as another type reads as one out of every range.
    const int stored = fw::Prefs::Current().GetInt(key.name, min - 1);
    // For a switch the range is 0 to 1, so a value of another type arrives as -1 and fails here.
    if (stored < min || stored > max) {
        fw::Log::Warning(std::string("Settings: the stored ") + key.name + " is not a whole number from " +
                         std::to_string(min) + " to " + std::to_string(max) + "; using the default");
        clean = false;
        return key.absent;
    }
    return stored;
}

bool ReadSwitch(const keys::IntKey& key, bool& clean) { return ReadInt(key, 0, 1, clean) == 1; }

float Clamp(float v, const keys::FloatKey& key) {
    // std::clamp would hand NaN straight back, and infinity would become an end of the range; both
    // give the default instead.
    if (!std::isfinite(v)) return key.absent;
    return std::clamp(v, key.min, key.max);
}

}  // namespace

float GameSettings::StoredMasterVolume() {
    bool clean = true;
    return ReadFloat(keys::MasterVolume, clean);
}

bool GameSettings::Load() {
    bool clean = true;
    values.masterVolume = ReadFloat(keys::MasterVolume, clean);
    values.musicVolume = ReadFloat(keys::MusicVolume, clean);
    values.effectsVolume = ReadFloat(keys::EffectsVolume, clean);
    values.mouseSensitivity = ReadFloat(keys::MouseSensitivity, clean);
    values.invertLook = ReadSwitch(keys::InvertLook, clean);
    // Never chosen (or unreadable): the mode the window is in now.
    const fw::DisplayModeRequest& window = fw::DisplayMode::Last();
    values.fullscreen = keys::Has(keys::Fullscreen) ? ReadSwitch(keys::Fullscreen, clean) : window.fullscreen;
    values.windowWidth = ReadInt(keys::WindowWidth, kMinWidth, kMaxWidth, clean);
    values.windowHeight = ReadInt(keys::WindowHeight, kMinHeight, kMaxHeight, clean);
    // Two cases take the window's present width: nothing stored, or ReadInt having replaced what
    // was stored. A stored 100 is below 640, so ReadInt returns the default, which differs from
    // 100, and the window's width wins.
    if (!keys::Has(keys::WindowWidth) || values.windowWidth != fw::Prefs::Current().GetInt(keys::WindowWidth.name))
        values.windowWidth = std::clamp(window.width, kMinWidth, kMaxWidth);
    if (!keys::Has(keys::WindowHeight) || values.windowHeight != fw::Prefs::Current().GetInt(keys::WindowHeight.name))
        values.windowHeight = std::clamp(window.height, kMinHeight, kMaxHeight);
    values.interfaceScale = ReadFloat(keys::InterfaceScale, clean);
    values.pauseOnFocusLoss = ReadSwitch(keys::PauseOnFocusLoss, clean);
    values.muteOnFocusLoss = ReadSwitch(keys::MuteOnFocusLoss, clean);
    const std::string bindings = keys::Get(keys::KeyBindings);
    // Load runs even on an empty string; its failure only counts when there was something stored
    // to read.
    if (!fw::InputActions::Load(bindings) && !bindings.empty()) {
        fw::Log::Warning("Settings: some stored key bindings could not be read; those keys are back to their defaults");
        clean = false;
    }
    return clean;
}

void GameSettings::ApplyVolumes() const {
    const bool soundOn = keys::Get(keys::SoundState) == 1;
    // Switching sound off silences the listener alone, so the group volumes are still right when
    // it comes back on.
    fw::AudioListener::SetVolume(soundOn ? values.masterVolume : 0.0f);
    fw::AudioListener::SetGroupVolume(fw::AudioGroup::Music, values.musicVolume);
    fw::AudioListener::SetGroupVolume(fw::AudioGroup::Effects, values.effectsVolume);
}

void GameSettings::ApplyLook() const {
    if (fw::FirstPersonController* fpc = player.Get()) {
        fpc->lookSpeedScale = values.mouseSensitivity;
        fpc->invertLook = values.invertLook;
    }
}

void GameSettings::Apply() {
    ApplyVolumes();
    ApplyLook();
    fw::Canvas::SetInterfaceScale(values.interfaceScale);
    if (keys::Has(keys::Fullscreen) || keys::Has(keys::WindowWidth) || keys::Has(keys::WindowHeight)) {
        fw::DisplayModeRequest mode{values.fullscreen, values.windowWidth, values.windowHeight};
        if (!(mode == fw::DisplayMode::Last())) fw::DisplayMode::Request(mode);
    }
}

void GameSettings::Start() {
    Load();
    Apply();
}

void GameSettings::OnDestroy() {
    // A scene without these settings hears everything again.
    fw::AudioListener::SetMuted(false);
}

void GameSettings::OnApplicationFocus(bool focused) {
    // Regaining focus makes this false whatever the setting, so a mute never outlasts the absence.
    // The pause below is not undone on return.
    fw::AudioListener::SetMuted(!focused && values.muteOnFocusLoss);
    if (!focused && values.pauseOnFocusLoss && pauseForFocusLoss) pauseForFocusLoss();
}

// The member pointer lets one body serve every float setting. The clamped value is what is kept,
// stored and returned, so callers apply the same number that the next start will read.
float GameSettings::StoreScaled(float DesktopSettings::*field, const keys::FloatKey& key, float v) {
    values.*field = Clamp(v, key);
    keys::Set(key, values.*field);
    return values.*field;
}

void GameSettings::SetMasterVolume(float v) {
    StoreScaled(&DesktopSettings::masterVolume, keys::MasterVolume, v);
    ApplyVolumes();
}

void GameSettings::SetMusicVolume(float v) {
    StoreScaled(&DesktopSettings::musicVolume, keys::MusicVolume, v);
    ApplyVolumes();
}

void GameSettings::SetEffectsVolume(float v) {
    StoreScaled(&DesktopSettings::effectsVolume, keys::EffectsVolume, v);
    ApplyVolumes();
}

void GameSettings::SetMouseSensitivity(float v) {
    StoreScaled(&DesktopSettings::mouseSensitivity, keys::MouseSensitivity, v);
    ApplyLook();
}

void GameSettings::SetInvertLook(bool on) {
    values.invertLook = on;
    keys::Set(keys::InvertLook, on ? 1 : 0);
    ApplyLook();
}

void GameSettings::SetFullscreen(bool on) {
    values.fullscreen = on;
    keys::Set(keys::Fullscreen, on ? 1 : 0);
    fw::DisplayMode::Request({values.fullscreen, values.windowWidth, values.windowHeight});
}

void GameSettings::SetWindowSize(int width, int height) {
    // Asking for 500 by 5000 gives 640 by 4320; the clamped pair is stored, so Load accepts it
    // next time.
    values.windowWidth = std::clamp(width, kMinWidth, kMaxWidth);
    values.windowHeight = std::clamp(height, kMinHeight, kMaxHeight);
    keys::Set(keys::WindowWidth, values.windowWidth);
    keys::Set(keys::WindowHeight, values.windowHeight);
    fw::DisplayMode::Request({values.fullscreen, values.windowWidth, values.windowHeight});
}

void GameSettings::SetInterfaceScale(float v) {
    fw::Canvas::SetInterfaceScale(StoreScaled(&DesktopSettings::interfaceScale, keys::InterfaceScale, v));
}

void GameSettings::SetPauseOnFocusLoss(bool on) {
    // Nothing to apply now: OnApplicationFocus reads the flag at the next change of focus.
    values.pauseOnFocusLoss = on;
    keys::Set(keys::PauseOnFocusLoss, on ? 1 : 0);
}

void GameSettings::SetMuteOnFocusLoss(bool on) {
    values.muteOnFocusLoss = on;
    keys::Set(keys::MuteOnFocusLoss, on ? 1 : 0);
}

bool GameSettings::Rebind(const std::string& action, fw::KeyCode key) {
    // A refused key returns before anything is stored, leaving the saved bindings as they were.
    if (!fw::InputActions::Rebind(action, key)) return false;
    keys::Set(keys::KeyBindings, fw::InputActions::Serialise());
    return true;
}

void GameSettings::ResetBindings() {
    fw::InputActions::ResetToDefaults();
    keys::Set(keys::KeyBindings, fw::InputActions::Serialise());
}

}  // namespace ferrowind
