#include "game/scenes/workshop_input.h"

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/interaction/action_prompt.h"
#include "game/scenes/player_view_gate.h"
#include "game/scenes/workshop_widgets.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"

namespace ferrowind {

using fw::Anchor;
using fw::Color;

std::string ControlsHintText(fw::InputSource device) {
    switch (device) {
        case fw::InputSource::Gamepad:
            return "Left stick: walk    Right stick: look\nA: use    B: drop    Start: pause";
        case fw::InputSource::Touch:
            return "Stick: walk    Drag: look\nUse, Drop, Crouch: the buttons on the right";
        default:
            return "WASD or arrows: walk    Mouse: look (click the view)\nE: use    G: drop    C: crouch    Esc: pause";
    }
}

void ControlsHint::Start() {
    done_ = keys::Get(keys::ShownControlsHint) != 0;
    SetShown(panel, false);
}

void ControlsHint::Update() {
    if (done_) return;
    if (!showing_) {
        // Only in the play view itself: not over the menu, a cut-scene, a dialog or a conversation.
        if (!PlayerViewGate::LookWanted() || WorldKeysBlocked()) return;
        showing_ = true;
        keys::Set(keys::ShownControlsHint, 1);
        SetShown(panel, true);
    }
    if (fw::Label* l = text.Get()) l->text = ControlsHintText(fw::Input::LastSource());
    shownFor_ += fw::Time::UnscaledDeltaTime();
    if (shownFor_ >= seconds) {
        showing_ = false;
        done_ = true;
        SetShown(panel, false);
    }
}

void BuildWorkshopInput(GameManager& hub) {
    // The keyboard drives the interface wherever the pointer is free (menus, close-ups); in the play view
    // only a modal panel takes it, so the arrows and Enter stay the player's.
    if (fw::UiSystem* ui = fw::UiSystem::Current()) ui->navigationAllowed = [] { return !PlayerViewGate::LookWanted(); };

    fw::Object* gameplay = hub.gameplayPanel.Get();
    if (!gameplay) return;
    fw::Object* panel = fw::UiFactory::CreateObject(*gameplay, "Controls Hint");
    fw::RectTransform::Of(*panel).SetAnchored(Anchor::Bottom, {0, 210}, {660, 92});
    fw::Image* back = fw::UiFactory::CreatePanel(*panel, "Controls Hint Back", Color{0.08f, 0.1f, 0.16f, 0.82f});
    back->sprite = fw::UiSprites::kPanel;
    back->raycastTarget = false;
    fw::Label* text = widgets::Text(*panel, "Controls Hint Text", "", 22, Anchor::Center, {0, 0}, {630, 80},
                                    Color::White(), true);
    text->raycastTarget = false;
    auto* hint = fw::CreateObject("Controls Hint Handler")->AddComponent<ControlsHint>();
    hint->panel = panel;
    hint->text = text;
}

}  // namespace ferrowind
