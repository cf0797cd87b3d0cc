/*
 * Loads the vehicle content, checks it and holds it for the rest of the run. Content hands
 * CheckVehicles to the reader as the test a file must pass; a failed read is replaced by a
 * built-in car and bike. The checks return the first problem as text that names the place in the
 * content, and an empty string means no problem.
 */
#include "game/vehicles/vehicle_records.h"

#include <cmath>

#include "platform/storage/content_file.h"

namespace ferrowind {

std::filesystem::path VehiclesFile::DefaultFile() { return fw::AssetFile("vehicles/vehicles.json"); }

const VehiclesFile& VehiclesFile::Content() {
    // The static is filled by the first call, and later calls return the same object, so edits to
    // the file after that go unnoticed until a restart.
    static const VehiclesFile content = [] {
        auto read = fw::ReadContentFile<VehiclesFile>(DefaultFile(), CheckVehicles);
        VehiclesFile file = read.ok() ? std::move(read).value() : VehiclesFile{};
        if (!read.ok()) {
            // A default record is already a car, so just the bike needs its kind set; places and
            // animator keep the defaults of VehiclesFile.
            VehicleRecord bike;
            bike.kind = "Bike";
            file.vehicles = {VehicleRecord{}, bike};
        }
        return file;
    }();
    return content;
}

namespace {

struct Range {
    const char* name;
    // A pointer to the member, so one loop can check every listed float; both bounds are allowed
    // values.
    std::optional<float> VehicleRecord::*member;
    float min, max;
};

// What the builder and the navigation agent can work with.
const Range kRanges[] = {
    {"length", &VehicleRecord::length, 1.0f, 8.0f},
    {"width", &VehicleRecord::width, 0.4f, 3.0f},
    {"bodyHeight", &VehicleRecord::bodyHeight, 0.2f, 2.0f},
    {"clearance", &VehicleRecord::clearance, 0.05f, 1.0f},
    {"cabinLength", &VehicleRecord::cabinLength, 0.5f, 8.0f},
    {"cabinHeight", &VehicleRecord::cabinHeight, 0.3f, 1.5f},
    {"cabinOffset", &VehicleRecord::cabinOffset, -4.0f, 4.0f},
    {"wheelDiameter", &VehicleRecord::wheelDiameter, 0.3f, 1.4f},
    {"wheelWidth", &VehicleRecord::wheelWidth, 0.06f, 0.6f},
    {"wheelBase", &VehicleRecord::wheelBase, 0.8f, 8.0f},
    {"speed", &VehicleRecord::speed, 0.5f, 30.0f},
    {"leavingSpeed", &VehicleRecord::leavingSpeed, 0.0f, 40.0f},
    {"acceleration", &VehicleRecord::acceleration, 0.5f, 40.0f},
    {"angularSpeed", &VehicleRecord::angularSpeed, 10.0f, 720.0f},
    {"stoppingDistance", &VehicleRecord::stoppingDistance, 0.0f, 5.0f},
    {"radius", &VehicleRecord::radius, 0.2f, 2.5f},
    {"lookAtDistance", &VehicleRecord::lookAtDistance, 0.0f, 50.0f},
    {"enginePitch", &VehicleRecord::enginePitch, 0.3f, 3.0f},
    {"engineVolume", &VehicleRecord::engineVolume, 0.0f, 1.0f},
};

// std::to_string writes six decimals, so 0.05 comes out as 0.050000 and is cut to 0.05, while
// 8.000000 loses its zeros and then the point to give 8.
std::string Number(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string CheckVehicle(const std::string& at, const VehicleRecord& v) {
    if (v.kind != "Car" && v.kind != "Bike") return at + "kind: expected \"Car\" or \"Bike\", got \"" + v.kind + "\"";
    // An empty style passes and leaves the kind's default in place.
    if (!v.style.empty()) {
        const bool known = v.IsBike() ? (v.style == "motorbike" || v.style == "scooter")
                                      : (v.style == "hatchback" || v.style == "saloon" || v.style == "pickup");
        if (!known)
            return at + "style: expected " +
                   (v.IsBike() ? "\"motorbike\" or \"scooter\"" : "\"hatchback\", \"saloon\" or \"pickup\"") +
                   " for a " + v.kind + ", got \"" + v.style + "\"";
    }
    if (v.paint) {
        if (v.paint->size() != 3) return at + "paint: expected three whole numbers (red, green, blue)";
        for (size_t i = 0; i < 3; ++i)
            if ((*v.paint)[i] < 0 || (*v.paint)[i] > 255)
                return at + "paint[" + std::to_string(i) + "]: expected a whole number from 0 to 255";
    }
    for (const Range& r : kRanges) {
        const std::optional<float>& value = v.*r.member;
        // A missing value passes, because ProfileOf fills it in later. The test is negated so that
        // a NaN, which fails both comparisons, is rejected too.
        if (value && !(*value >= r.min && *value <= r.max))
            return at + r.name + ": expected a number from " + Number(r.min) + " to " + Number(r.max);
    }
    if (v.bolts && (*v.bolts < 1 || *v.bolts > 8)) return at + "bolts: expected a whole number from 1 to 8";
    return {};
}

}  // namespace

std::string CheckVehicles(const VehiclesFile& file) {
    if (file.vehicles.empty()) return "vehicles: expected a list of at least one vehicle";
    for (size_t i = 0; i < file.vehicles.size(); ++i)
        if (std::string problem = CheckVehicle(fw::ContentAt("vehicles", i), file.vehicles[i]); !problem.empty())
            return problem;
    if (file.places.spawnPoints.empty()) return "places.spawnPoints: expected a list of at least one object name";
    return {};
}

}  // namespace ferrowind
