#pragma once
// Counts gameplay events into the achievement records.
#include "game/core/vocabulary.h"
#include "platform/core/component.h"

namespace ferrowind {

class AchievementTracker : public fw::Component {
public:
    static inline fw::Ref<AchievementTracker> Instance;

    void ReportEvent(AchievementEvent evt, int amount, InteractableType interactable, TaskType task, bool isBike);

protected:
    void Awake() override;
};

}  // namespace ferrowind
