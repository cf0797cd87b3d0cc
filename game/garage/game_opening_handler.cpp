/*
 * Leads a new player through the opening, one step at a time, with each step matched to a task
 * index of the opening mission. Start shuts off what later steps hand out and replays the finished
 * steps quietly. UpdateStep then takes the index from the quest, saves it and applies that step
 * live. Buttons and other handlers finish a step through EndStep, which moves the quest on and not
 * activeStep. LateUpdate keeps things of later steps unusable and steers the guide marker.
 * Completing the opening stores a flag that switches all of this off.
 */
#include "game/garage/game_opening_handler.h"

#include <algorithm>
#include <string>

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/garage/garage_name_and_logo_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/missions/quests_manager.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_system.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::Log;

namespace {

constexpr int kLastStep = static_cast<int>(OpeningStep::Complete);

int Index(OpeningStep step) { return static_cast<int>(step); }

void SetUsable(const fw::Ref<InteractableData>& ref, bool usable) {
    if (InteractableData* d = ref.Get()) d->canBeInteractedWith = usable;
}

void Report(AchievementEvent evt) {
    if (AchievementTracker* tracker = AchievementTracker::Instance.Get())
        tracker->ReportEvent(evt, 1, InteractableType::Vehicle, TaskType::PunctureFix, false);
}

void HideGuideMarker() {
    if (GameManager* hub = GameManager::instance.Get()) SetShown(hub->navigationObject, false);
}

// The guide marker over a thing, `lift` metres above its top: clear of a price tag or a stock gauge on it.
void HangGuideMarkerOver(InteractableData& thing, float lift) {
    // Showing comes first, so the position set below is the one that stands. Half the vertical
    // scale is taken as the distance from centre to top: a scale of 2 with a lift of 1.4 puts the
    // marker 2.4 above the thing's position.
    thing.ShowNavigationObject(true);
    GameManager* hub = GameManager::instance.Get();
    if (fw::Object* marker = hub ? hub->navigationObject.Get() : nullptr)
        marker->transform.SetPosition(thing.transform().Position() +
                                      fw::Vec3{0, thing.transform().localScale.y * 0.5f + lift, 0});
}

bool ShownNow(const fw::Ref<fw::Object>& o) { return o && o->activeInHierarchy(); }

// Null stands both for empty hands and for a missing hub, player or hand component; PointGuide
// treats them alike.
InteractableData* HeldThing() {
    GameManager* hub = GameManager::instance.Get();
    fw::Object* player = hub ? hub->playerObject.Get() : nullptr;
    auto* hands = player ? player->GetComponent<InteractionHandler>() : nullptr;
    return hands ? hands->holdingInteractable.Get() : nullptr;
}

// The tutorial hand of the first shop row, once the shop has made its rows.
fw::Object* FirstRowHand(fw::Object* rows) {
    if (!rows) return nullptr;
    // Children that are not shop rows are skipped. The first real row decides, even if it has no
    // hand to give.
    for (fw::Transform* child : rows->transform.Children())
        if (auto* row = child->object().GetComponent<ShopEntryDataHolder>()) return row->GetTutorialHand();
    return nullptr;
}

}  // namespace

// Read from the store on each call, so the answer changes the moment CompleteOpening sets the key.
// Any value other than 1 counts as unfinished.
bool GameOpeningHandler::IsOpeningCompleted() { return keys::Get(keys::PlayedOpening) == 1; }

// True only when this handler and the running opening mission agree on the step. Between the
// quest's move and the matching UpdateStep the two indices differ, and no step counts as active.
bool GameOpeningHandler::IsActiveStep(OpeningStep step) {
    if (IsOpeningCompleted()) return false;
    GameOpeningHandler* self = instance.Get();
    QuestsManager* quests = QuestsManager::instance.Get();
    return self && quests && quests->missionRunning && quests->_currentTaskType == TaskType::OpeningMission &&
           self->activeStep == Index(step) && quests->_currentTaskIndex == Index(step);
}

