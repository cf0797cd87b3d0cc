/*
 * Keeps at most one passing car alive for the road's animation. Each event removes the previous
 * car, picks an entry at random and places its instance on the spawn point, where it follows that
 * point's motion as a child.
 */
#include "game/core/traffic_controller.h"

#include "platform/anim/animation_events.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace ferrowind {

void TrafficController::Awake() {
    // The string is the name the animation event must use, so both have to keep this exact
    // spelling.
    fw::AnimationEvents::Bind(this, "SpwanController", [this] { SpwanController(); });
}

void TrafficController::SpwanController() {
    // Removed before the checks below, so a pass that finds no usable entry leaves the road empty
    // instead of keeping the old car.
    if (fw::Object* previous = instantiatedCarModel.Get()) fw::Destroy(previous);
    instantiatedCarModel.Reset();
    if (cars.empty()) {
        fw::Log::Warning("TrafficController: no cars to send along the road");
        return;
    }
    const TraficCarData& entry = cars[size_t(fw::Random::Range(0, int(cars.size())))];
    if (!entry.car) {
        fw::Log::Warning("TrafficController: a car entry has no template; this pass is left empty");
        return;
    }
    fw::Object* car = fw::Instantiate(*entry.car, spwanLocation.Get());
    car->transform.localRotation = entry.rotation;
    car->transform.localPosition = entry.position;
    instantiatedCarModel = car;
}

}  // namespace ferrowind
