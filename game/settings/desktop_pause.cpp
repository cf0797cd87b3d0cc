#include "game/settings/desktop_pause.h"

#include "game/core/game_manager.h"
#include "game/settings/key_capture.h"
#include "platform/core/time.h"
#include "platform/input/input_actions.h"
#include "platform/ui/ui.h"

namespace ferrowind {

namespace {
bool Shown(const fw::Ref<fw::Object>& o) {
    const fw::Object* obj = o.Get();
    return obj && obj->activeInHierarchy();
}
}  // namespace

void DesktopPause::Update() {
    if (!fw::InputActions::GetDown(fw::actions::Pause)) return;
    // The key a player is binding is theirs, Escape included (it cancels the binding).
    if (KeyCapture::KeyTakenThisFrame()) return;
    // Escape in a text field is the field's.
    if (fw::Ui::IsTyping()) return;
    GameManager* hub = GameManager::instance.Get();
    if (!hub) return;
    if (Shown(keyBindingsPanel)) {
        keyBindingsPanel->SetActive(false);
        return;
    }
    if (Shown(hub->settingsPanel)) {
        hub->CloseSettings();
        return;
    }
    // A question on screen waits for its answer.
    if (Shown(hub->confirmationPanel)) return;
    if (Shown(hub->pausePanel)) {
        hub->ResumeGame();
        return;
    }
    if (Shown(hub->gameplayPanel)) hub->PauseGame();
}

void DesktopPause::PauseForFocusLoss() {
    GameManager* hub = GameManager::instance.Get();
    if (!hub || !Shown(hub->gameplayPanel) || Shown(hub->pausePanel)) return;
    SetShown(hub->pausePanel, true);
    fw::Time::SetTimeScale(0);
}

}  // namespace ferrowind
