/*
 * Counts a vehicle's dirt spots through the wash. Spots start hidden, SetupSE shows them, and each
 * soaped spot joins activatedSmokeEffects until that list is as long as smokeEffects; then the
 * phase turns to Rinsing. Rinsed spots leave the list, and emptying it completes the wash. Both
 * ends advance the mission.
 */
#include "game/jobs/wash/soap_visibility_handler.h"

#include <algorithm>

#include "game/jobs/wash/soap_effect_interaction_check.h"
#include "game/missions/quests_manager.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace ferrowind {

void SoapVisibilityHandler::Awake() {
    for (auto& spot : smokeEffects)
        if (fw::Object* o = spot.Get()) o->SetActive(false);
}

void SoapVisibilityHandler::SetupSE() {
    activatedSmokeEffects.clear();
    for (auto& spot : smokeEffects) {
        fw::Object* o = spot.Get();
        if (!o) continue;
        o->SetActive(true);
        if (auto* c = o->GetComponent<fw::Collider>()) c->SetEnabled(true);
    }
}

bool SoapVisibilityHandler::Foaming(const fw::Object& spot) const {
    return std::any_of(activatedSmokeEffects.begin(), activatedSmokeEffects.end(),
                       [&spot](const fw::Ref<fw::Object>& r) { return r.Get() == &spot; });
}

void SoapVisibilityHandler::UpdateSEPositive(fw::Object& interactedSE) {
    // A spot may be listed only once, because the phase ends on a plain count: a duplicate would
    // start the rinsing with a spot still dry.
    if (currentPhase != WashPhase::Soaping || Foaming(interactedSE)) return;
    activatedSmokeEffects.emplace_back(&interactedSE);
    // With six spots, the fifth returns here and the sixth goes on to switch the phase.
    if (activatedSmokeEffects.size() < smokeEffects.size()) return;
    fw::Log::Info("ALL SOAP EFFECTS ENABLED");
    currentPhase = WashPhase::Rinsing;
    if (QuestsManager* q = QuestsManager::instance.Get()) q->MoveToNextTask(true);
}

void SoapVisibilityHandler::UpdateSENegative(fw::Object& interactedSE) {
    // A spot already rinsed is no longer listed, so reporting it again cannot advance the mission
    // twice.
    if (currentPhase != WashPhase::Rinsing || !Foaming(interactedSE)) return;
    std::erase_if(activatedSmokeEffects, [&interactedSE](const fw::Ref<fw::Object>& r) { return r.Get() == &interactedSE; });
    if (!activatedSmokeEffects.empty()) return;
    fw::Log::Info("EVERYTHING CLEANED");
    if (QuestsManager* q = QuestsManager::instance.Get()) q->MoveToNextTask(true);
}

}  // namespace ferrowind