// Ending a step that is not the active one changes nothing and returns false, so a caller such as
// AreaUnlockHandler can report its event without checking the opening first.
bool GameOpeningHandler::EndStep(OpeningStep step) {
    if (!IsActiveStep(step)) return false;
    // The instance needs no check here: IsActiveStep has just returned true, which requires it.
    QuestsManager::instance->MoveToNextTask(true);
    return true;
}

// ---------------------------------------------------------------- start and steps

void GameOpeningHandler::Start() {
    if (IsOpeningCompleted()) {
        if (!GetPlayedCricketPref()) {
            SetShown(cricketStarter, true);
            ShowCricket();
        }
        SetForDefault();
        return;
    }
    // From here on, buttons, hands, area markers and usable things are taken away first; the
    // rebuild below gives back what the finished steps had granted.
    SetShown(cricketStarter, false);
    SetUsable(cricketInteractableData, false);
    SetUsable(washAreaInteractable, false);
    SetUsable(closeSignInteractable, false);
    for (const auto* o : {&achievementsButton, &shopButton, &renameButton, &dailyChallengesButton,
                          &dailyChallengesMenuButton, &handAchievementBtn,
                          &handShopBtn, &handRenameBtn, &handDailyChallengesBtn, &mainAreaNavigationObject,
                          &deliveryAreaNavigationObject})
        SetShown(*o, false);
    Log::Info("CHECKING PROGRESSION");
    // A stored step out of range (a hand edit, a damaged file) resumes at the nearest real step.
    int stored = keys::Get(keys::ActiveOpeningStep);
    int step = std::clamp(stored, 0, kLastStep);
    if (step != stored) {
        Log::Warning("The stored opening step " + std::to_string(stored) + " is out of range; resuming at step " +
                     std::to_string(step));
        keys::Set(keys::ActiveOpeningStep, step);
    }
    // One below the stored step, because that step is still to be done. With 4 stored, steps 0 to
    // 3 are rebuilt and step 4 is left for UpdateStep to apply live. With 0 stored this is -1:
    // nothing is rebuilt and LateUpdate stays idle.
    activeStep = step - 1;
    // Runs with the lowered activeStep, so the things of the step about to resume are shut as well
    // until that step is applied.
    KeepStepUsables();
    RebuildProgression();
}

void GameOpeningHandler::RebuildProgression() {
    Log::Info("Rebuilding progression up to step: " + std::to_string(activeStep));
    // The order matters, since later steps undo earlier ones: FitOut hides the area marker that
    // BuyGarage shows, and OpenGarage hides the delivery marker that UnpackParcel shows.
    for (int s = 0; s <= activeStep; ++s) ApplyStep(s, true);
}

void GameOpeningHandler::UpdateStep() {
    // Also covers calls made while the mission is being wound up: CompleteOpening stores the
    // completion before it moves the quest on.
    if (IsOpeningCompleted()) return;
    QuestsManager* quests = QuestsManager::instance.Get();
    // The mission's own task index is the step: the two never drift apart.
    activeStep = quests && quests->_currentTaskType == TaskType::OpeningMission ? quests->_currentTaskIndex
                                                                                  : activeStep + 1;
    // Must come before ApplyStep: the last step deletes this key, and storing it afterwards would
    // bring it back.
    keys::Set(keys::ActiveOpeningStep, activeStep);
    fw::Prefs::Current().Save();
    ApplyStep(activeStep, false);
}

