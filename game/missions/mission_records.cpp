/*
 * Converts task records to and from JSON and checks a whole missions file before the game uses it.
 * Content() reads the file on its first call and passes CheckMissions along as the check. The
 * check helpers share one convention: an empty string means no problem, anything else is the path
 * of the bad member and what was expected there, and the first problem found ends the check.
 */
#include "game/missions/mission_records.h"

#include <set>

#include "platform/storage/content_file.h"

namespace ferrowind {

// Written by hand because the stored member "template" is a C++ keyword and cannot be a field
// name, so the field is templateName. A new field has to be added both here and in from_json.
void to_json(fw::Json& j, const MissionTaskRecord& r) {
    j = fw::Json::object();
    fw::detail::WriteValue(j["template"], r.templateName);
    fw::detail::WriteValue(j["fetch"], r.fetch);
    fw::detail::WriteValue(j["required"], r.required);
    fw::detail::WriteValue(j["target"], r.target);
    fw::detail::WriteValue(j["navigate"], r.navigate);
    fw::detail::WriteValue(j["heading"], r.heading);
    fw::detail::WriteValue(j["description"], r.description);
    fw::detail::WriteValue(j["skipCost"], r.skipCost);
    fw::detail::WriteValue(j["checkDrop"], r.checkDrop);
}

void from_json(const fw::Json& j, MissionTaskRecord& r) {
    fw::detail::RequireObject(j);
    // A fresh record supplies the default for each member, so values such as the skipCost of 25
    // are stated once, in the struct.
    const MissionTaskRecord d{};
    fw::detail::ReadMember(j, "template", r.templateName, d.templateName);
    fw::detail::ReadMember(j, "fetch", r.fetch, d.fetch);
    fw::detail::ReadMember(j, "required", r.required, d.required);
    fw::detail::ReadMember(j, "target", r.target, d.target);
    fw::detail::ReadMember(j, "navigate", r.navigate, d.navigate);
    fw::detail::ReadMember(j, "heading", r.heading, d.heading);
    fw::detail::ReadMember(j, "description", r.description, d.description);
    fw::detail::ReadMember(j, "skipCost", r.skipCost, d.skipCost);
    fw::detail::ReadMember(j, "checkDrop", r.checkDrop, d.checkDrop);
}

SpawnSettings MissionRecord::Vehicles() const {
    // Any text other than "All" and "OnlyCars" gives OnlyBikes, which is also the record's
    // default.
    return vehicles == "All" ? SpawnSettings::All : vehicles == "OnlyCars" ? SpawnSettings::OnlyCars : SpawnSettings::OnlyBikes;
}

std::filesystem::path MissionsFile::DefaultFile() { return fw::AssetFile("missions/missions.json"); }

const MissionsFile& MissionsFile::Content() {
    // A function-local static: the first call does the reading, and later calls return the same
    // object, so a file changed while the game runs is not read again.
    static const MissionsFile content = fw::ReadContentFile<MissionsFile>(DefaultFile(), CheckMissions).value();
    return content;
}

namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The prefix must bring its own separator, as "opening." does, because the member name is appended
// directly to it.
std::string CheckKindName(const std::string& at, const char* member, const std::string& name, bool optional) {
    if (name.empty() && optional) return {};
    if (InteractableTypeFromName(name)) return {};
    return at + member + ": expected the name of an object kind, got " + Quoted(name);
}

std::string CheckTasks(const std::string& at, const std::vector<MissionTaskRecord>& tasks) {
    for (size_t i = 0; i < tasks.size(); ++i) {
        const MissionTaskRecord& t = tasks[i];
        const std::string here = at + fw::ContentAt("tasks", i);
        std::string problem;
        if (t.templateName == "Fetch")
            problem = CheckKindName(here, "fetch", t.fetch, false);
        else if (t.templateName == "Apply") {
            problem = CheckKindName(here, "required", t.required, false);
            // The target is looked at only when the required kind was fine, so the earlier message
            // is not overwritten.
            if (problem.empty()) problem = CheckKindName(here, "target", t.target, false);
        } else if (t.templateName == "Performing")
            problem = CheckKindName(here, "navigate", t.navigate, true);
        else
            return here + "template: expected \"Fetch\", \"Apply\" or \"Performing\", got " + Quoted(t.templateName);
        if (!problem.empty()) return problem;
        // Zero passes and makes a valid price; -1 is refused.
        if (t.skipCost < 0) return here + "skipCost: expected a whole number of at least 0";
    }
    return {};
}

std::string CheckPay(const std::string& at, const char* member, const MissionPay& pay) {
    if (pay.coins < 0) return at + member + ".coins: expected a whole number of at least 0";
    if (pay.experience < 0) return at + member + ".experience: expected a whole number of at least 0";
    return {};
}

}  // namespace

std::string CheckMissions(const MissionsFile& file) {
    std::set<TaskType> seen;
    for (size_t i = 0; i < file.missions.size(); ++i) {
        const MissionRecord& m = file.missions[i];
        const std::string at = fw::ContentAt("missions", i);
        auto kind = TaskTypeFromName(m.kind);
        // The opening mission has a record of its own in the file, so its kind is refused in this
        // list even though the name is known.
        if (!kind || *kind == TaskType::OpeningMission)
            return at + "kind: expected the name of a job kind, got " + Quoted(m.kind);
        // The insert reports false when the kind is already in the set, so the second of two equal
        // entries is the one named in the message.
        if (!seen.insert(*kind).second) return at + "kind: " + m.kind + " is listed twice";
        if (m.vehicles != "OnlyBikes" && m.vehicles != "OnlyCars" && m.vehicles != "All")
            return at + "vehicles: expected \"OnlyBikes\", \"OnlyCars\" or \"All\", got " + Quoted(m.vehicles);
        // All three checks run before the loop starts; the order in the braces decides which
        // problem is reported, car pay first, then bike pay, then tasks.
        for (const std::string& problem :
             {CheckPay(at, "car", m.car), CheckPay(at, "bike", m.bike), CheckTasks(at, m.tasks)})
            if (!problem.empty()) return problem;
        if (m.skipCostInEnergy < 0) return at + "skipCostInEnergy: expected a whole number of at least 0";
    }
    // An empty kind is accepted here, since the opening's place in the file already tells what it
    // is.
    if (!file.opening.kind.empty() && file.opening.kind != NameOf(TaskType::OpeningMission))
        return "opening.kind: expected \"OpeningMission\", got " + Quoted(file.opening.kind);
    return CheckTasks("opening.", file.opening.tasks);
}

}  // namespace ferrowind
