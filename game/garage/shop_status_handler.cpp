#include "game/garage/shop_status_handler.h"

#include <charconv>
#include <string>

#include "game/achievements/achievement_tracker.h"
#include "game/core/stored_keys.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/garage/game_opening_handler.h"
#include "game/missions/quests_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

namespace {

const char* NameOf(ShopStatusHandler::GarageStatus s) {
    return s == ShopStatusHandler::GarageStatus::Open ? "Open" : "Close";
}

// A number as the player would write it: 7, 7.5.
std::string Seconds(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

}  // namespace

void ShopStatusHandler::Awake() {
    // A duplicate removes only itself: the object it sits on carries other managers.
    fw::PublishInstance(instance, this, kDuplicateRule);
}

void ShopStatusHandler::ToggleGarageStatus() {
    // Opened once a day: the sign stays unusable until the day is over.
    if (InteractableData* sign = relatedInteractable.Get()) sign->canBeInteractedWith = false;

    garageStatus = garageStatus == GarageStatus::Open ? GarageStatus::Close : GarageStatus::Open;
    fw::Label* text = closeSignText.Get();
    if (text) text->text = NameOf(garageStatus);

    DayNightCycleHandler* day = DayNightCycleHandler::instance.Get();
    bool dayGoesOn = day ? day->stillTimeRemaining : true;
    timeSpentClosed = 0;
    reminderTriggered = false;
    if (garageStatus == GarageStatus::Close && dayGoesOn) {
        startChecking = true;
        if (text) text->color = fw::Color{1, 0, 0, 1};
    } else {
        startChecking = false;
        if (fw::Object* panel = openShopPanelObject.Get()) panel->SetActive(false);
        // A garage closed after the end of the day shows green too.
        if (text) text->color = fw::Color{0, 1, 0, 1};
    }

    QuestsManager* quests = QuestsManager::instance.Get();
    if (GameOpeningHandler::EndStep(OpeningStep::OpenGarage))
        fw::Log::Info("First garage opening completed, moving to next task.");
    if (AchievementTracker* tracker = AchievementTracker::Instance.Get())
        tracker->ReportEvent(AchievementEvent::OpenShop, 1, InteractableType::Vehicle, TaskType::PunctureFix, false);
    // Harmless once the day is over or a mission runs: the mission manager guards itself.
    if (quests) quests->Invoke(&QuestsManager::StartRandomMission, 5);
}

void ShopStatusHandler::ResetInteractable() {
    if (InteractableData* sign = relatedInteractable.Get()) sign->canBeInteractedWith = true;
}

void ShopStatusHandler::OnGarageClosedTooLong() {
    if (fw::Object* panel = openShopPanelObject.Get()) panel->SetActive(true);
    fw::Log::Info("Garage has been closed for " + Seconds(reminderTimeFrame) + " seconds.");
}

void ShopStatusHandler::Update() {
    if (!startChecking || garageStatus != GarageStatus::Close || reminderTriggered) return;
    if (keys::Get(keys::PlayedOpening) == 0) return;
    timeSpentClosed += fw::Time::DeltaTime();
    if (timeSpentClosed >= reminderTimeFrame) {
        reminderTriggered = true;
        OnGarageClosedTooLong();
    }
}

}  // namespace ferrowind
