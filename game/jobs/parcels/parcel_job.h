#pragma once
// A delivered parcel in the player's hands: it is used only on the station of the supply inside, where it
// is unpacked (refused when that supply is already full), and refused everywhere else.
#include "game/jobs/job.h"

namespace ferrowind {

class ParcelJob final : public Job {
public:
    bool LeadsWhileCarried(const InteractableData& held) const override;
    bool CanUseOn(const InteractableData& held, const InteractableData& target) const override;
    bool UseOn(InteractionHandler& hands, InteractableData& held, InteractableData& target) override;
    // A parcel taken up: the opening's marker over the delivery area has done its work.
    void PickedUp(InteractionHandler& hands, InteractableData& held) override;
};

}  // namespace ferrowind
