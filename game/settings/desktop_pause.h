#pragma once
// Pausing as a desktop player expects: the pause key (Escape, or the gamepad's start button) opens the pause
// menu during play and resumes from it, and first closes whatever settings panel is open over it; losing
// the window's focus pauses play when the player left that on. The pause itself is the hub's.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class DesktopPause : public fw::Component {
public:
    static inline fw::Ref<DesktopPause> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    // The key bindings panel, closed first by the pause key.
    fw::Ref<fw::Object> keyBindingsPanel;

    // The pause of a window that lost focus: the pause menu and time standing still, without the ad the
    // pause button shows (the player did not ask to pause). Nothing outside play.
    void PauseForFocusLoss();

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
    void Update() override;
};

}  // namespace ferrowind
