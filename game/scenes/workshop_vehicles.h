#pragma once
// Puts the customer vehicles into the workshop: their templates, the spawn points on the road with their
// smoke, the stop in front of the garage, and the spawners of customers and decoys.
namespace ferrowind {

struct VehiclesFile;

// Call after the spots and the interactables exist. `vehicles` is assets/vehicles/vehicles.json.
void BuildWorkshopVehicles(const VehiclesFile& vehicles);

}  // namespace ferrowind
