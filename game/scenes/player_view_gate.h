#pragma once
// Keeps the player still while the menu shows: walking and looking follow whether the player's own
// camera is the one in use.
#include "platform/core/camera.h"
#include "platform/core/component.h"

namespace ferrowind {

class PlayerViewGate : public fw::Component {
public:
    fw::Ref<fw::Camera> playerCamera;

    // Whether the player's own view is in play with nothing to click over it: the mouse then turns the view;
    // otherwise (menus, close-ups, conversations, dialogs) the pointer stays free for clicking.
    static bool LookWanted();

protected:
    void Awake() override { live_ = this; }
    void Update() override;

private:
    static inline fw::Ref<PlayerViewGate> live_;
};

}  // namespace ferrowind
