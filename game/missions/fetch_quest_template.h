#pragma once
// A task finished by picking up a tool of the expected kind, or, for a person, by talking to the customer.
#include "game/missions/quests_base.h"
#include "game/core/vocabulary.h"

namespace ferrowind {

class FetchQuestTemplate : public QuestsBase {
public:
    InteractableType interactableToFetch = InteractableType::Wrench;
    fw::Ref<fw::Object> _toolToPick;

    void OnMissionInit() override;
    void OnMissionUpdate() override;
    void OnMissionFinish() override;
    bool CheckInteractables(InteractableData* picked) override;
    using QuestsBase::CheckInteractables;
};

}  // namespace ferrowind
