#pragma once
// The customer vehicles' content (assets/vehicles/vehicles.json) as records, read and checked once: the
// shared animator, the places they drive to, and each vehicle's looks and handling. A member left out takes
// the value of the vehicle's kind (a bike's proportions differ from a car's).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace ferrowind {

struct VehicleRecord {
    std::string kind = "Car";  // "Car" or "Bike"
    std::string name;          // the template's name; numbered by its place in the list when empty
    std::string show;          // the name the player reads on it
    std::string style;         // cars: hatchback, saloon, pickup; bikes: motorbike, scooter
    std::optional<std::vector<int32_t>> paint;  // red, green, blue, 0..255
    std::optional<float> length, width, bodyHeight, clearance;
    std::optional<float> cabinLength, cabinHeight, cabinOffset;
    std::optional<float> wheelDiameter, wheelWidth, wheelBase;
    std::optional<int32_t> bolts;
    std::optional<bool> hood;
    std::optional<float> speed, leavingSpeed, acceleration, angularSpeed, stoppingDistance;
    std::optional<float> radius, lookAtDistance;
    std::optional<float> enginePitch, engineVolume;

    bool IsBike() const { return kind == "Bike"; }
};
FW_JSON_RECORD(VehicleRecord, kind, name, show, style, paint, length, width, bodyHeight, clearance, cabinLength,
               cabinHeight, cabinOffset, wheelDiameter, wheelWidth, wheelBase, bolts, hood, speed, leavingSpeed,
               acceleration, angularSpeed, stoppingDistance, radius, lookAtDistance, enginePitch, engineVolume)

// Scene objects, by name, the vehicles drive between.
struct VehiclePlaces {
    std::string garageStop = "Drive In Location";
    std::vector<std::string> spawnPoints = {"Spawn Location West", "Spawn Location East"};
    std::string decoyBlocks = "Wash Bay Sign";  // a decoy visit blocks this area's interactable
};
FW_JSON_RECORD(VehiclePlaces, garageStop, spawnPoints, decoyBlocks)

struct VehiclesFile {
    std::string animator = "vehicles/vehicle_animator.json";
    std::string triggerName = "Bounce";
    VehiclePlaces places;
    std::vector<VehicleRecord> vehicles;

    static std::filesystem::path DefaultFile();
    // Read and checked once; a bad file is reported to fw::ContentErrors (which stops the start) and reads
    // as a plain car and a plain bike.
    static const VehiclesFile& Content();
};
FW_JSON_RECORD(VehiclesFile, animator, triggerName, places, vehicles)

// At least one vehicle; known kinds and styles; colours of three values 0..255; sizes, speeds and sounds in
// the ranges a vehicle can be built and driven with; at least one spawn point.
std::string CheckVehicles(const VehiclesFile& file);

}  // namespace ferrowind
