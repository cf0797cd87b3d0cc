/*
 * Runs the talk with a customer and the paid skip of a mission. StartDialogue picks the lines and
 * shows the panel, and each UpdateDialogue call moves one line on until the last is passed. What
 * follows depends on dialogueState and on whether the customer is a decoy: an opening starts the
 * work, a closing shows the rewards, and a decoy is sent off. SkipMission cuts this short, charges
 * energy and resets the state to Start for the next customer.
 */
#include "game/missions/dialogues_handler.h"

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/stored_keys.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/quests_base.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_spawn_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/offscreen_indicator.h"
#include "platform/storage/prefs.h"
#include "platform/ui/canvas_group.h"

namespace ferrowind {

namespace {

void SetAlpha(const fw::Ref<fw::CanvasGroup>& group, float alpha) {
    if (fw::CanvasGroup* g = group.Get()) g->alpha = alpha;
}

// The customer's vehicle drives off (and the next mission is scheduled by its departure).
void SendVehicleAway(GameManager* hub) {
    fw::Object* car = hub ? hub->carObject.Get() : nullptr;
    if (auto* data = car ? car->GetComponent<CarDataHolder>() : nullptr) data->ChangeCarLocationLeave();
}

}  // namespace

void DialoguesHandler::Awake() { fw::PublishInstance(instance, this, kDuplicateRule); }

void DialoguesHandler::Update() {
    QuestsManager* quests = QuestsManager::instance.Get();
    // Released only when the mission has really ended, so the skip stays blocked while its routine
    // is still running.
    if (skipInProgress && !(quests && quests->missionRunning)) skipInProgress = false;
    // Once the mission is over (completed, skipped or turned away) there is nothing left to skip.
    fw::Button* skip = skipMissionButton.Get();
    if (skip && skip->object().activeSelf() && !PaidMissionRunning()) ShowSkipButton(false);
}

bool DialoguesHandler::CustomerIsDecoy() const {
    CarSpawnHandler* spawner = CarSpawnHandler::instance.Get();
    if (spawner && spawner->GetCarInteractableType() == InteractableType::DecoyVehicle) return true;
    // Before his vehicle is there, the mission manager knows him as the one visit that pays nothing.
    QuestsManager* quests = QuestsManager::instance.Get();
    return quests && quests->missionRunning && !quests->missionRewardAllowed;
}

// A decoy's visit also counts as a running mission, so the reward flag is what keeps it from being
// skipped for energy.
bool DialoguesHandler::PaidMissionRunning() const {
    QuestsManager* quests = QuestsManager::instance.Get();
    return quests && quests->missionRunning && quests->missionRewardAllowed && quests->_activeQuest;
}

void DialoguesHandler::ShowSkipButton(bool shown) {
    if (fw::Button* skip = skipMissionButton.Get()) skip->object().SetActive(shown);
}

void DialoguesHandler::StartDialogue(std::function<void()> _action) {
    // A second talk while the conversation is on screen would restart it under another name.
    if (conversationRunning) {
        fw::Log::Warning("A conversation is already running; the new one is ignored");
        return;
    }
    fw::Log::Info("DIALOGUES STATE: " + std::string(NameOf(dialogueState)));
    GameManager* hub = GameManager::instance.Get();
    _actionToInvoke = std::move(_action);
    _activeName = hub ? hub->GetRandomName() : std::string("Customer");
    // Only an opening talk can use decoy lines; a closing one goes by the mission's kind.
    _activeStringList = CustomerIsDecoy() && dialogueState == DialogueState::Start
                            ? dialoguesData.GetDecoyDialoguesList()
                            : dialoguesData.GetDialoguesList(dialogueState);

    if (hub) {
        SetShown(hub->gameplayPanel, false);
        SetAlpha(hub->statusCanvasGroup, 0);
    }
    _activeDialogueIndex = -1;
    conversationRunning = true;
    SetShown(dialogueBGObject, true);
    SetShown(dialoguePanelObject, true);

    if (fw::Button* skip = skipMissionButton.Get()) {
        QuestsManager* quests = QuestsManager::instance.Get();
        if (fw::Transform* t = skip->transform().Find("Text"))
            if (auto* price = t->object().GetComponent<fw::Label>())
                price->text = std::to_string(quests ? quests->GetSkipCost() : 0);
    }
    // Hidden for the length of the talk; it can return when an opening conversation ends.
    ShowSkipButton(false);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayRandomGibberish(true);
    UpdateDialogue();
}

void DialoguesHandler::UpdateDialogue() {
    _activeDialogueIndex += 1;
    // With two lines, the calls reach index 0 and 1 and show them; the third reaches 2 and goes on
    // to end the conversation.
    if (_activeDialogueIndex < int(_activeStringList.size())) {
        if (fw::Label* name = nameText.Get()) name->text = _activeDialogueIndex % 2 == 0 ? _activeName : kPlayerName;
        if (fw::Label* line = dialogueText.Get()) line->text = _activeStringList[size_t(_activeDialogueIndex)];
        return;
    }
    // The next button may be pressed again after the end; only a running conversation ends.
    if (!conversationRunning) return;
    // Cleared before the closing steps, so a conversation started from within them is not refused
    // as already running.
    conversationRunning = false;

    GameManager* hub = GameManager::instance.Get();
    QuestsManager* quests = QuestsManager::instance.Get();
    if (hub) {
        SetShown(hub->gameplayPanel, true);
        SetAlpha(hub->statusCanvasGroup, 1);
    }
    SetShown(dialogueBGObject, false);
    SetShown(dialoguePanelObject, false);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayRandomGibberish(false);

    bool decoy = CustomerIsDecoy();
    if (dialogueState == DialogueState::Finish) {
        fw::Vec2 rewards = quests ? quests->GetActiveRewards() : fw::Vec2{0, 0};
        if (hub) hub->ShowCompletePanel(int(rewards.x), int(rewards.y));
    } else if (!decoy) {
        // Offered only once the stored count of played missions is above zero, so a new player
        // does not see it in the first mission.
        ShowSkipButton(keys::Get(keys::PlayedMissions) > 0);
    }

    if (decoy) {
        if (hub) hub->ShowServiceNotAvailablePanel();
        SendVehicleAway(hub);
        if (quests) quests->ResetMissionPlaying();
        // The state stays: the next customer starts with an opening conversation again.
        return;
    }
    // Only a paid opening starts the work: the caller's action runs first, then the mission leaves
    // its talking task. After a closing talk the action is not called.
    if (quests && quests->missionRewardAllowed && dialogueState == DialogueState::Start) {
        if (_actionToInvoke) _actionToInvoke();
        quests->MoveToNextTask(false);
    }
    // Pressing next after the end counts up again from here: it rewrites the labels of the hidden
    // panel until the lines run out, then stops at the conversationRunning check.
    _activeDialogueIndex = 0;
    // Start and Finish alternate, so the customer's next talk after an opening is the closing one.
    dialogueState = dialogueState == DialogueState::Start ? DialogueState::Finish : DialogueState::Start;
}

void DialoguesHandler::SkipMission() {
    QuestsManager* quests = QuestsManager::instance.Get();
    // A passed check also proves that quests is not null, which the code below relies on.
    if (!PaidMissionRunning() || skipInProgress) {
        fw::Log::Warning("No paid mission is running to skip");
        ShowSkipButton(false);
        return;
    }
    int cost = quests->GetSkipCost();
    PlayerProgressManager* progress = PlayerProgressManager::instance.Get();
    GameManager* hub = GameManager::instance.Get();
    // Having exactly the cost is enough: 5 energy pays for a skip costing 5, while 4 is refused
    // before anything has changed. A missing progress manager is refused in the same way.
    if (!progress || progress->energyAvailable < cost) {
        if (hub)
            hub->AssignConfirmationPanel("Not Enough Energy to Skip Mission!",
                                         "You do not have enough energy to skip this mission. Earn more energy by "
                                         "completing tasks or take a break and come back later!",
                                         nullptr, nullptr);
        return;
    }
    progress->UpdateEnergy(-cost);
    if (AchievementTracker* tracker = AchievementTracker::Instance.Get())
        tracker->ReportEvent(AchievementEvent::EnergyChanged, cost, InteractableType::Vehicle, TaskType::PunctureFix,
                             false);
    SetShown(dialogueBGObject, false);
    SetShown(dialoguePanelObject, false);
    // Left set, this would make StartDialogue ignore the next customer.
    conversationRunning = false;
    ShowSkipButton(false);
    // Set before the routine starts, as the mission may still count as running for a while; a
    // second press would otherwise charge the energy again.
    skipInProgress = true;
    // The skipped mission never gets its closing conversation: the next customer starts with an opening one.
    dialogueState = DialogueState::Start;
    _activeDialogueIndex = 0;

    SendVehicleAway(hub);
    quests->StartRoutine(quests->SkipMissionRoutine(true, 0));

    if (!hub) return;
    // The skipped task may have left its outline or marker on a tool, so every tool in the
    // database is cleared, whichever task was active.
    for (ToolsData& tool : hub->toolsDatabase) {
        fw::Object* o = tool.interactableObject.Get();
        if (!o) continue;
        if (auto* data = o->GetComponent<InteractableData>()) data->ShowOutlines(false);
        if (auto* marker = o->GetComponent<fw::OffscreenIndicator>()) fw::Destroy(marker);
    }
}

}  // namespace ferrowind
