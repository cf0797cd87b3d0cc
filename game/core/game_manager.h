#pragma once
// The workshop's hub: holds the scene's panels, cameras, labels, tools, customer looks and fixed places;
// runs the start of play (welcome screen, main menu, loading, entry into the workshop); and offers the
// shared services every subsystem uses — the confirmation dialog, the name bar, the tool table and the
// customers' names and looks.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/name_generation.h"
#include "game/core/vocabulary.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ferrowind {

class InteractableData;

// One tool or fixed device of the hub's tool table, with where it rests.
struct ToolsData {
    InteractableType interactableType = InteractableType::Wrench;
    fw::Ref<fw::Object> interactableObject;
    fw::Vec3 originalPosition{};
    fw::Vec3 originalScale{1, 1, 1};

    // Puts the object back on its rest (the lift button and the sign stay where they are).
    void RevertToOriginalPosition();
};

// Where a customer vehicle parks for one kind of job.
struct FixingLocationData {
    TaskType fixingLocationType = TaskType::PunctureFix;
    fw::Ref<fw::Object> fixingLocation;
};

class GameManager : public fw::Component {
public:
    static inline fw::Ref<GameManager> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    // Canvas groups, faded by alpha 0 or 1.
    fw::Ref<fw::CanvasGroup> deliveriesCanvasGroup, objectiveCanvasGroup, statusCanvasGroup;

    // Fixed places and objects of the workshop.
    fw::Ref<InteractableData> closeSignInteractable;
    fw::Ref<fw::Object> deliveryLocation, deliveryDeSpawnLocation;
    std::vector<FixingLocationData> carFixLocations;
    fw::Ref<fw::Object> personWaitLocation, carLeaveToTransform, bikePunctureFixLocation;
    fw::Ref<fw::Object> playerObject;
    std::vector<ToolsData> toolsDatabase;
    fw::Ref<fw::Object> toolsParent;
    fw::Ref<fw::Object> navigationObject;
    fw::Vec3 navigationOffset{0, 0.5f, 0};
    fw::Ref<fw::Object> carObject;

    // Cut-scene objects, each switched on for its time.
    fw::Ref<fw::Object> carLeaveAnimator, firstTimeAnimator, playCricketAnimation;
    float carLeaveAnimationTime = 3, firstTimeAnimationTime = 5, playCricketAnimationTime = 4;

    // Customers: entry i of the seated figures belongs to entry i of the characters.
    std::vector<const fw::Template*> characterTemplates, dummyCharacterTemplates;
    NameGeneration nameGenerationAsset;

    // Panels, shown and hidden as wholes.
    fw::Ref<fw::Object> gameplayPanel, loadingPanel, settingsPanel, pausePanel, mainMenuPanel, toolsPanel,
        siphoningPanel, chooseCompanyNamePanel, completePanel, tyreRotationPanel, shopPanel, endOfDayPanel,
        welcomePanel, dailyChallengesPanel, dailyRewardsPanel, serviceNotAvailablePanel, deliveryCompletedPanel,
        adIsComingPanel, skipMissionPanel, confirmationPanel, levelUpObject, unlockingObject, itemNameObject;
    std::vector<fw::Ref<fw::Object>> miscStuff;

    // Controls and labels.
    fw::Ref<fw::Button> pickButton, dropButton;
    fw::Ref<fw::Label> levelCoinsReward, levelExpReward, cashRewardText, energyRewardText;
    fw::Ref<fw::Image> unlockingImage;
    fw::Ref<fw::Label> unlockingText, confirmationHeadingText, confirmationDescrText;
    fw::Ref<fw::Button> confirmButton, cancelButton;
    fw::Ref<fw::Label> skipMissionCostText;
    fw::Ref<fw::Button> skipButton, skipButtonAD;
    fw::Ref<fw::Image> toolFillImage;
    fw::Ref<fw::Button> changeToSiphoningButton, changeToGasCanButton;
    fw::Ref<fw::Label> itemNameText, adIsComingtext;
    // The name bar's second line: the key and the verb ("E Talk").
    fw::Ref<fw::Label> itemPromptText;
    std::vector<fw::Ref<fw::Label>> coinsText, levelText, energyText;
    fw::Ref<fw::Image> experienceFillImage;

    // Cameras.
    fw::Ref<fw::Camera> liveMenuCamera, playerCamera, animationCamera;

    float fillSpeed = 0.3f;
    float currentFill = 0;
    float loadingWaitTime = 2;
    // Seconds of game time between ad countdowns; 0 or less: no repeated ads.
    float adTime = 180;
    bool startCheckingDeliveries = false;
    bool insertAnimPlayed = false;
    // The store page listing the publisher's games, opened by More Games and Rate Us.
    std::string storeUrl;
    // The running ad countdown, if any.
    fw::RoutineHandle adCountdownRoutine{};

