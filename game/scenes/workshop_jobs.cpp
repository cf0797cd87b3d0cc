/*
 * Has each registered job build its own station, in the registry's order.
 */
#include "game/scenes/workshop_jobs.h"

#include "game/jobs/job.h"

namespace ferrowind {

void BuildWorkshopJobs(GameManager& hub, const WorkshopData& data) {
    for (Job* job : RegisteredJobs()) job->BuildStation(hub, data);
}

}  // namespace ferrowind
