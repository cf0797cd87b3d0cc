#include "game/jobs/job.h"

#include <algorithm>

#include "game/jobs/oil/oil_job.h"
#include "game/jobs/parcels/parcel_job.h"
#include "game/jobs/puncture/puncture_job.h"
#include "game/jobs/stickers/sticker_job.h"
#include "game/jobs/wash/wash_job.h"

namespace ferrowind {

namespace {

// One job of each kind lives for the whole run.
template <class J>
Job* Keep() {
    static J job;
    return &job;
}

std::vector<Job*>& Registry() {
    // The game's own jobs, one line each (and the include of its header above).
    static std::vector<Job*> jobs = {
        Keep<PunctureJob>(),
        Keep<OilJob>(),
        Keep<WashJob>(),
        Keep<StickerJob>(),
        Keep<ParcelJob>(),
    };
    return jobs;
}

}  // namespace

const std::vector<Job*>& RegisteredJobs() { return Registry(); }

Job* JobFor(TaskType kind) {
    const std::vector<Job*>& jobs = Registry();
    // The latest registration of a kind is the one that plays it.
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it)
        if ((*it)->Kind() == kind) return *it;
    return nullptr;
}

void RegisterJob(Job& job) {
    std::vector<Job*>& jobs = Registry();
    if (std::find(jobs.begin(), jobs.end(), &job) == jobs.end()) jobs.push_back(&job);
}

void UnregisterJob(Job& job) {
    std::vector<Job*>& jobs = Registry();
    jobs.erase(std::remove(jobs.begin(), jobs.end(), &job), jobs.end());
}

}  // namespace ferrowind
