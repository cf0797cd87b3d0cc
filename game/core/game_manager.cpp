/*
 * Runs the workshop scene's screen flow and holds what the other systems share: the panels, the
 * two cameras, the tool table, the confirmation dialog and the job gauge. Start leaves the player
 * on the live menu; the play button waits out a loading panel and then calls EnterWorkshop, which
 * switches the camera, lets Update track deliveries and starts the timed ads. A finished mission
 * goes through the complete panel into the car-leaving cut-scene, whose end brings the gameplay
 * panel back. Other managers are looked up when needed and may be absent; their step is then
 * skipped.
 */
#include "game/core/game_manager.h"

#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "game/core/app_reset_utility.h"
#include "game/core/sound_manager.h"
#include "game/core/stored_keys.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/oil/siphoning_handler.h"
#include "game/jobs/stickers/car_sticker_handler.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/scenes/workshop_scene.h"
#include "game/services/ads_code_dravik.h"
#include "game/vehicles/car_data_holder.h"
#include "game/shop/shop_order_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/window/url_opener.h"

namespace ferrowind {

using fw::Log;
using fw::Prefs;

namespace {
// The oil job of the customer's vehicle, if one is here.
SiphoningHandler* CurrentSiphoning(const fw::Ref<fw::Object>& car) {
    // Null means either no car or a car without an oil job, so callers have one pointer to test.
    fw::Object* o = car.Get();
    return o ? o->GetComponent<SiphoningHandler>() : nullptr;
}

// Changes the alpha alone; the group's object stays active.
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
    // The body is kinematic while the transform is written, so the physics does not push the tool
    // in the middle of the move.
    if (body) body->isKinematic = true;
    // The lift button and the close sign keep their place; they get just the collider, body and
    // display steps.
    if (interactableType != InteractableType::LiftButton && interactableType != InteractableType::CloseSign) {
        o->transform.SetPosition(originalPosition);
        o->transform.localScale = originalScale;
        // The rotation follows from the kind, not from a saved value: a wrench rests at -90
        // degrees about x, any other tool unrotated.
        o->transform.SetRotation(interactableType == InteractableType::Wrench ? fw::Quat::Euler(-90, 0, 0)
                                                                                : fw::Quat::Identity());
    }
    // The stock display on the object shows again.
    for (fw::Transform* child : o->transform.Children())
        if (child->object().GetComponentInChildren<fw::Canvas>(true)) child->object().SetActive(true);
    // The body ends up dynamic even if it was kinematic before the call.
    if (body) body->isKinematic = false;
}

// ---------------------------------------------------------------- start-up

void GameManager::Awake() { fw::PublishInstance(instance, this, kDuplicateRule); }

void GameManager::Start() {
    Log::SetEnabled(false);
    fw::Time::SetTargetFrameRate(60);
    SetAlpha(statusCanvasGroup, 0);
    // The key is stored when the welcome screen is closed, so quitting while it is open brings it
    // back at the next start.
    if (keys::Get(keys::ShownWelcomeScreen) == 0) ShowWelcomeScreen();
    SetLiveMenu();
}

void GameManager::Update() {
    // EnterWorkshop sets this flag; until then the group keeps the alpha 0 that the live menu gave
    // it.
    if (!startCheckingDeliveries) return;
    bool anyDelivery = false;
    if (ShopOrderManager* orders = ShopOrderManager::instance.Get())
        if (fw::Object* parent = orders->deliveriesParent.Get()) anyDelivery = parent->transform.ChildCount() > 0;
    // From the first workshop frame on, the number of children decides the alpha: one delivery
    // gives 1, none gives 0, whatever value other code had set before.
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
    keys::Set(keys::ShownWelcomeScreen, 1);
}

// This and SetPlayerCamera switch the two cameras as a pair, so that one is on and the other off
// after either call.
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

// The action is taken by value because the coroutine lives on after the call returns; a reference
// to the caller's temporary would dangle after the wait.
fw::Routine GameManager::LoadingRoutine(std::function<void()> action) {
    SetShown(loadingPanel, true);
    // Real time: a paused game still finishes loading.
    co_await fw::WaitRealSeconds(loadingWaitTime);
    // Closed before the action runs, so the panel does not cover what the action shows.
    SetShown(loadingPanel, false);
    if (action) action();
}

void GameManager::EnterWorkshop() {
    SetPlayerCamera();
    if (Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get()) ads->HideLargeBanner();
    // adTime is both the first delay and the interval, so no ad comes right on entry; zero or less
    // leaves the timed ads off.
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
    int playedOpening = keys::Get(keys::PlayedOpening);
    if (playedOpening == 0)
        if (QuestsManager* quests = QuestsManager::instance.Get()) quests->StartRandomMission();
    // The cut-scene branch needs playedOpening to be exactly 1 and cricket not yet played. With 0
    // a mission was started just above and the shop status is still checked here; with 1 and
    // cricket played it is checked too. A missing opening handler counts as not played.
    if (playedCricket || playedOpening != 1) {
        if (ShopStatusHandler* status = ShopStatusHandler::instance.Get()) status->SetChecking();
    } else {
        // StopCricketAnimation does not undo this, so the sign stays unusable until other code
        // sets the flag again.
        if (InteractableData* sign = closeSignInteractable.Get()) sign->canBeInteractedWith = false;
        PlayCricketAnimation();
        Log::Info("Playing Cricket Animation");
    }
}

// ---------------------------------------------------------------- shared services

void GameManager::AssignConfirmationPanel(const std::string& headingText, const std::string& descrText,
                                          std::function<void()> confirmAction, std::function<void()> cancelAction) {
    // One dialog serves all questions, so a new call replaces the texts and both actions; a
    // question still open is dropped without either of its actions running.
    if (fw::Label* h = confirmationHeadingText.Get()) h->text = headingText;
    if (fw::Label* d = confirmationDescrText.Get()) d->text = descrText;
    auto bind = [this](const fw::Ref<fw::Button>& button, std::function<void()> action) {
        fw::Button* b = button.Get();
        if (!b) return;
        // Without this the actions of earlier questions would run together with the new one.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this, action = std::move(action)] {
            // Hidden first, so the action may open the dialog again with new texts.
            SetShown(confirmationPanel, false);
            if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClickSound();
            // A null action makes a button that just closes the dialog.
            if (action) action();
        });
    };
    bind(confirmButton, std::move(confirmAction));
    bind(cancelButton, std::move(cancelAction));
    // Shown last, when both buttons already carry the new actions.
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
    // The prompt is set afresh each frame the target can be used; until then the bar names it only.
    if (fw::Label* p = itemPromptText.Get()) p->text.clear();
    // Sets the low layout again, or the bar would stay tall from the previous target's prompt.
    LayOutNameBar(false);
    SetShown(itemNameObject, true);
}

