/*
 * Builds the prompt for the target in view from two parts, the name of the use key on the current
 * input device and a verb chosen for the target. The verb is settled by the first rule that fits:
 * a held item, then the garage sign, then the verb table, then whether the target can be carried.
 */
#include "game/interaction/action_prompt.h"

#include <utility>

#include "game/garage/shop_status_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/dialogues_handler.h"
#include "platform/input/input_actions.h"
#include "platform/ui/ui_system.h"

namespace ferrowind {

namespace {

// Targets whose verb is not the plain "Use" (carryable things read "Take" unless listed).
constexpr std::pair<InteractableType, const char*> kVerbs[] = {
    {InteractableType::Vehicle, "Talk"},    {InteractableType::DecoyVehicle, "Talk"},
    {InteractableType::Person, "Talk"},     {InteractableType::DeliveryGuy, "Talk"},
    {InteractableType::StuffToBuy, "Buy"},  {InteractableType::AreaUnlock, "Unlock"},
    {InteractableType::PlayCricket, "Play"}, {InteractableType::Board, "Rename"},
    {InteractableType::Parcel, "Take"},
};

}  // namespace

std::string ActionVerb(const InteractableData& target, const InteractableData* held) {
    if (held) return "Use";
    if (target.interactableType == InteractableType::CloseSign) {
        const ShopStatusHandler* shop = ShopStatusHandler::instance.Get();
        // The sign names the action, not the state: an open garage reads "Close". Without a status
        // handler it reads "Open".
        return shop && shop->garageStatus == ShopStatusHandler::GarageStatus::Open ? "Close" : "Open";
    }
    for (const auto& [kind, verb] : kVerbs)
        if (kind == target.interactableType) return verb;
    // Reached only by types the table does not list.
    return target.holdingPosition == HoldingPosition::None ? "Use" : "Take";
}

std::string UseKeyName() {
    // The key the player has Use bound to.
    switch (fw::Input::LastSource()) {
        case fw::InputSource::Touch: return {};
        case fw::InputSource::Gamepad: {
            const fw::KeyCode pad = fw::InputActions::Pad(fw::actions::Use);
            // The south button is shown by its usual letter; a rebound one goes by its key name.
            return pad == fw::KeyCode::GamepadSouth ? "A" : fw::KeyName(pad);
        }
        default: return fw::KeyName(fw::InputActions::Key(fw::actions::Use));
    }
}

std::string ActionPrompt(const InteractableData& target, const InteractableData* held) {
    std::string key = UseKeyName(), verb = ActionVerb(target, held);
    // An empty key name, as on touch, drops the space too.
    return key.empty() ? verb : key + " " + verb;
}

bool WorldKeysBlocked() {
    // With no dialogue handler present, only an open modal panel can block the keys.
    if (const DialoguesHandler* talk = DialoguesHandler::instance.Get(); talk && talk->ConversationRunning()) return true;
    fw::UiSystem* ui = fw::UiSystem::Current();
    return ui && ui->ModalOpen();
}

}  // namespace ferrowind
