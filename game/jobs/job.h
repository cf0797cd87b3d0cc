#pragma once
// What one job of the garage answers when the player's hands, the customer's vehicle or the workshop's
// builder ask it. A job lives in its own folder, game/jobs/<job>/, and is registered once in job.cpp; the
// interaction handler keeps its own order of checks and asks the registered jobs where a branch is a job's
// business, so a new job touches no shared switch. Stations that are no customer's job (parcels, utilities
// for sale, the cricket spot) register the same way, with no mission kind.
#include <optional>
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/core/object.h"

namespace ferrowind {

class CarDataHolder;
class GameManager;
class InteractableData;
class InteractionHandler;
struct WorkshopData;
struct VehicleProfile;

class Job {
public:
    virtual ~Job() = default;

    // The customer mission this job plays; none for a station that is no customer's job. A mission kind is
    // offered only once a job for it is registered.
    virtual std::optional<TaskType> Kind() const { return std::nullopt; }

    // ---- Asked by the interaction handler, in its own order
    // A carried thing this job leads: while it is carried, the job alone says what the view may use it on
    // (`CanUseOn`) and what using it does (`UseOn`), and every other check of the frame is skipped.
    virtual bool LeadsWhileCarried(const InteractableData& /*held*/) const { return false; }
    // Whether the pick button may be pressed for using `held` on the carryable `target`.
    virtual bool CanUseOn(const InteractableData& /*held*/, const InteractableData& /*target*/) const {
        return false;
    }
    // Uses `held` on the carryable `target`; true when this was the job's business (done or refused).
    virtual bool UseOn(InteractionHandler&, InteractableData& /*held*/, InteractableData& /*target*/) {
        return false;
    }
    // Uses a fixed object where it stands, with `held` in hand or nothing; true when it was the job's.
    virtual bool UseInPlace(InteractionHandler&, InteractableData* /*held*/, InteractableData& /*fixed*/) {
        return false;
    }
    // Uses `held` on the customer's vehicle; true when it was the job's.
    virtual bool UseOnVehicle(InteractionHandler&, InteractableData& /*held*/, InteractableData& /*vehicle*/) {
        return false;
    }
    // Each frame the view rests on a usable `target`, or on nothing at all (nullptr): the job's on-screen
    // controls follow the gaze.
    virtual void LookedAt(InteractionHandler&, InteractableData* /*target*/) {}
    // After `held` was picked up and before it was dropped.
    virtual void PickedUp(InteractionHandler&, InteractableData& /*held*/) {}
    virtual void Dropped(InteractionHandler&, InteractableData& /*held*/) {}

    // ---- Asked by the customer's vehicle when the opening conversation of this job's mission ends
    virtual void PrepareVehicle(CarDataHolder&) {}
    // ---- Asked by the customer's vehicle as it goes to this job's spot: true when the job brings it there
    // itself; otherwise it is put on the spot at once.
    virtual bool ParkVehicle(CarDataHolder&, fw::Object& /*spot*/) { return false; }
    // ---- Asked by every customer vehicle's template as it is built: the job's parts on the vehicle
    virtual void BuildVehicleParts(fw::Object& /*vehicle*/, const VehicleProfile&) {}
    // ---- Asked by the spawner as it picks a vehicle for this job's customer: whether the job can be done on
    // a vehicle built like `vehicle` (a template's prototype); one it cannot serve is never brought.
    virtual bool CanServe(const fw::Object& /*vehicle*/) const { return true; }

    // ---- Asked by the workshop's builder, once the interactables and the hub's panels exist
    // Puts the job's station and its interface controls into the workshop.
    virtual void BuildStation(GameManager&, const WorkshopData&) {}
};

// The registered jobs, the game's own first, in registration order.
const std::vector<Job*>& RegisteredJobs();
// The job that plays a mission kind, or nullptr when none is registered for it.
Job* JobFor(TaskType kind);
// Adds a job for as long as it lives (tests register small ones); a job for a kind already served
// replaces it while registered.
void RegisterJob(Job& job);
void UnregisterJob(Job& job);

}  // namespace ferrowind
