/*
 * Loads the dialogue content and checks it before use. Content reads the file once and hands the
 * same object to every caller; CheckDialogues walks the lists and returns the first problem as
 * text naming its place, or an empty string when all is well.
 */
#include "game/missions/dialogue_records.h"

#include "game/core/vocabulary.h"
#include "platform/storage/content_file.h"

namespace ferrowind {

std::string DialoguesFile::Text(const std::string& key) const { return fw::TextOr(texts, key); }

std::filesystem::path DialoguesFile::DefaultFile() { return fw::AssetFile("dialogues/dialogues.json"); }

const DialoguesFile& DialoguesFile::Content() {
    // A function-local static is built on the first call, so later edits to the file are not seen
    // until the game restarts.
    static const DialoguesFile content = fw::ReadContentFile<DialoguesFile>(DefaultFile(), CheckDialogues).value();
    return content;
}

namespace {

std::string CheckLines(const std::string& at, const std::vector<std::string>& lines) {
    if (lines.empty()) return at + ": expected a list of at least one line, got an empty one";
    // The index is added to the caller's path: an empty second line in the first decoy
    // conversation is reported as "decoy[0][1]".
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
    // Both lists are checked before the loop begins, but a problem in the opening list is returned
    // first.
    for (const std::string& problem : {CheckConversations("start", file.start), CheckConversations("end", file.end)})
        if (!problem.empty()) return problem;
    if (file.decoy.empty()) return "decoy: expected a list of at least one conversation";
    for (size_t i = 0; i < file.decoy.size(); ++i)
        if (std::string problem = CheckLines("decoy[" + std::to_string(i) + "]", file.decoy[i]); !problem.empty())
            return problem;
    return {};
}

}  // namespace ferrowind
