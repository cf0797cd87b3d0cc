#pragma once
// The desktop ad network's own thread: it runs the network's work and its timers on a clock that follows
// the game's real time, either in lockstep with the frames (the main thread waits at each frame until
// everything due by then has run, so a seeded run is reproducible) or free-running like a phone SDK.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fw::ads {

class NetworkThread {
public:
    // `startTime` is the game's real time now; `seed` seeds the thread's own random generator.
    NetworkThread(uint32_t seed, bool lockstep, double startTime);
    // Stops the thread and waits for it; work and timers still pending are dropped.
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    // Any thread: queue work. It runs at the thread's next round, before that round's timers.
    void Post(std::function<void()> work);
    // Main thread: the game's real time is now `now`. In lockstep, returns once the thread has run all work
    // posted before this call and every timer due by `now` (false if it did not answer within a few seconds).
    bool AdvanceTo(double now);
    void SetLockstep(bool on) { lockstep_.store(on); }
    bool lockstep() const { return lockstep_.load(); }
    // Where failures of the thread's own work are reported (on the thread; the receiver hands them over).
    void SetErrorHandler(std::function<void(const std::string&)> handler);

    // ---- On the network thread only
    // Runs `work` once the network's clock has passed `seconds` from now. Timers run in order of their due
    // time, then of their creation; while one runs, Now() is its due time.
    void After(double seconds, std::function<void()> work);
    double Now() const { return now_; }
    std::mt19937& Rng() { return rng_; }
    bool OnThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    struct Timer {
        double due = 0;
        uint64_t seq = 0;
        std::function<void()> work;
    };

    void Run();
    void RunSafely(std::function<void()>& work);
    void RunDueTimers(double until);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable caughtUp_;
    std::vector<std::function<void()>> inbox_;
    std::function<void(const std::string&)> onError_;
    double publishedTime_ = 0;
    double roundFrom_ = 0;  // the game's time when the work of the next round was posted
    double nextDue_ = std::numeric_limits<double>::infinity();  // the soonest timer, as of the last round
    uint64_t roundsAsked_ = 0;
    uint64_t roundsDone_ = 0;
    bool stop_ = false;
    std::atomic<bool> lockstep_{true};

    // Owned by the network thread.
    double now_ = 0;
    std::vector<Timer> timers_;  // a heap, soonest first
    uint64_t nextTimer_ = 1;
    std::mt19937 rng_;

    std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace fw::ads
