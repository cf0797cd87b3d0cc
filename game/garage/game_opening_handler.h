#pragma once
// Runs the first play's opening sequence: applies each step's changes to the interface (buttons appearing,
// a pointing hand over the next one, guide markers), stores the step reached so that a player who quits
// half-way resumes there, rebuilds the steps already done when the scene starts again, and completes the
// opening. It also owns the cricket flag and its invitation, and plays the opening's cut-scenes.
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/render/outline.h"

namespace ferrowind {

class InteractableData;

// One cut-scene: the object shown while it plays (a camera view) and how long it lasts, in seconds.
struct CutsceneData {
    fw::Ref<fw::Object> cutsceneObject;
    float cutsceneDuration = 0;
};

// The opening's steps, each the index of the opening mission's task that runs while it is active.
enum class OpeningStep : int {
    BuyGarage = 0,
    FitOut = 1,
    NameGarage = 2,
    OpenAchievements = 3,
    CloseAchievements = 4,
    OpenDailyTasks = 5,
    CloseDailyTasks = 6,
    OpenShop = 7,
    OrderPatches = 8,
    AwaitDelivery = 9,
    UnpackParcel = 10,
    OpenGarage = 11,
    Complete = 12,
};

class GameOpeningHandler : public fw::Component {
public:
    static inline fw::Ref<GameOpeningHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::FirstWins;

    // The hub buttons, hidden until their step.
    fw::Ref<fw::Object> achievementsButton, shopButton, renameButton, dailyChallengesButton;
    // Pointing hands over those buttons (the rename button needs none: the naming panel opens by itself).
    fw::Ref<fw::Object> handAchievementBtn, handShopBtn, handRenameBtn, handDailyChallengesBtn;
    // The hand over the first shop row's buy button; taken from that row at step 8.
    fw::Ref<fw::Object> handBuyPatchesBtn;
    fw::Ref<InteractableData> cricketInitiator;
    fw::Ref<fw::Object> tryCricketPanel;
    std::vector<fw::Ref<fw::Object>> objectsToDisable;
    std::vector<CutsceneData> cutsceneObjects;
    std::vector<fw::Ref<InteractableData>> miscInteractables;
    fw::Ref<InteractableData> washAreaInteractable, namingPanelInteractable, closeSignInteractable,
        cricketInteractableData;
    fw::Ref<fw::Object> renamingPanelObject;
    fw::Ref<fw::Object> cricketStarter;
    fw::Ref<fw::Object> mainAreaNavigationObject, deliveryAreaNavigationObject;
    std::vector<fw::Ref<fw::Outline>> buyingStuffOutlines;
    // The main menu's own way to the daily challenges, shown from the same step as the hub's.
    fw::Ref<fw::Object> dailyChallengesMenuButton;
    // The for-sale utilities: usable from the step that sells them.
    std::vector<fw::Ref<InteractableData>> buyingStuffInteractables;
    fw::Ref<fw::Object> shopEntryParent;
    // The cut-scene played when the opening begins.
    int startCutsceneIndex = 0;

    bool openedAchievements = false, closedAchievements = false, openedShop = false, changedName = false,
         itemOrdered = false, itemDelivered = false, openedDailyTasks = false, closedDailyTasks = false;
    std::optional<size_t> activeCutscene;
    int activeStep = -1;

    static bool IsOpeningCompleted();
    // The step is the one running now (the opening is not over and its mission is at that step).
    static bool IsActiveStep(OpeningStep step);
    // The one way a hook of the opening moves it on: only when `step` is the active step, so an action that
    // belongs to another step (or comes after the opening) never skips one. True when it moved on.
    static bool EndStep(OpeningStep step);

    void UpdateStep();
    void ApplyStep(int step, bool rebuilding);
    void RebuildProgression();
    void CompleteOpening();
    void SetForDefault();

    void OnAchievementsButtonPressed();
    void OnAchievementsCloseButtonPressed();
    void OnDailyTasksButtonPressed();
    void OnDailyTasksCloseButtonPressed();
    void OnShopButtonPressed();
    // The naming panel's done button: during the naming step the first-time cut-scene ends it.
    void OnNamingDoneButtonPressed();
    void ShowNamingPanel();
    void ShowCricket();

    bool ChangedName() const { return changedName; }
    bool ItemOrdered() const { return itemOrdered; }
    bool ItemDelivered() const { return itemDelivered; }
    bool GetPlayedCricketPref() const;
    void CheckPlayedCricket();
    // Forgets that the match was played, so the invitation comes again.
    void ResetCricketPref();

    void StartOpening();
    void PlayCutscene(int cutsceneIndex);
    void EndCutscene();
    void DisableObjectsForCutscene(bool value);

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
    void Start() override;
    void LateUpdate() override;

private:
    // What each step lets the player use; kept so while the opening runs, whatever else touches them.
    void KeepStepUsables();
    void PointGuide();
    void KeepPatchesBelowCapacity();
    void EndOpeningMission();
};

}  // namespace ferrowind
