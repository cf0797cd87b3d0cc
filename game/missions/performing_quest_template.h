#pragma once
// A task a job component finishes itself (bolts out, tyre turned, oil filled ...); it may only put the guide
// marker over the object to work on.
#include "game/missions/quests_base.h"
#include "game/core/vocabulary.h"

namespace ferrowind {

class PerformingQuestTemplate : public QuestsBase {
public:
    InteractableType navigationToInteractable = InteractableType::Vehicle;
    bool shouldNavigate = false;
    fw::Ref<InteractableData> navigationInteractable;

    void OnMissionInit() override;
    void OnMissionFinish() override;
    InteractableData* GetNavigationTarget(InteractableType kind) const;
};

}  // namespace ferrowind
