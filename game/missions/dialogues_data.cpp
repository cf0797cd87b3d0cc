#include "game/missions/dialogues_data.h"

#include "game/missions/quests_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/content_file.h"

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

std::string DialoguesFile::Text(const std::string& key) const {
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
}

std::filesystem::path DialoguesFile::DefaultFile() { return fw::AssetFile("dialogues/dialogues.json"); }

const DialoguesFile& DialoguesFile::Content() {
    static const DialoguesFile content = fw::ReadContentFile<DialoguesFile>(DefaultFile(), CheckDialogues).value();
    return content;
}

namespace {

std::string CheckLines(const std::string& at, const std::vector<std::string>& lines) {
    if (lines.empty()) return at + ": expected a list of at least one line, got an empty one";
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].empty()) return at + "[" + std::to_string(i) + "]: expected a line, got an empty string";
    return {};
}

std::string CheckConversations(const char* listName, const std::vector<DialogueRecord>& list) {
    if (list.empty()) return std::string(listName) + ": expected a list of at least one conversation";
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = fw::ContentAt(listName, i);
        if (!TaskTypeFromName(list[i].taskType))
            return at + "taskType: expected the name of a job kind, got \"" + list[i].taskType + "\"";
        if (std::string problem = CheckLines(at + "dialogues", list[i].dialogues); !problem.empty()) return problem;
    }
    return {};
}

}  // namespace

std::string CheckDialogues(const DialoguesFile& file) {
    for (const std::string& problem : {CheckConversations("start", file.start), CheckConversations("end", file.end)})
        if (!problem.empty()) return problem;
    if (file.decoy.empty()) return "decoy: expected a list of at least one conversation";
    for (size_t i = 0; i < file.decoy.size(); ++i)
        if (std::string problem = CheckLines("decoy[" + std::to_string(i) + "]", file.decoy[i]); !problem.empty())
            return problem;
    return {};
}

DialoguesData DialoguesData::From(const DialoguesFile& file) {
    DialoguesData data;
    auto conversations = [](const std::vector<DialogueRecord>& list) {
        std::vector<DialoguesDataTemplate> out;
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
