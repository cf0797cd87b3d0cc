/*
 * Both methods test whether playerCamera is set and enabled. Update copies the answer to the
 * controller on its own object, while the static LookWanted reaches the gate through live_, set in
 * Awake, and also consults the hub's panels.
 */
#include "game/scenes/player_view_gate.h"

#include "game/core/game_manager.h"
#include "platform/player/first_person_controller.h"

namespace ferrowind {

void PlayerViewGate::Update() {
    auto* controller = GetComponent<fw::FirstPersonController>();
    if (!controller) return;
    bool playing = playerCamera && playerCamera->enabled();
    controller->canMove = playing;
    controller->canLook = playing;
}

bool PlayerViewGate::LookWanted() {
    PlayerViewGate* gate = live_.Get();
    GameManager* hub = GameManager::instance.Get();
    if (!gate || !hub) return false;
    bool playing = gate->playerCamera && gate->playerCamera->enabled();
    // An unset panel counts as not shown.
    auto shown = [](const fw::Ref<fw::Object>& o) { return o && o->activeInHierarchy(); };
    return playing && shown(hub->gameplayPanel) && !shown(hub->confirmationPanel) && !shown(hub->completePanel) &&
           !shown(hub->pausePanel) && !shown(hub->shopPanel) && !shown(hub->tyreRotationPanel);
}

}  // namespace ferrowind