// Has to come after ShowNameBar, which clears the prompt. An empty prompt goes back to the
// one-line layout.
void GameManager::ShowActionPrompt(const std::string& prompt) {
    if (fw::Label* p = itemPromptText.Get()) p->text = prompt;
    LayOutNameBar(!prompt.empty());
}

void GameManager::LayOutNameBar(bool withPrompt) {
    // One line for the name alone; the prompt's line under it when there is one.
    if (fw::Object* bar = itemNameObject.Get()) fw::RectTransform::Of(*bar).sizeDelta.y = withPrompt ? 84.0f : 52.0f;
    // The name shifts with the height: it sits at -4 in the bar of 84 and at -6 in the bar of 52.
    if (fw::Label* l = itemNameText.Get())
        fw::RectTransform::Of(l->object()).anchoredPosition.y = withPrompt ? -4.0f : -6.0f;
}

void GameManager::HideNameBar() { SetShown(itemNameObject, false); }

void GameManager::ShowShopPanel() { SetShown(shopPanel, true); }

// Handles the first entry of the kind and stops; a kind that is not in the table changes nothing.
void GameManager::ReturnToolToRest(InteractableType kind) {
    for (ToolsData& tool : toolsDatabase) {
        if (tool.interactableType != kind) continue;
        // The parent is set before the revert because originalScale is written as a local scale,
        // which has to count under the rack and not under whatever held the tool. Without a rack
        // the tool keeps its parent and is still reverted.
        if (fw::Object* o = tool.interactableObject.Get())
            if (fw::Object* rack = toolsParent.Get()) o->transform.SetParent(rack, true);
        tool.RevertToOriginalPosition();
        return;
    }
}

fw::Object* GameManager::GetToolObject(InteractableType toolToGet) {
    for (auto& entry : toolsDatabase) {
        if (entry.interactableType != toolToGet) continue;
        if (fw::Object* o = entry.interactableObject.Get()) return o;
        // The first entry of the type decides: if its object is gone, later entries are not tried
        // and the warning follows.
        break;
    }
    Log::Warning("Tool of type " + std::string(NameOf(toolToGet)) + " not found in toolsDatabase!");
    return nullptr;
}

