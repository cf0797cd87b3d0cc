#pragma once
// Builds a customer from random body parts: one part of each kind is shown and outlined, and the outlines
// join the character's InteractableData so the whole figure lights up when looked at.
#include <vector>

#include "platform/core/component.h"

namespace ferrowind {

class CharacterCustomization : public fw::Component {
public:
    std::vector<fw::Ref<fw::Object>> headObjects, chestObjects, armObjects, beltObjects, legObjects, feetObjects,
        noseObjects, hairObjects, faceObjects, eyeObjects, eyeBrowObjects, earObjects;

protected:
    void OnEnable() override;

private:
    void ChooseOne(const std::vector<fw::Ref<fw::Object>>& parts);
};

}  // namespace ferrowind
