/*
 * Turns the vehicle file into customer traffic. The profiles become registered templates, the
 * named places become a repair stop and smoke-equipped spawn points, and one holder object carries
 * both the customer spawner and the decoy spawner. The stop is resolved before the spawn points,
 * because each of them turns towards its position. A place name the scene lacks does not end the
 * setup: an object is made at a default position and an error is logged.
 */
#include "game/scenes/workshop_vehicles.h"

#include <string>

#include "game/interaction/interactable_data.h"
#include "game/scenes/workshop_data.h"
#include "game/vehicles/car_spawn_handler.h"
#include "game/vehicles/decoy_spawn_handler.h"
#include "game/vehicles/vehicle_records.h"
#include "game/vehicles/vehicle_templates.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/particle_effect.h"

namespace ferrowind {

using fw::Object;
using fw::Vec3;

namespace {

// A spot of the workshop by name; one at the fallback position when the workshop has none.
Object* SpotOrFallback(const std::string& name, Vec3 fallback) {
    if (Object* spot = fw::Engine::Current().FindObject(name)) return spot;
    fw::Log::Error("Workshop: there is no '" + name +
                   "' for the customer vehicles; one is placed at the default");
    Object* spot = fw::CreateObject(name);
    spot->transform.localPosition = fallback;
    return spot;
}

// Where vehicles appear: facing along the road towards the garage, with a puff of smoke.
CarLocation SpawnPoint(Object& spot, Vec3 garage) {
    Object* point = fw::CreateObject("Vehicle Spawn Point", &spot);
    // Only the x difference counts, so a vehicle faces straight along the road whatever the z gap:
    // a spot at x = -58 with the garage at x = 0 gives (58, 0, 0). A gap of about 0.001 or less
    // gives no usable direction and falls back to Vec3::Right().
    Vec3 along{garage.x - spot.transform.Position().x, 0, 0};
    point->transform.SetRotation(fw::Quat::LookRotation(along.SqrLength() > 1e-6f ? along : Vec3::Right()));
    Object* smoke = fw::CreateObject("Spawn Smoke", point);
    smoke->transform.localPosition = {0, 0.3f, -1.5f};
    auto* effect = smoke->AddComponent<fw::ParticleEffect>();
    effect->kind = fw::ParticleKind::Smoke;
    effect->color = {0.8f, 0.8f, 0.82f, 0.6f};
    effect->size = 0.45f;
    effect->spread = 0.6f;
    effect->lifetime = 1.6f;
    effect->playing = false;
    return {point, effect};
}

}  // namespace

void BuildWorkshopVehicles(const VehiclesFile& vehicles) {
    VehicleCommon common;
    std::vector<VehicleProfile> profiles = VehicleTemplates::Profiles(vehicles, &common);

    Object* holder = fw::CreateObject("Customer Vehicles");
    auto* spawner = holder->AddComponent<CarSpawnHandler>();
    spawner->carTemplates = VehicleTemplates::Register(profiles, common);
    const VehiclePlaces& places = vehicles.places;
    Object* stop = SpotOrFallback(places.garageStop, {0, 0, -12});
    spawner->carFixLocation = stop;

    for (size_t i = 0; i < places.spawnPoints.size(); ++i) {
        // The fallback matters only for a name that is not found: even indices get x = -58 and odd
        // ones x = 58, so neighbouring entries land on opposite sides of the garage.
        Object* spot = SpotOrFallback(places.spawnPoints[i], {i % 2 == 0 ? -58.0f : 58.0f, 0, -20});
        spawner->carSpawnLocations.push_back(SpawnPoint(*spot, stop->transform.Position()));
    }

    auto* decoy = holder->AddComponent<DecoySpawnHandler>();
    const std::string& blocked = places.decoyBlocks;
    if (Object* area = fw::Engine::Current().FindObject(blocked))
        decoy->relatedAreaInteractable = area->GetComponent<InteractableData>();
    if (!decoy->relatedAreaInteractable)
        fw::Log::Warning("Workshop: '" + blocked + "' is not an interactable; decoy visits block nothing");
}

}  // namespace ferrowind
