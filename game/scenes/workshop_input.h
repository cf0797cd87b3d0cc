#pragma once
// Input that fits the device in hand, in the workshop: the keyboard and pad drive the menus and panels
// (never the play view, whose arrows walk), and a short controls hint the first time the player stands in
// the workshop, in the words of the device last used.
#include <string>

#include "platform/core/component.h"
#include "platform/input/input.h"
#include "platform/ui/label.h"

namespace ferrowind {

class GameManager;

// The hint's lines for a device.
std::string ControlsHintText(fw::InputSource device);

// Shows the hint once the player is in the play view with nothing over it, keeps it up for `seconds` of
// real time (its words following the device), then hides it; the stored flag keeps it from coming again.
class ControlsHint : public fw::Component {
public:
    fw::Ref<fw::Object> panel;
    fw::Ref<fw::Label> text;
    float seconds = 9;

    bool Showing() const { return showing_; }

protected:
    void Start() override;
    void Update() override;

private:
    bool showing_ = false;
    bool done_ = false;
    float shownFor_ = 0;
};

void BuildWorkshopInput(GameManager& hub);

}  // namespace ferrowind