// Sets up one step. Rebuilding restores only the lasting results, such as buttons, usable things
// and flags, and leaves out what should happen once: the cut-scene, achievement reports, the
// delayed naming panel and the patch taken from stock. A negative step does nothing, and Complete
// or anything beyond it finishes the opening.
void GameOpeningHandler::ApplyStep(int step, bool rebuilding) {
    Log::Info("Applying Step: " + std::to_string(step) + " | Rebuilding: " + (rebuilding ? "True" : "False"));
    if (step < 0) return;
    if (step >= kLastStep) {
        CompleteOpening();
        return;
    }
    switch (static_cast<OpeningStep>(step)) {
        case OpeningStep::BuyGarage:
            SetShown(mainAreaNavigationObject, true);
            if (!rebuilding) StartOpening();
            break;
        case OpeningStep::FitOut:
            SetShown(mainAreaNavigationObject, false);
            // Utilities that are not active in the scene are passed over, both for the rim and for
            // being usable.
            for (auto& ref : buyingStuffOutlines)
                if (fw::Outline* outline = ref.Get(); outline && outline->object().activeInHierarchy())
                    outline->SetEnabled(true);
            for (auto& ref : buyingStuffInteractables)
                if (InteractableData* d = ref.Get(); d && d->object().activeInHierarchy()) d->canBeInteractedWith = true;
            // The purchase is reported on entering the step after it. Rebuilding at a later start
            // passes here again and must not report it once more.
            if (!rebuilding) Report(AchievementEvent::BoughtGarage);
            break;
        case OpeningStep::NameGarage:
            // PointGuide steers the marker during FitOut but not during this step, so it would
            // otherwise stay over the last utility.
            HideGuideMarker();
            SetShown(renameButton, true);
            SetUsable(namingPanelInteractable, true);
            if (!rebuilding) {
                Report(AchievementEvent::RepairGarage);
                // The two seconds leave time for the step to change, which is why ShowNamingPanel
                // checks it again.
                Invoke(&GameOpeningHandler::ShowNamingPanel, 2.0f);
            }
            break;
        case OpeningStep::OpenAchievements:
            SetShown(achievementsButton, true);
            // Here and in the steps below, the flag of the action just finished is set again,
            // because a rebuild replays steps without the button presses that set it.
            changedName = true;
            if (!rebuilding) SetShown(handAchievementBtn, true);
            break;
        case OpeningStep::CloseAchievements:
            openedAchievements = true;
            SetShown(handAchievementBtn, false);
            break;
        case OpeningStep::OpenDailyTasks:
            closedAchievements = true;
            SetShown(dailyChallengesButton, true);
            SetShown(dailyChallengesMenuButton, true);
            if (!rebuilding) SetShown(handDailyChallengesBtn, true);
            break;
        case OpeningStep::CloseDailyTasks:
            openedDailyTasks = true;
            SetShown(handDailyChallengesBtn, false);
            break;
        case OpeningStep::OpenShop:
            closedDailyTasks = true;
            SetShown(shopButton, true);
            if (!rebuilding) SetShown(handShopBtn, true);
            break;
        case OpeningStep::OrderPatches:
            openedShop = true;
            SetShown(handShopBtn, false);
            // The shop may not have made its rows yet when a resumed opening is rebuilt: then the hand is
            // taken once they exist (see LateUpdate).
            handBuyPatchesBtn = FirstRowHand(shopEntryParent.Get());
            SetShown(handBuyPatchesBtn, true);
            if (!rebuilding) KeepPatchesBelowCapacity();
            break;
        case OpeningStep::AwaitDelivery:
            itemOrdered = true;
            SetShown(handBuyPatchesBtn, false);
            break;
        case OpeningStep::UnpackParcel:
            itemDelivered = true;
            SetShown(deliveryAreaNavigationObject, true);
            // Checked again at this step because the delivered patches need room on the same
            // shelf.
            if (!rebuilding) KeepPatchesBelowCapacity();
            break;
        case OpeningStep::OpenGarage:
            SetShown(deliveryAreaNavigationObject, false);
            // KeepStepUsables stops holding the sign shut from this step on, so setting it once is
            // enough.
            SetUsable(closeSignInteractable, true);
            break;
        case OpeningStep::Complete:
            // Not reached, as the check against kLastStep above has already returned; the case
            // keeps the switch complete.
            break;
    }
}

// The completion flag goes first: from then on IsActiveStep is false, and UpdateStep and
// LateUpdate return at once, so nothing done below can be taken for a step. Both keys are saved
// before the mission is ended.
void GameOpeningHandler::CompleteOpening() {
    keys::Set(keys::PlayedOpening, 1);
    keys::Delete(keys::ActiveOpeningStep);
    fw::Prefs::Current().Save();
    if (AchievementTracker* tracker = AchievementTracker::Instance.Get()) tracker->SaveOpeningCompletionTimestamp();
    SetForDefault();
    EndOpeningMission();
}