// Moves nothing; it makes the tools unusable until their flag is set again. Entries without an
// object or without interactable data are passed over.
void GameManager::ResetAllTools() {
    for (auto& entry : toolsDatabase)
        if (fw::Object* o = entry.interactableObject.Get())
            if (auto* data = o->GetComponent<InteractableData>()) data->canBeInteractedWith = false;
}

const fw::Template* GameManager::GetRandomCharacter() {
    // Needed before the draw, since an empty list has no valid index. With 4 templates the draw
    // gives 0 to 3.
    if (characterTemplates.empty()) return nullptr;
    return characterTemplates[size_t(fw::Random::Range(0, int(characterTemplates.size())))];
}

// The two lists are matched by position, so they must be kept in the same order. The search ends
// at the shorter one: with 5 characters and 3 dummies, the character at index 3 gets null.
const fw::Template* GameManager::GetRandomCharacterDummy(const fw::Template* choosenCharacter) {
    for (size_t i = 0; i < characterTemplates.size() && i < dummyCharacterTemplates.size(); ++i)
        if (characterTemplates[i] == choosenCharacter) return dummyCharacterTemplates[i];
    return nullptr;
}

std::string GameManager::GetRandomName() { return nameGenerationAsset.GetRandomName(); }

// Null has three causes callers must allow for: no active task list, no entry for the task's type,
// or an entry whose object is gone.
fw::Object* GameManager::GetFixingLocation() {
    QuestsManager* quests = QuestsManager::instance.Get();
    if (!quests || !quests->ActiveTaskList()) return nullptr;
    for (auto& loc : carFixLocations)
        if (loc.fixingLocationType == quests->ActiveTaskList()->taskType) return loc.fixingLocation.Get();
    return nullptr;
}

void GameManager::OpenSettings() { SetShown(settingsPanel, true); }
void GameManager::CloseSettings() { SetShown(settingsPanel, false); }

// ---------------------------------------------------------------- self-hiding notices and end of day

void GameManager::ShowDeliveryCompletedPanel() {
    SetShown(deliveryCompletedPanel, true);
    Invoke(&GameManager::HideDeliveryCompletedPanel, 2);
}

void GameManager::HideDeliveryCompletedPanel() { SetShown(deliveryCompletedPanel, false); }

void GameManager::ShowServiceNotAvailablePanel() {
    SetShown(serviceNotAvailablePanel, true);
    Invoke(&GameManager::HideServiceNotAvailablePanel, 2);
}

void GameManager::HideServiceNotAvailablePanel() { SetShown(serviceNotAvailablePanel, false); }

void GameManager::ShowDayEndPanel() { SetShown(endOfDayPanel, true); }

// ---------------------------------------------------------------- mission-complete panel

void GameManager::ShowCompletePanel(int levelRewardCoins, int levelRewardExp) {
    // Fills in the figures first and then opens the panel; calling the version without arguments
    // leaves the figures from the last time.
    if (fw::Label* l = levelCoinsReward.Get()) l->text = std::to_string(levelRewardCoins);
    if (fw::Label* l = levelExpReward.Get()) l->text = std::to_string(levelRewardExp);
    ShowCompletePanel();
}

void GameManager::ShowCompletePanel() {
    // The double reward offered on this panel is for this mission's kind, whatever runs when the ad pays.
    if (QuestsManager* quests = QuestsManager::instance.Get()) doubleRewardKind_ = quests->GetTaskType();
    PlayClick();
    SetShown(completePanel, true);
    // The gameplay panel and the status group come back through HideCompletePanel, when the
    // cut-scene it starts has ended.
    SetShown(gameplayPanel, false);
    SetAlpha(statusCanvasGroup, 0);
}

void GameManager::HideCompletePanel() {
    // The car gets its leave location before the quest moves on and before the cut-scene starts,
    // while carObject still refers to the car of the finished mission.
    if (fw::Object* car = carObject.Get())
        if (auto* vehicle = car->GetComponent<CarDataHolder>()) vehicle->ChangeCarLocationLeave();
    SetShown(completePanel, false);
    if (QuestsManager* quests = QuestsManager::instance.Get()) quests->MoveToNextTask(false);
    PlayCarLeaveAnimation();
    // Both reward panels close as well, so neither is left lying over the cut-scene.
    HideLevelUpPanel();
    HideUnlockingPanel();
}

