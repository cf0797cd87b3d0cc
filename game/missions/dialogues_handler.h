#pragma once
// Plays the conversation with a customer, line by line between his name and "Player": the opening one
// states the job (and, after it, offers to skip the whole mission for energy), the closing one leads to
// the rewards; a decoy customer's opening ends with the garage turning him away.
#include <functional>
#include <string>
#include <vector>

#include "game/core/vocabulary.h"
#include "game/missions/dialogues_data.h"
#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace ferrowind {

class DialoguesHandler final : public fw::Component {
public:
    static inline fw::Ref<DialoguesHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    DialoguesData dialoguesData;
    fw::Ref<fw::Object> dialoguePanelObject;
    fw::Ref<fw::Object> dialogueBGObject;
    fw::Ref<fw::Label> nameText;
    fw::Ref<fw::Label> dialogueText;
    fw::Ref<fw::Button> clickForNextButton;  // calls UpdateDialogue
    fw::Ref<fw::Button> skipMissionButton;   // calls SkipMission; its "Text" child shows the price
    // Which of the two conversations the next customer talk plays.
    DialogueState dialogueState = DialogueState::Start;
    std::vector<std::string> _activeStringList;
    std::string _activeName;
    int _activeDialogueIndex = 0;
    // Places the vehicle and prepares the job when a paid mission's opening conversation ends.
    std::function<void()> _actionToInvoke;
    // Set from a paid skip until that mission is over, so the same mission is never skipped (and paid) twice.
    bool skipInProgress = false;

    static constexpr const char* kPlayerName = "Player";

    // Begins the conversation of dialogueState and shows its first line.
    void StartDialogue(std::function<void()> _action);
    // Shows the next line, or ends the conversation after the last one.
    void UpdateDialogue();
    // Pays the running task's skip price in energy and finishes the mission at once, with its payment.
    void SkipMission();

    // Whether the customer being served came as a decoy (a visit the garage cannot serve).
    bool CustomerIsDecoy() const;
    // Whether a paid mission is running that a skip could finish.
    bool PaidMissionRunning() const;
    void ShowSkipButton(bool shown);
    // A conversation is on screen.
    bool ConversationRunning() const { return conversationRunning; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool conversationRunning = false;
};

}  // namespace ferrowind
