#pragma once
// The mission content (assets/missions/missions.json) as records: each job kind with what it pays for a car
// and a bike, which vehicles come for it before it is opened for all, and its task list; and the opening's
// task list. Read and checked once, never changed afterwards: what changes in play (a kind opened, a doubled
// reward) lives in the mission manager's entries built from these.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/storage/json.h"

namespace ferrowind {

struct MissionPay {
    int32_t coins = 0;
    int32_t experience = 0;
};
FW_JSON_RECORD(MissionPay, coins, experience)

// One task: its template ("Fetch", "Apply" or "Performing") and the object kinds it names.
struct MissionTaskRecord {
    std::string templateName;  // stored as "template"
    std::string fetch;         // Fetch: the kind to pick up
    std::string required;      // Apply: the kind held...
    std::string target;        // ...and the kind it is used on
    std::string navigate;      // Performing: the kind the guide arrow points at, if any
    std::string heading;
    std::string description;
    int32_t skipCost = 25;
    bool checkDrop = false;
};
void to_json(fw::Json& j, const MissionTaskRecord& r);
void from_json(const fw::Json& j, MissionTaskRecord& r);

struct MissionRecord {
    std::string kind;                   // a TaskType name
    bool unlocked = false;              // open from the first start
    std::string vehicles = "OnlyBikes";  // OnlyBikes, OnlyCars or All, until a level opens it for all
    MissionPay car;
    MissionPay bike;
    int32_t skipCostInEnergy = 0;  // declared by the content; the skip price comes from the running task
    int32_t expRewardPerStep = 0;  // declared by the content; nothing reads it
    std::vector<MissionTaskRecord> tasks;

    SpawnSettings Vehicles() const;
};
FW_JSON_RECORD(MissionRecord, kind, unlocked, vehicles, car, bike, skipCostInEnergy, expRewardPerStep, tasks)

struct MissionsFile {
    std::vector<MissionRecord> missions;
    MissionRecord opening;  // its kind, when given, must be OpeningMission

    static std::filesystem::path DefaultFile();
    // The game's missions, read and checked once; a bad file is reported to fw::ContentErrors (which stops
    // the start) and reads as no missions.
    static const MissionsFile& Content();
};
FW_JSON_RECORD(MissionsFile, missions, opening)

// What the types cannot say: known kinds (each listed once), known templates and object kinds, vehicles
// named, no negative pay or skip price. "" when all is well, else the path and what was expected.
std::string CheckMissions(const MissionsFile& file);

}  // namespace ferrowind
