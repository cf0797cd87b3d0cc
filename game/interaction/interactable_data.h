#pragma once
// Makes a scene object something the player can look at and use: what it is, how it is held, whether it
// may be used now, the name shown for it, and the outline parts that highlight it.
#include <string>
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/core/component.h"
#include "platform/render/outline.h"

namespace ferrowind {

class InteractableData : public fw::Component {
public:
    InteractableType interactableType = InteractableType::Vehicle;
    // Kept for the scene data; nothing reads it.
    std::vector<InteractableType> interactableRequired;
    HoldingPosition holdingPosition = HoldingPosition::None;
    bool canBeInteractedWith = true;
    std::string nameToShow;
    std::vector<fw::Ref<fw::Outline>> outlinedObjects;

    void ShowOutlines(bool value);
    void ShowNavigationObject(bool value);
    void CheckSpecialOffsets();
    const std::string& GetNameToShow() const { return nameToShow; }

protected:
    void Start() override;
};

}  // namespace ferrowind
