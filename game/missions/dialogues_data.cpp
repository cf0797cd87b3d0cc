/*
 * Chooses the lines of a conversation. From turns the file's records into lists by job kind; the
 * getters gather the non-empty conversations that fit, draw one at random, and fall back to
 * built-in lines with a warning when none fit. The result is returned as a copy, so the caller can
 * keep it.
 */
#include "game/missions/dialogues_data.h"

#include "game/missions/quests_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace ferrowind {

namespace {

const std::vector<std::string>& GenericLines(DialogueState state) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<std::string> opening = {"Hi there. My vehicle needs some work, can you help?",
                                                     "Sure, leave it with me."};
    static const std::vector<std::string> closing = {"Is it ready?", "All done. Have a look.", "Great, thank you!"};
    return state == DialogueState::Finish ? closing : opening;
}

// The list must not be empty, as there would be nothing to point to; both callers return generic
// lines before that can happen.
const std::vector<std::string>& Pick(const std::vector<const std::vector<std::string>*>& choices) {
    return *choices[size_t(fw::Random::Range(0, int(choices.size())))];
}

}  // namespace

std::vector<std::string> DialoguesData::GetDialoguesList(DialogueState state) const {
    QuestsManager* quests = QuestsManager::instance.Get();
    // With no mission manager the kind defaults to PunctureFix.
    return GetDialoguesList(state, quests ? quests->GetTaskType() : TaskType::PunctureFix);
}

std::vector<std::string> DialoguesData::GetDialoguesList(DialogueState state, TaskType kind) const {
    const auto& list = state == DialogueState::Finish ? endDialoguesDataTemplates : startDialoguesDataTemplates;
    // Holds pointers into this object's lists to avoid copying every candidate; only the drawn
    // conversation is copied, on return.
    std::vector<const std::vector<std::string>*> choices;
    for (const auto& t : list)
        if (t.taskType == kind && !t.dialogues.empty()) choices.push_back(&t.dialogues);
    if (choices.empty()) {
        fw::Log::Warning("Dialogues: no " + std::string(state == DialogueState::Finish ? "closing" : "opening") +
                         " conversation for " + std::string(NameOf(kind)) + "; a generic one is used");
        return GenericLines(state);
    }
    return Pick(choices);
}

std::vector<std::string> DialoguesData::GetDecoyDialoguesList() const {
    std::vector<const std::vector<std::string>*> choices;
    for (const auto& d : decoyDialogues)
        if (!d.empty()) choices.push_back(&d);
    if (choices.empty()) {
        fw::Log::Warning("Dialogues: no decoy conversation; a generic one is used");
        return GenericLines(DialogueState::Start);
    }
    return Pick(choices);
}

DialoguesData DialoguesData::From(const DialoguesFile& file) {
    DialoguesData data;
    auto conversations = [](const std::vector<DialogueRecord>& list) {
        std::vector<DialoguesDataTemplate> out;
        // A record whose kind name is unknown is dropped here: three records with one bad name
        // give two conversations.
        for (const DialogueRecord& r : list)
            if (auto kind = TaskTypeFromName(r.taskType)) out.push_back({*kind, r.dialogues});
        return out;
    };
    data.startDialoguesDataTemplates = conversations(file.start);
    data.endDialoguesDataTemplates = conversations(file.end);
    data.decoyDialogues = file.decoy;
    return data;
}

}  // namespace ferrowind
