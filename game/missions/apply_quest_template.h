#pragma once
// A task finished by using a held thing of one kind on a target of another kind.
#include "game/missions/quests_base.h"
#include "game/core/vocabulary.h"

namespace ferrowind {

class ApplyQuestTemplate : public QuestsBase {
public:
    InteractableType interactableRequired = InteractableType::Wrench;
    InteractableType interactableCurrent = InteractableType::Vehicle;
    fw::Ref<InteractableData> targetInteractable;

    void OnMissionInit() override;
    void OnMissionUpdate() override;
    void OnMissionFinish() override;
    bool CheckInteractables(InteractableData* held, InteractableData* target) override;
    using QuestsBase::CheckInteractables;

private:
    InteractableData* FindTarget() const;
};

}  // namespace ferrowind