// The last task of the opening mission only says that customers are on their way: the mission ends with it,
// unpaid, so the first customer's mission can start (a mission still running would keep him away).
void GameOpeningHandler::EndOpeningMission() {
    QuestsManager* quests = QuestsManager::instance.Get();
    if (!quests || !quests->missionRunning || quests->_currentTaskType != TaskType::OpeningMission) return;
    const TasksListData* list = quests->ActiveTaskList();
    const int tasks = list ? static_cast<int>(list->tasksList.size()) : 0;
    // The counter only limits the number of calls; the quest keeps its own index. With 12 tasks
    // and the quest at index 11, one call is made. Without a task list the limit is 0 and none is
    // made.
    for (int i = quests->_currentTaskIndex; i < tasks && quests->missionRunning; ++i) quests->MoveToNextTask(false);
}

// Puts the garage into its normal state after the opening. It runs at completion and again at each
// later start, so it sets every value outright and relies on nothing the steps did before.
void GameOpeningHandler::SetForDefault() {
    Log::Info("SETTING FOR DEFAULT");
    openedShop = openedAchievements = closedAchievements = openedDailyTasks = closedDailyTasks = true;
    for (const auto* o : {&achievementsButton, &shopButton, &renameButton, &dailyChallengesButton,
                          &dailyChallengesMenuButton})
        SetShown(*o, true);
    for (const auto* o : {&handAchievementBtn, &handShopBtn, &handRenameBtn, &handDailyChallengesBtn,
                          &handBuyPatchesBtn, &mainAreaNavigationObject, &deliveryAreaNavigationObject})
        SetShown(*o, false);
    for (const auto* d : {&cricketInteractableData, &closeSignInteractable, &washAreaInteractable,
                          &namingPanelInteractable})
        SetUsable(*d, true);
    for (auto& d : miscInteractables) SetUsable(d, true);
    // FitOut switched these rims on and LateUpdate kept them on; with the opening over, nothing
    // here holds them any longer.
    for (auto& ref : buyingStuffOutlines)
        if (fw::Outline* outline = ref.Get()) outline->SetEnabled(false);
}

void GameOpeningHandler::LateUpdate() {
    if (IsOpeningCompleted() || activeStep < 0) return;
    KeepStepUsables();
    PointGuide();
    // Tried again each frame until the shop has made a row with a hand; once the reference is set,
    // the search stops.
    if (activeStep == Index(OpeningStep::OrderPatches) && !handBuyPatchesBtn)
        if ((handBuyPatchesBtn = FirstRowHand(shopEntryParent.Get()))) SetShown(handBuyPatchesBtn, true);
}

// Before its step, nothing of a later step can be used, whatever else made it usable meanwhile (the garage's
// status checks, a restored area). From its step on, each is made usable once and then left to its owner.
void GameOpeningHandler::KeepStepUsables() {
    // Cricket and the wash area belong to no step, so they stay shut for the whole opening and
    // only SetForDefault makes them usable.
    SetUsable(cricketInteractableData, false);
    SetUsable(washAreaInteractable, false);
    // The comparisons are strict: at its own step a thing is no longer forced off, or this would
    // undo what ApplyStep has just made usable.
    if (activeStep < Index(OpeningStep::FitOut))
        for (auto& d : buyingStuffInteractables) SetUsable(d, false);
    if (activeStep < Index(OpeningStep::NameGarage)) SetUsable(namingPanelInteractable, false);
    if (activeStep < Index(OpeningStep::OpenGarage)) SetUsable(closeSignInteractable, false);
}

