#include "game/core/game_manager.h"

#include "game/core/sound_manager.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/quests_manager.h"
#include "game/services/ads_code_dravik.h"
#include "game/shop/shop_order_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/prefs.h"
#include "platform/ui/canvas.h"

namespace ferrowind {

using fw::Log;
using fw::Prefs;

namespace {
void SetAlpha(const fw::Ref<fw::CanvasGroup>& g, float alpha) {
    if (fw::CanvasGroup* group = g.Get()) group->alpha = alpha;
}
void SetCameraOn(const fw::Ref<fw::Camera>& c, bool on) {
    if (fw::Camera* cam = c.Get()) cam->SetEnabled(on);
}
}  // namespace

// ---------------------------------------------------------------- ToolsData

void ToolsData::RevertToOriginalPosition() {
    fw::Object* o = interactableObject.Get();
    if (!o) return;
    auto* collider = o->GetComponent<fw::Collider>();
    auto* body = o->GetComponent<fw::Rigidbody>();
    if (collider) collider->SetEnabled(true);
    if (body) body->isKinematic = true;
    if (interactableType != InteractableType::LiftButton && interactableType != InteractableType::CloseSign) {
        o->transform.SetPosition(originalPosition);
        o->transform.localScale = originalScale;
        o->transform.SetRotation(interactableType == InteractableType::Wrench ? fw::Quat::Euler(-90, 0, 0)
                                                                                : fw::Quat::Identity());
    }
    // The stock display on the object shows again.
    for (fw::Transform* child : o->transform.Children())
        if (child->object().GetComponentInChildren<fw::Canvas>(true)) child->object().SetActive(true);
    if (body) body->isKinematic = false;
}

// ---------------------------------------------------------------- start-up

void GameManager::Awake() { instance = this; }

void GameManager::Start() {
    Log::SetEnabled(false);
    fw::Time::SetTargetFrameRate(60);
    SetAlpha(statusCanvasGroup, 0);
    if (Prefs::Current().GetInt("ShownWelcomeScreen", 0) == 0) ShowWelcomeScreen();
    SetLiveMenu();
}

void GameManager::Update() {
    if (!startCheckingDeliveries) return;
    bool anyDelivery = false;
    if (ShopOrderManager* orders = ShopOrderManager::instance.Get())
        if (fw::Object* parent = orders->deliveriesParent.Get()) anyDelivery = parent->transform.ChildCount() > 0;
    SetAlpha(deliveriesCanvasGroup, anyDelivery ? 1.0f : 0.0f);
}

void GameManager::ShowWelcomeScreen() {
    SetShown(mainMenuPanel, false);
    SetShown(dailyRewardsPanel, false);
    SetShown(welcomePanel, true);
}

void GameManager::HideWelcomeScreen() {
    SetShown(welcomePanel, false);
    SetShown(dailyRewardsPanel, true);
    SetShown(mainMenuPanel, true);
    if (Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get()) ads->ShowSmallBanner();
    Prefs::Current().SetInt("ShownWelcomeScreen", 1);
}

void GameManager::SetLiveMenu() {
    SetAlpha(deliveriesCanvasGroup, 0);
    SetCameraOn(liveMenuCamera, true);
    SetCameraOn(playerCamera, false);
}

void GameManager::SetPlayerCamera() {
    SetCameraOn(liveMenuCamera, false);
    SetCameraOn(playerCamera, true);
}

void GameManager::PlayButton() { StartRoutine(LoadingRoutine([this] { EnterWorkshop(); })); }

fw::Routine GameManager::LoadingRoutine(std::function<void()> action) {
    SetShown(loadingPanel, true);
    // Real time: a paused game still finishes loading.
    co_await fw::WaitRealSeconds(loadingWaitTime);
    SetShown(loadingPanel, false);
    if (action) action();
}

void GameManager::EnterWorkshop() {
    SetPlayerCamera();
    if (Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get()) ads->HideLargeBanner();
    if (adTime > 0) InvokeRepeating(&GameManager::ShowRepeatedAds, adTime, adTime);
    startCheckingDeliveries = true;
    SetAlpha(deliveriesCanvasGroup, 1);
    SetAlpha(statusCanvasGroup, 1);
    SetShown(mainMenuPanel, false);
    SetShown(gameplayPanel, true);

    GameOpeningHandler* opening = GameOpeningHandler::instance.Get();
    DayNightCycleHandler* day = DayNightCycleHandler::instance.Get();
    bool playedCricket = opening && opening->GetPlayedCricketPref();
    Log::Info("PLAYED CRICKET PREF: " + std::string(playedCricket ? "True" : "False") +
              ", DAY NUMBER: " + std::to_string(day ? day->GetDayNumber() : 0));
    int playedOpening = Prefs::Current().GetInt("PlayedOpening", 0);
    if (playedOpening == 0)
        if (QuestsManager* quests = QuestsManager::instance.Get()) quests->StartRandomMission();
    if (playedCricket || playedOpening != 1) {
        if (ShopStatusHandler* status = ShopStatusHandler::instance.Get()) status->SetChecking();
    } else {
        if (InteractableData* sign = closeSignInteractable.Get()) sign->canBeInteractedWith = false;
        PlayCricketAnimation();
        Log::Info("Playing Cricket Animation");
    }
}

// ---------------------------------------------------------------- shared services

void GameManager::AssignConfirmationPanel(const std::string& headingText, const std::string& descrText,
                                          std::function<void()> confirmAction, std::function<void()> cancelAction) {
    if (fw::Label* h = confirmationHeadingText.Get()) h->text = headingText;
    if (fw::Label* d = confirmationDescrText.Get()) d->text = descrText;
    auto bind = [this](const fw::Ref<fw::Button>& button, std::function<void()> action) {
        fw::Button* b = button.Get();
        if (!b) return;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this, action = std::move(action)] {
            // Hidden first, so the action may open the dialog again with new texts.
            SetShown(confirmationPanel, false);
            if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClickSound();
            if (action) action();
        });
    };
    bind(confirmButton, std::move(confirmAction));
    bind(cancelButton, std::move(cancelAction));
    SetShown(confirmationPanel, true);
}

