#pragma once
// A job registered for one test's lifetime: it plays a mission kind and readies the vehicle the way the test
// says, so the code that asks the registered jobs can be watched without a real job.
#include <functional>
#include <optional>
#include <vector>

#include "game/jobs/job.h"

namespace ferrowind::testing {

class FixtureJob final : public Job {
public:
    explicit FixtureJob(std::optional<TaskType> kind) : kind_(kind) { RegisterJob(*this); }
    ~FixtureJob() override { UnregisterJob(*this); }
    FixtureJob(const FixtureJob&) = delete;
    FixtureJob& operator=(const FixtureJob&) = delete;

    std::optional<TaskType> Kind() const override { return kind_; }
    void PrepareVehicle(CarDataHolder& car) override {
        ++prepared;
        if (prepare) prepare(car);
    }

    std::function<void(CarDataHolder&)> prepare;
    int prepared = 0;

private:
    std::optional<TaskType> kind_;
};

}  // namespace ferrowind::testing

namespace ferrowind::testing {

// Takes every job that plays a kind out of the registry for one test's lifetime (the game's own included),
// so the garage is as it would be without that job.
class WithoutJobFor {
public:
    explicit WithoutJobFor(TaskType kind) {
        for (Job* job : RegisteredJobs())
            if (job->Kind() == kind) removed_.push_back(job);
        for (Job* job : removed_) UnregisterJob(*job);
    }
    ~WithoutJobFor() {
        for (Job* job : removed_) RegisterJob(*job);
    }
    WithoutJobFor(const WithoutJobFor&) = delete;
    WithoutJobFor& operator=(const WithoutJobFor&) = delete;

private:
    std::vector<Job*> removed_;
};

// Stand-ins for the jobs the garage has not got yet, so that tests of the missions of every kind can play
// them; a kind is offered only while a job for it is registered.
struct EveryKindJobs {
    FixtureJob oil{TaskType::ChangeEngineOil};
    FixtureJob wash{TaskType::CarWash};
    FixtureJob stickers{TaskType::StickerRemove};
};

}  // namespace ferrowind::testing