void GameManager::DoubleReward() {
    PlayClick();
    // The mission is completed and paid its normal reward now; the ad only raises what the kind pays later.
    QuestsManager* quests = QuestsManager::instance.Get();
    // Read before HideCompletePanel, because that moves to the next task and GetTaskType may then
    // name another kind. The quest manager is asked just when no kind was recorded as the panel
    // opened.
    std::optional<TaskType> kind = doubleRewardKind_;
    if (!kind && quests) kind = quests->GetTaskType();
    HideCompletePanel();
    Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get();
    // The panel is closed by now, so a player without ads still goes on with the normal reward.
    if (!ads || !kind || TellIfAdsAreOff()) return;
    // Registered before the ad is shown, so the reward is in place when the ad ends. The callback
    // keeps its own copy of the kind and looks the quest manager up when it runs.
    ads->RewardedFunction(*this, [kind = *kind] {
        if (QuestsManager* q = QuestsManager::instance.Get()) q->DoubleTheReward(kind);
    });
    ads->ShowRewardedAd();
}

bool GameManager::TellIfAdsAreOff() {
    Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get();
    // A missing ad service also gives false, so callers test for that themselves; true means the
    // dialog is now open and no ad should be requested.
    if (!ads || !ads->RewardedAdsDeclined()) return false;
    AssignConfirmationPanel(kAdsOffHeading, kAdsOffDescription, [] {
        if (Ads_Code_Dravik* service = Ads_Code_Dravik::instance.Get()) service->ShowPrivacyOptions();
    }, nullptr);
    return true;
}

void GameManager::OpenPrivacyOptions() {
    PlayClick();
    if (Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get())
        ads->ShowPrivacyOptions();
    else
        Log::Warning("No ad service: there is no privacy choice to show");
}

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

// ---------------------------------------------------------------- cut-scenes

void GameManager::BeginCutScene(const fw::Ref<fw::Object>& view) {
    // Needs a matching EndCutScene with the same view, since the panel, the miscellaneous objects
    // and the two groups hidden here are brought back there. The deliveries group is left to
    // Update.
    SetShown(gameplayPanel, false);
    for (auto& o : miscStuff) SetShown(o, false);
    SetShown(view, true);
    SetAlpha(statusCanvasGroup, 0);
    SetAlpha(objectiveCanvasGroup, 0);
}

void GameManager::EndCutScene(const fw::Ref<fw::Object>& view) {
    SetShown(gameplayPanel, true);
    // Everything is switched fully on, not put back to an earlier state: an object hidden before
    // the cut-scene is visible after it.
    for (auto& o : miscStuff) SetShown(o, true);
    SetAlpha(statusCanvasGroup, 1);
    SetAlpha(objectiveCanvasGroup, 1);
    SetShown(view, false);
}

void GameManager::PlayCarLeaveAnimation() {
    BeginCutScene(carLeaveAnimator);
    // This time field ends the scene, not the animation itself, so it has to be at least as long
    // as the animation.
    Invoke(&GameManager::StopCarLeaveAnimation, carLeaveAnimationTime);
}

void GameManager::StopCarLeaveAnimation() { EndCutScene(carLeaveAnimator); }

void GameManager::PlayFirstTimeAnimation() {
    BeginCutScene(firstTimeAnimator);
    // During the first play the cut-scene is a step of the opening, until the garage has been named.
    GameOpeningHandler* opening = GameOpeningHandler::instance.Get();
    // Without an opening handler the garage counts as not named, and the step is still ended
    // during the first play.
    bool named = opening && opening->changedName;
    if (keys::Get(keys::PlayedOpening) == 0 && !named) GameOpeningHandler::EndStep(OpeningStep::NameGarage);
    Invoke(&GameManager::StopFirstTimeAnimation, firstTimeAnimationTime);
}

void GameManager::StopFirstTimeAnimation() {
    EndCutScene(firstTimeAnimator);
    // Stored at the end of the cut-scene, so quitting during it does not set the key.
    keys::Set(keys::PlayedBefore, 1);
}

