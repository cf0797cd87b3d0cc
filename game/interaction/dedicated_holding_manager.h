#pragma once
// Objects the player "holds" by swapping models: a ready-made in-hand model shows while the one in the
// scene hides, and dropping swaps them back.
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

struct DedicatedHolderData {
    InteractableType interactableType = InteractableType::SoapMachine;
    fw::Ref<fw::Object> objectInHand;
    fw::Ref<fw::Object> objectInScene;
};

class DedicatedHoldingManager : public fw::Component {
public:
    static inline fw::Ref<DedicatedHoldingManager> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::FirstWins;
    std::vector<DedicatedHolderData> dedicatedHolderDataList;

    bool CheckInList(InteractableType interactableToCheck) const;
    void CheckForDedicated(InteractableType interactableToCheck, bool isGrabbing);

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
};

}  // namespace ferrowind
