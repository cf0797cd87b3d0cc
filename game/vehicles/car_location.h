#pragma once
// One place where customer vehicles appear on the road, with the puff of exhaust smoke that greets them.
#include "platform/core/object.h"
#include "platform/render/particle_effect.h"

namespace ferrowind {

struct CarLocation {
    // Position and rotation at which a new vehicle is placed.
    fw::Ref<fw::Object> carSpawnLocation;
    // Played once as a vehicle is placed there.
    fw::Ref<fw::ParticleEffect> smokeEffect;
};

}  // namespace ferrowind
