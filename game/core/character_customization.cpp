#include "game/core/character_customization.h"

#include <algorithm>

#include "game/interaction/interactable_data.h"
#include "platform/core/time.h"
#include "platform/render/outline.h"

namespace ferrowind {

void CharacterCustomization::OnEnable() {
    for (const auto* parts : {&headObjects, &chestObjects, &armObjects, &beltObjects, &legObjects, &feetObjects,
                              &noseObjects, &hairObjects, &faceObjects, &eyeObjects, &eyeBrowObjects, &earObjects})
        ChooseOne(*parts);
}

void CharacterCustomization::ChooseOne(const std::vector<fw::Ref<fw::Object>>& parts) {
    if (parts.empty()) return;
    for (const auto& part : parts)
        if (fw::Object* o = part.Get()) o->SetActive(false);
    // A chosen entry that is missing leaves this kind of part empty.
    fw::Object* chosen = parts[size_t(fw::Random::Range(0, int(parts.size())))].Get();
    if (!chosen) return;
    chosen->SetActive(true);
    // Re-enabling the character chooses again: reuse the part's outline rather than stacking another.
    fw::Outline* outline = chosen->GetComponent<fw::Outline>();
    if (!outline) {
        outline = chosen->AddComponent<fw::Outline>();
        // Off until the player looks at the character, as the character's other outlines are.
        outline->SetEnabled(false);
    }
    InteractableData* data = GetComponentInParent<InteractableData>(true);
    if (!data) return;
    auto& list = data->outlinedObjects;
    if (std::find(list.begin(), list.end(), fw::Ref<fw::Outline>(outline)) == list.end()) list.emplace_back(outline);
}

}  // namespace ferrowind