void GameManager::PlayCricketAnimation() {
    GameOpeningHandler* opening = GameOpeningHandler::instance.Get();
    // Closed so it does not cover the cut-scene. StopCricketAnimation opens it afterwards whether
    // or not it was open before.
    if (opening) SetShown(opening->tryCricketPanel, false);
    BeginCutScene(playCricketAnimation);
    Invoke(&GameManager::StopCricketAnimation, playCricketAnimationTime);
}

void GameManager::StopCricketAnimation() {
    EndCutScene(playCricketAnimation);
    if (GameOpeningHandler* opening = GameOpeningHandler::instance.Get()) SetShown(opening->tryCricketPanel, true);
}

// ---------------------------------------------------------------- timed ad countdown

void GameManager::ShowRepeatedAds() {
    // A countdown still running when the next one is due starts over rather than running twice.
    StopRoutine(adCountdownRoutine);
    // The handle is kept so the next call can stop this countdown.
    adCountdownRoutine = StartRoutine(AdCountdownRoutine());
}

fw::Routine GameManager::AdCountdownRoutine() {
    SetShown(adIsComingPanel, true);
    // Four passes, for 3, 2, 1 and 0, of one second each: the ad is requested about four seconds
    // after the panel appears.
    for (int i = 3; i >= 0; --i) {
        if (fw::Label* l = adIsComingtext.Get()) l->text = "Ad is coming in " + std::to_string(i) + "...";
        // Real time: the countdown goes on while the game is paused.
        co_await fw::WaitRealSeconds(1);
    }
    SetShown(adIsComingPanel, false);
    // Cleared once the countdown is over, so the next ShowRepeatedAds has no finished routine to
    // stop.
    adCountdownRoutine = {};
    if (Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get()) ads->ShowInterstitialAd();
}

// ---------------------------------------------------------------- pause, home, quit and reset

void GameManager::PauseGame() {
    if (Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get()) ads->ShowStaticInterstitialAd();
    SetShown(pausePanel, true);
    fw::Time::SetTimeScale(0);
}

void GameManager::ResumeGame() {
    fw::Time::SetTimeScale(1);
    SetShown(pausePanel, false);
}

void GameManager::HomeButton() {
    // The stored action holds a Ref and checks it on the click, since the manager may be gone by
    // then.
    fw::Ref<GameManager> self(this);
    AssignConfirmationPanel("Confirm Action", "Are you sure you want to return to home screen? The day will end.",
                            [self] {
                                GameManager* hub = self.Get();
                                if (!hub) return;
                                // The time scale is not tied to this object, so it goes back to 1
                                // before the scene loads; otherwise the new scene would start with
                                // time standing still.
                                hub->ResumeGame();
                                // Leaving ends the day, unless it was already closed (and counted) at the sign.
                                if (DayNightCycleHandler* day = DayNightCycleHandler::instance.Get())
                                    if (!day->dayCounted) day->SetDayNumber();
                                hub->engine().LoadScene(kWorkshopBuildIndex);
                            },
                            nullptr);
}

void GameManager::QuitGame() {
    fw::Ref<GameManager> self(this);
    AssignConfirmationPanel("Quit Game", "Are you sure you want to quit the game?",
                            [self] {
                                if (GameManager* hub = self.Get()) hub->engine().Quit();
                            },
                            nullptr);
}

void GameManager::ResetStorageButton() {
    AssignConfirmationPanel("Reset All Data",
                            "Are you sure you want to reset all game data? This action cannot be undone.",
                            [self = fw::Ref<GameManager>(this)] {
                                std::string why;
                                // On success the restart has been requested and nothing is left to
                                // do; on refusal the string holds the reason shown below.
                                if (AppResetUtility::ClearAllDataAndRestart(&why)) return;
                                // Nothing was erased: say why, with nothing more to confirm.
                                if (GameManager* hub = self.Get())
                                    hub->AssignConfirmationPanel("Reset Not Possible", why, nullptr, nullptr);
                            },
                            nullptr);
}

void GameManager::MoreGames() { OpenStorePage(); }
void GameManager::RateUs() { OpenStorePage(); }

void GameManager::OpenStorePage() {
    if (storeUrl.empty()) {
        Log::Warning("No store address is set for this scene");
        return;
    }
    fw::UrlOpener::Open(storeUrl);
}

// ---------------------------------------------------------------- free rewards