    // Start-up and entry into the workshop.
    void ShowWelcomeScreen();
    void HideWelcomeScreen();
    void SetLiveMenu();
    void SetPlayerCamera();
    void PlayButton();
    fw::Routine LoadingRoutine(std::function<void()> action);
    void EnterWorkshop();

    // Shared services.
    void AssignConfirmationPanel(const std::string& headingText, const std::string& descrText,
                                 std::function<void()> confirmAction, std::function<void()> cancelAction);
    void HandleAllCanvasGroups(bool flag);
    void ShowNameBar(const std::string& name);
    void ShowActionPrompt(const std::string& prompt);
    void LayOutNameBar(bool withPrompt);
    void HideNameBar();
    void ShowShopPanel();
    fw::Object* GetToolObject(InteractableType toolToGet);
    // Puts a tool of the table back on its rest among the tools, out of the player's hand.
    void ReturnToolToRest(InteractableType kind);
    void ResetAllTools();
    const fw::Template* GetRandomCharacter();
    const fw::Template* GetRandomCharacterDummy(const fw::Template* choosenCharacter);
    std::string GetRandomName();
    fw::Object* GetFixingLocation();
    void OpenSettings();
    void CloseSettings();

    // Self-hiding notices (two seconds of game time) and the end of the day.
    void ShowDeliveryCompletedPanel();
    void HideDeliveryCompletedPanel();
    void ShowServiceNotAvailablePanel();
    void HideServiceNotAvailablePanel();
    void ShowDayEndPanel();

    // The mission-complete panel and its double-reward offer.
    void ShowCompletePanel(int levelRewardCoins, int levelRewardExp);
    void ShowCompletePanel();
    void HideCompletePanel();
    void DoubleReward();
    // After the player declined ads, a rewarded offer says so (and offers the privacy choice) instead of
    // showing nothing; true when it did.
    bool TellIfAdsAreOff();
    // The settings panel's privacy choice: the consent form again.
    void OpenPrivacyOptions();
    static constexpr const char* kAdsOffHeading = "ADS ARE OFF";
    static constexpr const char* kAdsOffDescription =
        "You chose not to allow ads, so there is no ad to watch for this reward. Open the privacy choice to change that?";

    // Level-up and unlocking panels.
    void ShowLevelUpPanel(int cashReward, int energyReward);
    void ShowUnlockingPanel(const std::string& unlockingSprite, const std::string& unlockingName);
    void HideLevelUpPanel();
    void HideUnlockingPanel();

    // Cut-scenes: each start hides the in-play controls and switches its view on; its stop follows after the
    // scene's time for it, in game time.
    void PlayCarLeaveAnimation();
    void StopCarLeaveAnimation();
    void PlayFirstTimeAnimation();
    void StopFirstTimeAnimation();
    // The cricket invitation shown after the opening.
    void PlayCricketAnimation();
    void StopCricketAnimation();

    // The timed ad countdown: 3, 2, 1, 0 a real second each, then an interstitial.
    void ShowRepeatedAds();
    fw::Routine AdCountdownRoutine();

    // Pause, home, quit and reset.
    void PauseGame();
    void ResumeGame();
    void HomeButton();
    void QuitGame();
    void ResetStorageButton();
    void MoreGames();
    void RateUs();

    // Free rewards, paid only when the rewarded ad grants its reward.
    void GiveFreeCoins(int amount);
    void GiveFreeEnergy(int amount);

    // The skip-mission panel: whatever is paid is inside the action.
    void ShowSkipMissionPanel(int cost, std::function<void()> actionToPerform, bool isAd);

    // Tool switches of the jobs.
    void SetAsStickerRemover();
    void SetAsPolish();
    void SetAsSiphoningTube();
    void SetAsGasBottle();
    void ChangeButtonToGasCan();
    void ChangeButtonToSiphoning();

    // The oil-change gauge, one bar shared by the siphon-in-oil fill and the draining and refilling steps.
    void IncreaseToolFillAmount();
    float GetToolValue() const;
    void ResetToolFill();
    void IncreaseSiphoningBar();
    void IncreaseGasingBar();
    void OnGasButtonRelease();
    void DoneSiphoning();
    void DoneGasing();

    // Makes the player put down what they carry when it is one of the tools.
    void CheckDrop(InteractableType iT);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BeginCutScene(const fw::Ref<fw::Object>& view);
    void EndCutScene(const fw::Ref<fw::Object>& view);
    void OpenStorePage();
    void PlayClick();
    // The kind the complete panel's double-reward offer was made for.
    std::optional<TaskType> doubleRewardKind_;
};

// Shows or hides a referenced object when it exists.
inline void SetShown(const fw::Ref<fw::Object>& o, bool shown) {
    if (fw::Object* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace ferrowind
