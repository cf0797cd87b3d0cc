#include "game/garage/area_unlock_handler.h"

#include <string>

#include "game/core/shutter_animation.h"
#include "game/core/stored_keys.h"
#include "game/garage/game_opening_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/quests_manager.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

namespace {

void SetUsable(fw::Object& o, bool usable) {
    if (auto* d = o.GetComponent<InteractableData>()) d->canBeInteractedWith = usable;
}

// A shutter slides up; anything else that closes the area goes away.
void OpenUp(fw::Object& o, AreaType area, bool announce) {
    if (auto* shutter = o.GetComponent<ShutterAnimation>()) {
        if (announce) fw::Log::Info("Opening Shutter Animation for " + std::string(NameOf(area)));
        shutter->OpenShutter();
    } else {
        o.SetActive(false);
    }
}

}  // namespace

void AreaUnlockHandler::FetchAreaData() {
    for (auto& entry : areaUnlockData) entry.isAreaUnlocked = fw::Prefs::Current().GetInt(keys::AreaUnlocked(entry.areaType), 0) == 1;
    for (auto& entry : areaUnlockData) {
        if (!entry.isAreaUnlocked) {
            if (fw::Label* price = entry.relatedPriceText.Get()) price->text = std::to_string(entry.unlockCost);
            continue;
        }
        for (auto& ref : entry.relatedObjects)
            if (fw::Object* o = ref.Get()) {
                OpenUp(*o, entry.areaType, false);
                SetUsable(*o, false);
            }
        for (auto& ref : entry.objectsToEnableOnUnlock)
            if (fw::Object* o = ref.Get()) {
                o->SetActive(true);
                SetUsable(*o, true);
            }
    }
}

bool AreaUnlockHandler::GetAreaUnlockStatus(AreaType areaType) const {
    for (const auto& entry : areaUnlockData)
        if (entry.areaType == areaType) return entry.isAreaUnlocked;
    return false;
}

int AreaUnlockHandler::GetAreaUnlockCost(AreaType areaType) const {
    int cost = 0;
    for (const auto& entry : areaUnlockData)
        if (entry.areaType == areaType) cost = entry.unlockCost;
    return cost;
}

void AreaUnlockHandler::UnlockArea(AreaType areaType) {
    AreaUnlockData* entry = nullptr;
    for (auto& e : areaUnlockData)
        if (e.areaType == areaType) {
            entry = &e;
            break;
        }
    if (!entry) return;
    entry->isAreaUnlocked = true;
    fw::Prefs::Current().SetInt(keys::AreaUnlocked(areaType), 1);
    for (auto& ref : entry->relatedObjects)
        if (fw::Object* o = ref.Get()) OpenUp(*o, areaType, true);
    // During the opening the main area's things are handed out step by step.
    bool keepOff = areaType == AreaType::MainArea && keys::Get(keys::PlayedOpening) == 0;
    for (auto& ref : entry->objectsToEnableOnUnlock)
        if (fw::Object* o = ref.Get()) {
            o->SetActive(true);
            if (!keepOff) SetUsable(*o, true);
        }
    // Buying the garage ends the opening's first step, and only that step: the move on comes after the area is
    // stored, so the step saved with it never runs ahead of a barrier still shut.
    if (areaType == AreaType::MainArea) GameOpeningHandler::EndStep(OpeningStep::BuyGarage);
}

}  // namespace ferrowind
