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

// Stand-ins for the jobs the garage has not got yet, so that tests of the missions of every kind can play
// them; a kind is offered only while a job for it is registered.
struct EveryKindJobs {
    FixtureJob oil{TaskType::ChangeEngineOil};
    FixtureJob wash{TaskType::CarWash};
    FixtureJob stickers{TaskType::StickerRemove};
};

}  // namespace ferrowind::testing

namespace ferrowind::testing {

// Takes every registered job of a kind away for one test's lifetime (the game's own included) and puts
// them back afterwards, so a test can watch a kind the garage has no job for.
class WithoutJobs final {
public:
    explicit WithoutJobs(TaskType kind) {
        while (Job* job = JobFor(kind)) {
            removed_.push_back(job);
            UnregisterJob(*job);
        }
    }
    ~WithoutJobs() { Restore(); }
    WithoutJobs(const WithoutJobs&) = delete;
    WithoutJobs& operator=(const WithoutJobs&) = delete;
    void Restore() {
        for (auto it = removed_.rbegin(); it != removed_.rend(); ++it) RegisterJob(**it);
        removed_.clear();
    }

private:
    std::vector<Job*> removed_;
};

}  // namespace ferrowind::testing
