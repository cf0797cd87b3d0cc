#pragma once
// Keeps the garage's open or closed state: the sign the player turns, its text and colour, the mission
// start each turn schedules, and the reminder that pops up when the garage stays closed during the day.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/ui/label.h"

namespace ferrowind {

class InteractableData;

class ShopStatusHandler : public fw::Component {
public:
    enum class GarageStatus { Open = 0, Close = 1 };

    static inline fw::Ref<ShopStatusHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::DuplicateDestroysItself;

    // A new scene starts closed.
    GarageStatus garageStatus = GarageStatus::Close;
    // The sign's text, written in the status's name and coloured red (closed in the day) or green.
    fw::Ref<fw::Label> closeSignText;
    // The sign the player turns.
    fw::Ref<InteractableData> relatedInteractable;
    // The reminder asking the player to open the garage.
    fw::Ref<fw::Object> openShopPanelObject;
    // Seconds closed before the reminder.
    float reminderTimeFrame = 7;
    bool startChecking = false;
    float timeSpentClosed = 0;
    bool reminderTriggered = false;

    // The player turned the sign (right after the day cycle's StartDay).
    void ToggleGarageStatus();
    // The day is over: the sign may be turned again.
    void ResetInteractable();
    GarageStatus GetGarageStatus() const { return garageStatus; }
    void SetChecking() { startChecking = true; }
    void OnGarageClosedTooLong();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace ferrowind
