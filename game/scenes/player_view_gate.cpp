#include "game/scenes/player_view_gate.h"

#include "platform/player/first_person_controller.h"

namespace ferrowind {

void PlayerViewGate::Update() {
    auto* controller = GetComponent<fw::FirstPersonController>();
    if (!controller) return;
    bool playing = playerCamera && playerCamera->enabled();
    controller->canMove = playing;
    controller->canLook = playing;
}

}  // namespace ferrowind