void GameManager::HandleAllCanvasGroups(bool flag) {
    float a = flag ? 1.0f : 0.0f;
    SetAlpha(statusCanvasGroup, a);
    SetAlpha(deliveriesCanvasGroup, a);
    SetAlpha(objectiveCanvasGroup, a);
}

void GameManager::ShowNameBar(const std::string& name) {
    if (fw::Label* l = itemNameText.Get()) l->text = name;
    SetShown(itemNameObject, true);
}

void GameManager::HideNameBar() { SetShown(itemNameObject, false); }

void GameManager::ShowShopPanel() { SetShown(shopPanel, true); }

fw::Object* GameManager::GetToolObject(InteractableType toolToGet) {
    for (auto& entry : toolsDatabase) {
        if (entry.interactableType != toolToGet) continue;
        if (fw::Object* o = entry.interactableObject.Get()) return o;
        break;
    }
    Log::Warning("Tool of type " + std::string(NameOf(toolToGet)) + " not found in toolsDatabase!");
    return nullptr;
}

void GameManager::ResetAllTools() {
    for (auto& entry : toolsDatabase)
        if (fw::Object* o = entry.interactableObject.Get())
            if (auto* data = o->GetComponent<InteractableData>()) data->canBeInteractedWith = false;
}

const fw::Template* GameManager::GetRandomCharacter() {
    if (characterTemplates.empty()) return nullptr;
    return characterTemplates[size_t(fw::Random::Range(0, int(characterTemplates.size())))];
}

const fw::Template* GameManager::GetRandomCharacterDummy(const fw::Template* choosenCharacter) {
    for (size_t i = 0; i < characterTemplates.size() && i < dummyCharacterTemplates.size(); ++i)
        if (characterTemplates[i] == choosenCharacter) return dummyCharacterTemplates[i];
    return nullptr;
}

std::string GameManager::GetRandomName() { return nameGenerationAsset.GetRandomName(); }

fw::Object* GameManager::GetFixingLocation() {
    QuestsManager* quests = QuestsManager::instance.Get();
    if (!quests || !quests->_activeTaskList) return nullptr;
    for (auto& loc : carFixLocations)
        if (loc.fixingLocationType == quests->_activeTaskList->taskType) return loc.fixingLocation.Get();
    return nullptr;
}

void GameManager::OpenSettings() { SetShown(settingsPanel, true); }
void GameManager::CloseSettings() { SetShown(settingsPanel, false); }

// ---------------------------------------------------------------- level-up and unlocking panels

void GameManager::ShowLevelUpPanel(int cashReward, int energyReward) {
    if (fw::Label* l = cashRewardText.Get()) l->text = "+ " + std::to_string(cashReward);
    if (fw::Label* l = energyRewardText.Get()) l->text = "+ " + std::to_string(energyReward);
    SetShown(levelUpObject, true);
}

void GameManager::ShowUnlockingPanel(const std::string& unlockingSprite, const std::string& unlockingName) {
    if (fw::Image* i = unlockingImage.Get()) i->sprite = unlockingSprite;
    if (fw::Label* l = unlockingText.Get()) l->text = unlockingName;
    SetShown(unlockingObject, true);
}

void GameManager::HideLevelUpPanel() { SetShown(levelUpObject, false); }
void GameManager::HideUnlockingPanel() { SetShown(unlockingObject, false); }

// The countdown and the cut-scene come with the hub's flows.
void GameManager::ShowRepeatedAds() {}
void GameManager::PlayCricketAnimation() {}

}  // namespace ferrowind
