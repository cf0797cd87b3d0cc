#pragma once
// The dialogue content (assets/dialogues/dialogues.json) as records, read and checked once.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace ferrowind {

struct DialogueRecord {
    std::string taskType;  // a TaskType name
    std::vector<std::string> dialogues;
};
FW_JSON_RECORD(DialogueRecord, taskType, dialogues)

struct DialoguesFile {
    std::map<std::string, std::string> texts;  // the conversation panel's and the skip buttons' captions
    std::vector<DialogueRecord> start;
    std::vector<DialogueRecord> end;
    std::vector<std::vector<std::string>> decoy;

    // A caption; the key itself when missing, so a gap shows where it is.
    std::string Text(const std::string& key) const;
    static std::filesystem::path DefaultFile();
    // The game's dialogues, read and checked once; a bad file is reported to fw::ContentErrors (which stops
    // the start) and reads as no conversations (the generic ones play).
    static const DialoguesFile& Content();
};
FW_JSON_RECORD(DialoguesFile, texts, start, end, decoy)

// Every list has a conversation, every conversation names a job kind and has lines, no line is empty.
std::string CheckDialogues(const DialoguesFile& file);

}  // namespace ferrowind
