// The puncture job's fixed parts in the workshop: the basin's wheel rest and patch hint, the turn control on
// the tyre rotation panel, and the spare patches on the patch shelf.
#include "game/jobs/puncture/puncture_job.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/core/game_manager.h"
#include "game/jobs/puncture/tyre_patch_show_handler.h"
#include "game/jobs/puncture/water_basin_interaction.h"
#include "game/scenes/workshop_data.h"
#include "game/scenes/workshop_parts.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controllers.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace ferrowind {

using fw::Color;
using fw::Object;
using fw::PrimitiveType;
using fw::Vec3;

namespace {

// A slow pulse for the patch hint, shared by every workshop built in the run.
const fw::AnimatorController* PatchHintPulse() {
    if (const fw::AnimatorController* known = fw::AnimatorControllers::Get("Patch Hint Pulse")) return known;
    fw::AnimatorController controller("Patch Hint Pulse");
    fw::AnimationClip pulse("Pulse", 1.0f, true);
    pulse.AddTrack("", fw::TrackProperty::Scale)
        .AddKey(0, {0.12f, 0.02f, 0.12f})
        .AddKey(0.5f, {0.18f, 0.02f, 0.18f})
        .AddKey(1.0f, {0.12f, 0.02f, 0.12f});
    controller.AddState("Pulse", pulse);
    return fw::AnimatorControllers::Register(std::move(controller));
}

WaterBasinInteraction* BuildBasin(GameManager& hub) {
    Object* basin = hub.GetToolObject(InteractableType::WaterBasin);
    if (!basin) {
        fw::Log::Error("Workshop: no water basin in the scene data; the puncture job cannot find leaks");
        return nullptr;
    }
    auto* interaction = basin->AddComponent<WaterBasinInteraction>();
    // The basin is scaled to its size; the wheel rest is kept outside it so a wheel lying there is not.
    Vec3 top = basin->transform.Position() + Vec3{0, basin->transform.LossyScale().y * 0.5f, 0};
    Object* rest = fw::CreateObject("Tyre Placement Location");
    rest->transform.localPosition = top;
    interaction->tyrePlacementLocation = rest;

    Vec3 size = basin->transform.LossyScale();
    Shape("Basin Water", PrimitiveType::Plane, top + Vec3{0, 0.01f, 0}, {size.x * 0.9f, 1, size.z * 0.9f},
          Color{0.45f, 0.7f, 0.95f, 0.75f});

    // Waits out of sight inside the basin until a wheel brings a leak to mark.
    Object* hint = Shape("Patch Hint", PrimitiveType::Cylinder, top - Vec3{0, 0.25f, 0}, {0.12f, 0.02f, 0.12f},
                         Color::Rgb(255, 200, 40));
    hint->GetComponent<fw::MeshRenderer>()->emissive = Color{0.3f, 0.22f, 0, 0};
    auto* animator = hint->AddComponent<fw::Animator>();
    animator->controller = PatchHintPulse();
    interaction->patchPlacementTransform = hint;
    interaction->patchAnimator = animator;
    interaction->_patchTransform = hint;
    return interaction;
}

// Keeps the basin's wheel turning while the turn control is held: a turn after another once the press has
// lasted a moment (the tap itself turns it once, through the button's click).
class TurnWhileHeld : public fw::Component {
public:
    static constexpr float kRepeatAfter = 0.35f;
    fw::Ref<WaterBasinInteraction> basin;

protected:
    void Update() override;

private:
    float heldFor_ = 0;
};

// The rotation panel is shown while the player looks at the wheel in the basin, so it is a low strip along
// the bottom edge: the wheel and its bubbles in the middle of the view stay clear, and the gaze and the taps
// pass around it.
void BuildRotationControl(GameManager& hub, WaterBasinInteraction* basin, const std::string& text) {
    Object* panel = hub.tyreRotationPanel.Get();
    if (!panel) return;
    if (fw::Transform* dim = panel->transform.Find("Dim")) dim->object().SetActive(false);
    fw::Transform* cardTransform = panel->transform.Find("Card");
    Object& card = cardTransform ? cardTransform->object() : *panel;
    // Under the name bar, which names the wheel looked at.
    if (cardTransform) fw::RectTransform::Of(card).SetAnchored(fw::Anchor::Bottom, {0, 8}, {900, 94});
    if (fw::Transform* title = card.transform.Find("Title"))
        if (auto* l = title->object().GetComponent<fw::Label>()) {
            fw::RectTransform::Of(title->object()).SetAnchored(fw::Anchor::TopLeft, {20, 6}, {420, 36});
            l->fontSize = 26;
            l->alignment = fw::TextAlignment::MiddleLeft;
        }
    if (fw::Transform* body = card.transform.Find("Body"))
        if (auto* l = body->object().GetComponent<fw::Label>()) {
            fw::RectTransform::Of(body->object()).SetAnchored(fw::Anchor::TopLeft, {20, 42}, {440, 48});
            l->fontSize = 18;
            l->alignment = fw::TextAlignment::UpperLeft;
        }
    if (fw::Transform* close = card.transform.Find("Close Button"))
        fw::RectTransform::Of(close->object()).SetAnchored(fw::Anchor::Right, {16, 0}, {140, 60});

    fw::Button* rotate = fw::UiFactory::CreateButton(card, "Rotate Tyre Button", text, {260, 64});
    fw::RectTransform::Of(rotate->object()).SetAnchored(fw::Anchor::Right, {170, 0}, {260, 64});
    // Held down, it goes on turning: one turn after another for as long as the press lasts.
    auto* repeat = rotate->object().AddComponent<TurnWhileHeld>();
    repeat->basin = basin;
    if (auto* image = rotate->GetComponent<fw::Image>()) image->color = Color::Rgb(255, 190, 50);
    if (fw::Transform* label = rotate->transform().Find("Text"))
        if (auto* l = label->object().GetComponent<fw::Label>()) {
            l->bold = true;
            l->fontSize = 24;
        }
    fw::Ref<WaterBasinInteraction> target(basin);
    rotate->onClick.AddListener([target] {
        if (WaterBasinInteraction* b = target.Get()) b->RotateTyre();
    });
}

void TurnWhileHeld::Update() {
    auto* button = GetComponent<fw::Button>();
    WaterBasinInteraction* b = basin.Get();
    if (!button || !b || !button->IsPointerDown() || !button->IsInteractable()) {
        heldFor_ = 0;
        return;
    }
    heldFor_ += fw::Time::UnscaledDeltaTime();
    if (heldFor_ >= kRepeatAfter && !b->isRotating) b->RotateTyre();
}

// Spare patches in two rows along the shelf, clear of the patch tool lying in its middle.
void BuildPatchShelf(int count) {
    Object* shelf = fw::Engine::Current().FindObject("Patch Shelf");
    if (!shelf) {
        fw::Log::Error("Workshop: no patch shelf in the scene data; spare patches are not shown");
        return;
    }
    Vec3 centre = shelf->transform.Position();
    Vec3 size = shelf->transform.LossyScale();
    Object* spares = fw::CreateObject("Spare Tyre Patches");
    auto* handler = spares->AddComponent<TyrePatchShowHandler>();
    int perRow = std::max(1, (count + 1) / 2);
    float rowX = size.x * 0.5f - 0.12f;
    float span = size.z - 0.3f;
    for (int i = 0; i < count; ++i) {
        int row = i % 2, slot = i / 2;
        float z = perRow == 1 ? 0 : -span * 0.5f + span * float(slot) / float(perRow - 1);
        Vec3 at = centre + Vec3{row == 0 ? -rowX : rowX, size.y * 0.5f + 0.015f, z};
        Object* patch = Shape("Spare Patch " + std::to_string(i + 1), PrimitiveType::Cylinder, at,
                              {0.16f, 0.03f, 0.16f}, Color::Rgb(45, 45, 45), spares);
        patch->SetActive(false);
        handler->tyrePatches.emplace_back(patch);
    }
}

}  // namespace

void PunctureJob::BuildStation(GameManager& hub, const WorkshopData& data) {
    const PunctureJobRecord& job = data.punctureJob;
    WaterBasinInteraction* basin = BuildBasin(hub);
    BuildRotationControl(hub, basin, job.rotateText);
    BuildPatchShelf(std::clamp(job.shelfPatches, 0, 40));
}

}  // namespace ferrowind
