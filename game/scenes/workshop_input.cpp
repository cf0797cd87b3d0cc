#include "game/scenes/workshop_input.h"

#include <algorithm>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/interaction/action_prompt.h"
#include "game/missions/dialogues_handler.h"
#include "game/missions/objective_view_handler.h"
#include "game/scenes/hud_column.h"
#include "game/scenes/player_view_gate.h"
#include "game/scenes/workshop_widgets.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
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

    // The left column, top to bottom: the objective, the mission skip, then the side buttons in the order
    // they were placed.
    auto* column = gameplay->AddComponent<HudColumn>();
    // Built but not yet awake: found by type, not through their published instances.
    if (const auto* view = fw::FindObjectOfType<ObjectiveViewHandler>(true))
        if (fw::CanvasGroup* frame = hub.objectiveCanvasGroup.Get())
            column->entries.push_back({&frame->object(), view->objectiveRef});
    if (const auto* talk = fw::FindObjectOfType<DialoguesHandler>(true))
        if (fw::Button* skip = talk->skipMissionButton.Get()) column->entries.push_back({&skip->object(), {}});
    std::vector<std::pair<float, fw::Object*>> side;
    for (fw::Transform* t : gameplay->transform.Children()) {
        fw::Object& o = t->object();
        const fw::RectTransform* r = o.GetComponent<fw::RectTransform>();
        bool inColumn = r && r->anchorMin.x == 0 && r->anchorMin.y == 1 && r->anchoredPosition.x < 40 &&
                        r->anchoredPosition.y < -150 && o.name != "Skip Mission Button";
        if (inColumn) side.push_back({-r->anchoredPosition.y, &o});
    }
    std::stable_sort(side.begin(), side.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [y, o] : side) column->entries.push_back({o, {}});
    if (fw::CanvasGroup* frame = hub.objectiveCanvasGroup.Get())
        column->top = -fw::RectTransform::Of(frame->object()).anchoredPosition.y;
    fw::Object* panel = fw::UiFactory::CreateObject(*gameplay, "Controls Hint");
    // Along the bottom edge, under the name bar, clear of the view's middle and of the touch controls.
    fw::RectTransform::Of(*panel).SetAnchored(Anchor::Bottom, {0, 14}, {640, 78});
    fw::Image* back = fw::UiFactory::CreatePanel(*panel, "Controls Hint Back", Color{0.08f, 0.1f, 0.16f, 0.82f});
    back->sprite = fw::UiSprites::kPanel;
    back->raycastTarget = false;
    fw::Label* text = widgets::Text(*panel, "Controls Hint Text", "", 21, Anchor::Center, {0, 0}, {620, 70},
                                    Color::White(), true);
    text->raycastTarget = false;
    auto* hint = fw::CreateObject("Controls Hint Handler")->AddComponent<ControlsHint>();
    hint->panel = panel;
    hint->text = text;
}

}  // namespace ferrowind
