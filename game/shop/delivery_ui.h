#pragma once
// The delivery list's presentation: the state label of one entry, and the next-delivery panel that mirrors
// the first entry of the list with its status, skip cost and skip buttons.
#include <vector>

#include "game/shop/shop_order.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace ferrowind {

class SkipButtonData;

class DeliveryUIStateVisualizer : public fw::Component {
public:
    fw::Ref<fw::Label> stateText;
    fw::Color waitingColor{0.5f, 0.5f, 0.5f, 1};
    fw::Color inProgressColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    fw::Color deliveredColor{0, 1, 0, 1};

    // "WAITING", "DELIVERING" or "DELIVERED" in the state's colour.
    void SetOrderState(ShopOrder::OrderState state);
};

class ActiveDeliveryTimerShow : public fw::Component {
public:
    fw::Ref<fw::Label> statusText;
    fw::Ref<fw::Label> skipCostText;
    fw::Ref<fw::Object> deliveriesParent;
    fw::Ref<fw::Button> parentButton;
    fw::Ref<fw::Object> touchTutorial;
    std::vector<fw::Ref<fw::Button>> skipButtons;
    fw::Ref<SkipButtonData> activeSkipData;
    bool lastInteractableState = true;

    // The mirrored entry's skip for energy, as if its own button were tapped.
    void OnSkipButton();
    // The mirrored entry's skip for an ad: taps the entry's own ad button, so one ad pays for one skip.
    void OnSkipButtonAd();
    void SetSkipButtonsInteractable(bool state);

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace ferrowind
