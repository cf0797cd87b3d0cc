#pragma once
// Sends a decoy customer: a visitor whose job the garage cannot do, who talks and drives away unpaid.
// While he is there a related part of the garage is not usable.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class InteractableData;

class DecoySpawnHandler : public fw::Component {
public:
    static inline fw::Ref<DecoySpawnHandler> instance;  // the first one created; empty once destroyed
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::FirstWins;

    fw::Ref<InteractableData> relatedAreaInteractable;

    void SpawnDecoy();
    // Called whenever a vehicle leaves, decoy or not.
    void ResetDecoy();

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
};

}  // namespace ferrowind