void GameManager::GiveFreeCoins(int amount) {
    Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get();
    if (!ads || TellIfAdsAreOff()) return;
    // Nothing is paid at this point: the amount travels in the callback, which is registered
    // before the ad is shown. GiveFreeEnergy works the same way.
    ads->RewardedFunction(*this, [amount] {
        if (PlayerProgressManager* progress = PlayerProgressManager::instance.Get()) progress->UpdateCoins(amount);
    });
    ads->ShowRewardedAd();
}

void GameManager::GiveFreeEnergy(int amount) {
    Ads_Code_Dravik* ads = Ads_Code_Dravik::instance.Get();
    if (!ads || TellIfAdsAreOff()) return;
    ads->RewardedFunction(*this, [amount] {
        if (PlayerProgressManager* progress = PlayerProgressManager::instance.Get()) progress->UpdateEnergy(amount);
    });
    ads->ShowRewardedAd();
}

// ---------------------------------------------------------------- skip-mission panel

void GameManager::ShowSkipMissionPanel(int cost, std::function<void()> actionToPerform, bool /*isAd*/) {
    // The last parameter is ignored; both buttons are set up on every call.
    if (fw::Label* l = skipMissionCostText.Get()) l->text = std::to_string(cost);
    SetShown(skipMissionPanel, true);
    fw::Ref<GameManager> self(this);
    if (fw::Button* ad = skipButtonAD.Get()) {
        ad->onClick.RemoveAllListeners();
        ad->onClick.AddListener([self, actionToPerform] {
            if (actionToPerform) actionToPerform();
            if (GameManager* hub = self.Get()) SetShown(hub->skipMissionPanel, false);
        });
    }
    if (fw::Button* energy = skipButton.Get()) {
        // Listeners from an earlier call are dropped, so a press acts on the latest cost and
        // action and not on those of past missions too.
        energy->onClick.RemoveAllListeners();
        energy->onClick.AddListener([self, cost, actionToPerform] {
            GameManager* hub = self.Get();
            if (!hub) return;
            // Without a progress manager the press ends in the same message as too little energy.
            PlayerProgressManager* progress = PlayerProgressManager::instance.Get();
            if (progress && cost < progress->energyAvailable) {
                if (actionToPerform) actionToPerform();
                SetShown(hub->skipMissionPanel, false);
                return;
            }
            // The skip panel stays open behind the message, so the player can still choose there.
            hub->AssignConfirmationPanel(
                "Not Enough Energy",
                "You do not have enough energy to skip this mission. Please recharge your energy and try again.",
                nullptr, nullptr);
        });
    }
}

// ---------------------------------------------------------------- tool switches

void GameManager::SetAsStickerRemover() {
    // The same handler serves both tools: true selects the remover here, false the polish in
    // SetAsPolish.
    Log::Info("SETTING AS STICKER REMOVER");
    if (fw::Object* car = carObject.Get())
        if (auto* stickers = car->GetComponent<CarStickerHandler>()) stickers->ShowTool(true);
}
void GameManager::SetAsPolish() {
    Log::Info("SETTING AS POLISH");
    if (fw::Object* car = carObject.Get())
        if (auto* stickers = car->GetComponent<CarStickerHandler>()) stickers->ShowTool(false);
}
// Tube and bottle are swapped as a pair here and in SetAsGasBottle, so the one not in use is
// hidden. Without an oil job nothing changes.
void GameManager::SetAsSiphoningTube() {
    Log::Info("SETTING AS SIPHONING TUBE");
    if (SiphoningHandler* oil = CurrentSiphoning(carObject)) {
        if (fw::Object* tube = oil->siphoningTubeObject.Get()) tube->SetActive(true);
        if (fw::Object* bottle = oil->gasBottleObject.Get()) bottle->SetActive(false);
    }
}

void GameManager::SetAsGasBottle() {
    Log::Info("SETTING AS GAS BOTTLE");
    if (SiphoningHandler* oil = CurrentSiphoning(carObject)) {
        if (fw::Object* tube = oil->siphoningTubeObject.Get()) tube->SetActive(false);
        if (fw::Object* bottle = oil->gasBottleObject.Get()) bottle->SetActive(true);
    }
}

// Disables one button as it enables the other, which leaves the player a single way to switch.
void GameManager::ChangeButtonToGasCan() {
    if (fw::Button* b = changeToSiphoningButton.Get()) b->interactable = false;
    if (fw::Button* b = changeToGasCanButton.Get()) b->interactable = true;
}

void GameManager::ChangeButtonToSiphoning() {
    if (fw::Button* b = changeToSiphoningButton.Get()) b->interactable = true;
    if (fw::Button* b = changeToGasCanButton.Get()) b->interactable = false;
}

