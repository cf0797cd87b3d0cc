#pragma once
// The lines customers and the player say: an opening and a closing conversation for every job kind, and
// the opening of a customer who wants something the garage does not do.
#include <string>
#include <vector>

#include "game/core/vocabulary.h"
#include "game/missions/dialogue_records.h"
#include "platform/storage/json.h"

namespace ferrowind {

// One conversation: lines at even indices are the customer's, odd ones the player's.
struct DialoguesDataTemplate {
    TaskType taskType = TaskType::PunctureFix;
    std::vector<std::string> dialogues;
};

class DialoguesData {
public:
    // Several conversations may be listed for a kind; each visit draws one of them.
    std::vector<DialoguesDataTemplate> startDialoguesDataTemplates;
    std::vector<DialoguesDataTemplate> endDialoguesDataTemplates;
    // A decoy customer has no job the garage can do, so his lines belong to no kind.
    std::vector<std::vector<std::string>> decoyDialogues;

    // The conversation for the running mission's kind: closing for Finish, opening for Start.
    std::vector<std::string> GetDialoguesList(DialogueState state) const;
    // The same for a given kind. A kind with no conversation gets a short generic one (with a warning),
    // so a gap in the content never leaves the customer silent.
    std::vector<std::string> GetDialoguesList(DialogueState state, TaskType kind) const;
    // A decoy's opening conversation; a generic one when none is listed.
    std::vector<std::string> GetDecoyDialoguesList() const;

    // The conversations of the records.
    static DialoguesData From(const DialoguesFile& file);
};

}  // namespace ferrowind
