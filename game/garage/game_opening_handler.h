#pragma once
// Runs the first play's opening sequence and remembers whether the cricket match was played.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class GameOpeningHandler : public fw::Component {
public:
    static inline fw::Ref<GameOpeningHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    fw::Ref<fw::Object> tryCricketPanel;
    // The hub button that opens the naming panel.
    fw::Ref<fw::Object> renameButton;
    // The guide marker over the delivery spot, hidden once a parcel is picked up.
    fw::Ref<fw::Object> deliveryAreaNavigationObject;
    bool changedName = false;
    // The opening's teaching steps of the shop: an order was placed; it was delivered (or skipped).
    bool itemOrdered = false;
    bool itemDelivered = false;

    bool GetPlayedCricketPref() const;
    void CheckPlayedCricket();
    // Forgets that the match was played, so the invitation comes again.
    void ResetCricketPref();

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
};

}  // namespace ferrowind