// ---------------------------------------------------------------- the oil-change gauge

void GameManager::IncreaseToolFillAmount() {
    // Grows with time, not with the number of calls: at a fillSpeed of 0.25 a frame of 0.02 s adds
    // 0.005, and a full gauge takes 4 seconds.
    currentFill = std::clamp(currentFill + fillSpeed * fw::Time::DeltaTime(), 0.0f, 1.0f);
    if (fw::Image* i = toolFillImage.Get()) i->fillAmount = currentFill;
}

// Reads the image and not currentFill, so it also gives the progress of the siphoning and gas
// bars, which write to the image directly. No image reads as 0.
float GameManager::GetToolValue() const {
    const fw::Image* i = toolFillImage.Get();
    return i ? i->fillAmount : 0;
}

// Both values must go: with currentFill left, the next increase would jump back to the old level.
// The two bars share this image and do nothing while it is full, so a new fill needs this reset
// first.
void GameManager::ResetToolFill() {
    currentFill = 0;
    if (fw::Image* i = toolFillImage.Get()) i->fillAmount = 0;
}

void GameManager::IncreaseSiphoningBar() {
    fw::Image* bar = toolFillImage.Get();
    if (!bar || bar->fillAmount >= 1) return;
    // Not clamped: the last step may leave the bar a little over full, which still counts as done.
    bar->fillAmount += 0.005f;
    // The bar needs about 200 calls from empty, so a visible jar grows by about 0.02 in height
    // over a whole run.
    if (SiphoningHandler* oil = CurrentSiphoning(carObject))
        if (fw::Object* jar = oil->cylinderObject.Get(); jar && jar->activeInHierarchy())
            jar->transform.localScale = {1, jar->transform.localScale.y + 1e-4f, 1};
    // Reached once per fill, as further calls return at the top while the bar is full.
    if (bar->fillAmount >= 1) DoneSiphoning();
}

void GameManager::IncreaseGasingBar() {
    fw::Image* bar = toolFillImage.Get();
    if (!bar || bar->fillAmount >= 1) return;
    // The pour animation starts once per press; OnGasButtonRelease clears the flag so the next
    // press starts it again.
    if (!insertAnimPlayed) {
        if (SiphoningHandler* oil = CurrentSiphoning(carObject))
            if (fw::Animator* pour = oil->gasAnimator.Get()) {
                // A release that came while the bottle stood upright must not tip it back at once.
                pour->ResetTrigger("Stop");
                pour->SetTrigger("Insert");
            }
        insertAnimPlayed = true;
    }
    // A fixed step per call, whatever the frame time: about 1000 calls fill the bar, five times as
    // many as for siphoning.
    bar->fillAmount = std::clamp(bar->fillAmount + 0.001f, 0.0f, 1.0f);
    if (bar->fillAmount >= 1) DoneGasing();
}

void GameManager::OnGasButtonRelease() {
    if (SiphoningHandler* oil = CurrentSiphoning(carObject))
        if (fw::Animator* pour = oil->gasAnimator.Get()) {
            // Mirrors the press: an Insert not yet taken is cleared, or the bottle could tip after
            // the button was let go.
            pour->ResetTrigger("Insert");
            pour->SetTrigger("Stop");
        }
    insertAnimPlayed = false;
}

void GameManager::DoneSiphoning() {
    if (SiphoningHandler* oil = CurrentSiphoning(carObject)) oil->DoneRemovingGas();
}

void GameManager::DoneGasing() {
    // Finishing the refill closes the panel; DoneSiphoning leaves it open.
    SetShown(siphoningPanel, false);
    if (SiphoningHandler* oil = CurrentSiphoning(carObject)) oil->DoneAddingGas();
}

// ---------------------------------------------------------------- drop check

void GameManager::CheckDrop(InteractableType iT) {
    // A kind that is not in the tool table is ignored, so with an empty table nothing is dropped.
    bool isTool = std::any_of(toolsDatabase.begin(), toolsDatabase.end(),
                              [iT](const ToolsData& t) { return t.interactableType == iT; });
    if (!isTool) return;
    if (fw::Object* player = playerObject.Get())
        if (auto* hands = player->GetComponent<InteractionHandler>()) hands->OnDropButtonPressed();
}

void GameManager::PlayClick() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClickSound();
}

}  // namespace ferrowind