// The steps whose target moves or changes: the next utility for sale, and the parcel then its shelf.
void GameOpeningHandler::PointGuide() {
    if (activeStep == Index(OpeningStep::FitOut)) {
        // Looking at something and away switches its rim off; the utilities for sale keep theirs.
        for (auto& ref : buyingStuffOutlines)
            if (fw::Outline* outline = ref.Get(); outline && !outline->enabled() && outline->object().activeInHierarchy())
                outline->SetEnabled(true);
        // The nearest utility still for sale.
        GameManager* hub = GameManager::instance.Get();
        fw::Object* player = hub ? hub->playerObject.Get() : nullptr;
        InteractableData* nearest = nullptr;
        float best = 0;
        for (auto& ref : buyingStuffInteractables)
            if (InteractableData* d = ref.Get(); d && d->canBeInteractedWith && d->object().activeInHierarchy()) {
                // Without a player each distance is 0 and the first utility in the list is chosen.
                // Equal distances also keep the earlier one: of 5, 3 and 3 the second wins.
                float distance = player ? (d->transform().Position() - player->transform.Position()).Length() : 0;
                if (!nearest || distance < best) nearest = d, best = distance;
            }
        if (!nearest) {
            HideGuideMarker();
            return;
        }
        HangGuideMarkerOver(*nearest, 1.4f);
    } else if (activeStep == Index(OpeningStep::UnpackParcel)) {
        InteractableData* held = HeldThing();
        bool carrying = held && held->interactableType == InteractableType::Parcel;
        // The two markers take turns: the delivery area is marked until the parcel is in hand,
        // then the guide marker hangs over the patch shelf. Putting the parcel down swaps them
        // back on the next frame.
        SetShown(deliveryAreaNavigationObject, !carrying);
        GameManager* hub = GameManager::instance.Get();
        fw::Object* shelf = hub ? hub->GetToolObject(InteractableType::Patch) : nullptr;
        InteractableData* target = shelf ? shelf->GetComponent<InteractableData>() : nullptr;
        if (!carrying || !target) {
            HideGuideMarker();
            return;
        }
        HangGuideMarkerOver(*target, 1.5f);
    }
}

// Makes room for a patch order or parcel during the opening. With 10 of 10 on the shelf one is
// used up, leaving 9; with 9 nothing happens. A maximum of 0 or less is taken as no limit to work
// with, and the stock is left alone.
void GameOpeningHandler::KeepPatchesBelowCapacity() {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    if (!stock) return;
    const int max = stock->CheckMaxAmount(InteractableType::Patch);
    if (max > 0 && stock->CheckAmount(InteractableType::Patch) >= max) {
        Log::Info("The patch shelf is full at the opening's patch step: one patch is taken so the order can come");
        stock->ConsumeItem(InteractableType::Patch);
    }
}

// ---------------------------------------------------------------- the teaching buttons

void GameOpeningHandler::OnAchievementsButtonPressed() {
    // The teaching buttons share this pair of checks: the flag turns away a second press, and the
    // step check turns away presses made before or after the lesson.
    if (openedAchievements || !IsActiveStep(OpeningStep::OpenAchievements)) return;
    // Set before EndStep, because moving the quest on can already lead to the next step being
    // applied.
    openedAchievements = true;
    SetShown(handAchievementBtn, false);
    EndStep(OpeningStep::OpenAchievements);
    Log::Info("Achievements button pressed");
}

void GameOpeningHandler::OnAchievementsCloseButtonPressed() {
    if (closedAchievements || !IsActiveStep(OpeningStep::CloseAchievements)) return;
    closedAchievements = true;
    EndStep(OpeningStep::CloseAchievements);
    Log::Info("Achievements close button pressed");
}

void GameOpeningHandler::OnDailyTasksButtonPressed() {
    if (openedDailyTasks || !IsActiveStep(OpeningStep::OpenDailyTasks)) return;
    openedDailyTasks = true;
    SetShown(handDailyChallengesBtn, false);
    EndStep(OpeningStep::OpenDailyTasks);
    Log::Info("Daily Tasks button pressed");
}

void GameOpeningHandler::OnDailyTasksCloseButtonPressed() {
    if (closedDailyTasks || !IsActiveStep(OpeningStep::CloseDailyTasks)) return;
    closedDailyTasks = true;
    EndStep(OpeningStep::CloseDailyTasks);
    Log::Info("Daily Tasks close button pressed");
}

void GameOpeningHandler::OnShopButtonPressed() {
    if (openedShop || !IsActiveStep(OpeningStep::OpenShop)) return;
    openedShop = true;
    SetShown(handShopBtn, false);
    EndStep(OpeningStep::OpenShop);
    Log::Info("Shop button pressed");
}

