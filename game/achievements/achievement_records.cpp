/*
 * Reads the achievement content once and checks it family by family before the game uses it.
 * Content hands out one shared record, filled on its first call through CheckAchievements. That
 * check reports a problem as text naming the list and the entry, and an empty string means the
 * content is good.
 */
#include "game/achievements/achievement_records.h"

#include <set>

#include "game/core/vocabulary.h"
#include "platform/storage/content_file.h"

namespace ferrowind {

std::string AchievementsFile::Text(const std::string& key) const { return fw::TextOr(texts, key); }

std::filesystem::path AchievementsFile::DefaultFile() { return fw::AssetFile("achievements/achievements.json"); }

const AchievementsFile& AchievementsFile::Content() {
    static const AchievementsFile content =
        fw::ReadContentFile<AchievementsFile>(DefaultFile(), CheckAchievements).value();
    return content;
}

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The goal members are passed as names with member pointers, so one loop serves the three families
// although each keeps its goal elsewhere. The first problem found ends the check.
std::string CheckFamily(const char* listName, const std::vector<AchievementRecord>& list,
                        const std::vector<std::pair<const char*, int32_t AchievementRecord::*>>& goals) {
    std::set<int32_t> ids;
    for (size_t i = 0; i < list.size(); ++i) {
        const AchievementRecord& r = list[i];
        const std::string at = fw::ContentAt(listName, i);
        // An entry that leaves out its id keeps the default of -1 and is refused here.
        if (r.id < 0) return at + "id: expected a whole number of at least 0";
        // Identifiers need to be unique only within one family, as the set starts empty for each
        // list: a permanent 3 and a daily 3 may stand together.
        if (!ids.insert(r.id).second) return at + "id: " + std::to_string(r.id) + " is used twice in " + listName;
        if (!r.type.empty() && !AchievementTypeFromName(r.type))
            return at + "type: expected the name of an achievement type, got " + Quoted(r.type);
        if (!r.interactable.empty() && !InteractableTypeFromName(r.interactable))
            return at + "interactable: expected the name of an object kind, got " + Quoted(r.interactable);
        if (!r.task.empty() && !TaskTypeFromName(r.task))
            return at + "task: expected the name of a job kind, got " + Quoted(r.task);
        for (const auto& [name, member] : goals)
            if (r.*member < 1) return at + name + ": expected a whole number of at least 1";
    }
    return {};
}

}  // namespace

std::string CheckAchievements(const AchievementsFile& file) {
    using R = AchievementRecord;
    for (const std::string& problem :
         {CheckFamily("permanent", file.permanent, {{"finalFlag", &R::finalFlag}}),
          CheckFamily("daily", file.daily, {{"threshold", &R::threshold}}), CheckFamily("opening", file.opening, {{"flag", &R::flag}})})
        if (!problem.empty()) return problem;
    // The threshold is optional for opening records: -1 means not given and passes, 1 passes, 0
    // and -2 are refused.
    for (size_t i = 0; i < file.opening.size(); ++i)
        if (file.opening[i].threshold != -1 && file.opening[i].threshold < 1)
            return fw::ContentAt("opening", i) + "threshold: expected a whole number of at least 1";
    return {};
}

}  // namespace ferrowind
