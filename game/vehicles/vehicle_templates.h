#pragma once
// The customer vehicles as templates, built from their looks and handling in content: a car or a bike of
// coloured shapes with its body, seat and driver's door, its wheels (bolts, leak mark, close-up shot), an
// engine sound, an animator, a collider the player can aim at and a navigation agent that drives it.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/storage/json.h"

namespace ferrowind {

struct VehiclesFile;

// How one vehicle looks and drives.
struct VehicleProfile {
    std::string name = "Customer Car";
    std::string show = "Car";  // the name the player reads on it
    bool isBike = false;
    // "hatchback", "saloon" or "pickup" for cars; "motorbike" or "scooter" for bikes.
    std::string style = "hatchback";
    fw::Color paint = fw::Color::Rgb(200, 60, 50);
    float length = 3.9f, width = 1.75f, bodyHeight = 0.6f, clearance = 0.28f;
    float cabinLength = 2.0f, cabinHeight = 0.62f, cabinOffset = -0.25f;
    float wheelDiameter = 0.66f, wheelWidth = 0.24f, wheelBase = 2.45f;
    int bolts = 4;
    bool hood = true;
    // Driving.
    float speed = 7, leavingSpeed = 11, acceleration = 5, angularSpeed = 150, stoppingDistance = 0.5f;
    float radius = 1.0f, lookAtDistance = 5;
    // The engine's hum.
    float enginePitch = 1, engineVolume = 0.3f;
};

// What every vehicle shares.
struct VehicleCommon {
    std::string animator = "vehicles/vehicle_animator.json";
    std::string triggerName = "Bounce";
};

class VehicleTemplates {
public:
    // The profiles of the vehicle records, and their shared settings.
    static std::vector<VehicleProfile> Profiles(const VehiclesFile& file, VehicleCommon* common = nullptr);
    // Registers one template per vehicle with the current engine (the ones it already has are reused).
    static std::vector<const fw::Template*> Register(const std::vector<VehicleProfile>& profiles,
                                                     const VehicleCommon& common);
    // Builds one vehicle under root.
    static void Build(fw::Object& root, const VehicleProfile& profile, const VehicleCommon& common);
};

}  // namespace ferrowind