// Only starts the animation and does not end the step. The changedName flag tested here is set
// when the OpenAchievements step is applied.
void GameOpeningHandler::OnNamingDoneButtonPressed() {
    if (changedName || !IsActiveStep(OpeningStep::NameGarage)) return;
    if (GameManager* hub = GameManager::instance.Get()) hub->PlayFirstTimeAnimation();
}

// Arrives by a delayed call, so it shows the panel only if naming is still the current step and
// the opening has not been finished meanwhile.
void GameOpeningHandler::ShowNamingPanel() {
    if (IsOpeningCompleted() || keys::Get(keys::ActiveOpeningStep) > Index(OpeningStep::NameGarage) ||
        activeStep != Index(OpeningStep::NameGarage))
        return;
    Log::Info("SHOWING NAMING PANEL");
    if (GarageNameAndLogoHandler* naming = GarageNameAndLogoHandler::instance.Get()) naming->SetNamingPanel();
    SetShown(renamingPanelObject, true);
}

// ---------------------------------------------------------------- cricket

void GameOpeningHandler::ShowCricket() {
    // Over the main menu the invitation would hide the way in: there it comes with the cricket cut-scene
    // that entering the workshop plays.
    GameManager* hub = GameManager::instance.Get();
    bool atMenu = hub && (ShownNow(hub->mainMenuPanel) || ShownNow(hub->welcomePanel));
    if (!atMenu) SetShown(tryCricketPanel, true);
    if (InteractableData* spot = cricketInitiator.Get()) {
        // The spot is marked even while a menu is up; only the invitation panel is held back
        // there.
        spot->ShowOutlines(true);
        spot->ShowNavigationObject(true);
    }
}

bool GameOpeningHandler::GetPlayedCricketPref() const { return keys::Get(keys::PlayedCricket) == 1; }

void GameOpeningHandler::CheckPlayedCricket() {
    if (keys::Get(keys::PlayedCricket) != 1) keys::Set(keys::PlayedCricket, 1);
}

// Start then finds cricket unplayed and, with the opening completed, shows the invitation again.
void GameOpeningHandler::ResetCricketPref() { keys::Set(keys::PlayedCricket, 0); }

// ---------------------------------------------------------------- cut-scenes

void GameOpeningHandler::StartOpening() {
    // Hiding comes before playing: for an unknown index PlayCutscene shows the objects again at
    // once, and in the other order they would be left hidden.
    DisableObjectsForCutscene(false);
    PlayCutscene(startCutsceneIndex);
}

void GameOpeningHandler::PlayCutscene(int cutsceneIndex) {
    // A request made while a scene is playing is dropped; the running scene keeps its own end
    // time.
    if (activeCutscene) return;
    if (cutsceneIndex < 0 || static_cast<size_t>(cutsceneIndex) >= cutsceneObjects.size()) {
        // No such cut-scene: what was hidden for it comes back at once.
        Log::Warning("There is no opening cut-scene " + std::to_string(cutsceneIndex));
        DisableObjectsForCutscene(true);
        return;
    }
    activeCutscene = static_cast<size_t>(cutsceneIndex);
    const CutsceneData& scene = cutsceneObjects[*activeCutscene];
    SetShown(scene.cutsceneObject, true);
    Invoke(&GameOpeningHandler::EndCutscene, scene.cutsceneDuration);
}

void GameOpeningHandler::EndCutscene() {
    // Does nothing when no scene is active, so a second call neither touches the list nor shows
    // the hidden objects again.
    if (!activeCutscene) return;
    if (*activeCutscene < cutsceneObjects.size()) SetShown(cutsceneObjects[*activeCutscene].cutsceneObject, false);
    activeCutscene.reset();
    DisableObjectsForCutscene(true);
}

// The value is the shown state, contrary to the name: false hides the objects for the scene and
// true brings them back.
void GameOpeningHandler::DisableObjectsForCutscene(bool value) {
    for (auto& o : objectsToDisable) SetShown(o, value);
}

}  // namespace ferrowind
