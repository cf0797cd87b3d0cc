#include "game/missions/dialogues_data.h"

#include "game/missions/quests_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/content_errors.h"

namespace ferrowind {

namespace {

const std::vector<std::string>& GenericLines(DialogueState state) {
    static const std::vector<std::string> opening = {"Hi there. My vehicle needs some work, can you help?",
                                                     "Sure, leave it with me."};
    static const std::vector<std::string> closing = {"Is it ready?", "All done. Have a look.", "Great, thank you!"};
    return state == DialogueState::Finish ? closing : opening;
}

const std::vector<std::string>& Pick(const std::vector<const std::vector<std::string>*>& choices) {
    return *choices[size_t(fw::Random::Range(0, int(choices.size())))];
}

// Lines of one conversation: every entry must be a non-empty string.
bool ReadLines(const fw::Json& j, std::vector<std::string>& out) {
    if (!j.is_array() || j.empty()) return false;
    for (const auto& line : j) {
        if (!line.is_string() || line.get<std::string>().empty()) return false;
        out.push_back(line.get<std::string>());
    }
    return true;
}

std::vector<DialoguesDataTemplate> ReadTemplates(const fw::Json& root, const char* listName) {
    std::vector<DialoguesDataTemplate> templates;
    if (!root.contains(listName)) {
        fw::ContentErrors::Report(std::string("Dialogues: no \"") + listName + "\" conversations");
        return templates;
    }
    const fw::Json& list = root.at(listName);
    if (!list.is_array()) {
        fw::ContentErrors::Report(std::string("Dialogues: \"") + listName + "\" is not a list");
        return templates;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const fw::Json& entry = list[i];
        std::string where = std::string("Dialogues: ") + listName + "[" + std::to_string(i) + "]";
        std::optional<TaskType> kind;
        if (entry.is_object() && entry.contains("taskType") && entry.at("taskType").is_string())
            kind = TaskTypeFromName(entry.at("taskType").get<std::string>());
        if (!kind) {
            fw::ContentErrors::Report(where + " names no known job kind; left out");
            continue;
        }
        DialoguesDataTemplate t;
        t.taskType = *kind;
        if (!entry.contains("dialogues") || !ReadLines(entry.at("dialogues"), t.dialogues)) {
            fw::ContentErrors::Report(where + " needs a list of non-empty lines; left out");
            continue;
        }
        templates.push_back(std::move(t));
    }
    return templates;
}

}  // namespace

std::vector<std::string> DialoguesData::GetDialoguesList(DialogueState state) const {
    QuestsManager* quests = QuestsManager::instance.Get();
    return GetDialoguesList(state, quests ? quests->GetTaskType() : TaskType::PunctureFix);
}

std::vector<std::string> DialoguesData::GetDialoguesList(DialogueState state, TaskType kind) const {
    const auto& list = state == DialogueState::Finish ? endDialoguesDataTemplates : startDialoguesDataTemplates;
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

DialoguesData DialoguesData::FromJson(const fw::Json& root) {
    DialoguesData data;
    if (!root.is_object()) {
        fw::ContentErrors::Report("Dialogues: the content is not an object; generic conversations are used");
        return data;
    }
    data.startDialoguesDataTemplates = ReadTemplates(root, "start");
    data.endDialoguesDataTemplates = ReadTemplates(root, "end");
    if (root.contains("decoy") && root.at("decoy").is_array()) {
        const fw::Json& list = root.at("decoy");
        for (size_t i = 0; i < list.size(); ++i) {
            std::vector<std::string> lines;
            if (ReadLines(list[i], lines))
                data.decoyDialogues.push_back(std::move(lines));
            else
                fw::ContentErrors::Report("Dialogues: decoy[" + std::to_string(i) + "] needs a list of non-empty lines; left out");
        }
    } else {
        fw::ContentErrors::Report("Dialogues: no \"decoy\" conversations");
    }
    return data;
}

}  // namespace ferrowind
