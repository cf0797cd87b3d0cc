#include "platform/ads/network_thread.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>

namespace fw::ads {

namespace {
// Soonest first: the heap keeps its largest element on top, so a later timer has to compare as smaller.
struct LaterFirst {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

// How long the main thread waits for a lockstep round before giving up on that frame.
constexpr auto kLockstepTimeout = std::chrono::seconds(5);
// A free-running thread looks at the clock at least this often.
constexpr auto kFreeRunningPoll = std::chrono::milliseconds(1);
}  // namespace

NetworkThread::NetworkThread(uint32_t seed, bool lockstep, double startTime)
    : publishedTime_(startTime),
      roundFrom_(startTime),
      lockstep_(lockstep),
      now_(startTime),
      rng_(seed),
      thread_([this] { Run(); }) {}

NetworkThread::~NetworkThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    caughtUp_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void NetworkThread::Post(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        inbox_.push_back(std::move(work));
    }
    // In lockstep the thread waits for the frame's round; waking it early would only make it sleep again.
    if (!lockstep_.load()) wake_.notify_one();
}

bool NetworkThread::AdvanceTo(double now) {
    std::unique_lock lock(mutex_);
    const double previous = publishedTime_;
    publishedTime_ = std::max(publishedTime_, now);
    // With no work waiting and no timer due, a round would do nothing: most frames skip it, which keeps
    // the hand-over cheap, and skipping changes nothing the network would have done.
    if (inbox_.empty() && nextDue_ > publishedTime_ && roundsAsked_ == roundsDone_) return true;
    // The work waiting was posted after the previous frame's round: it starts its delays from that time.
    roundFrom_ = previous;
    const uint64_t round = ++roundsAsked_;
    wake_.notify_one();
    if (!lockstep_.load()) return true;
    return caughtUp_.wait_for(lock, kLockstepTimeout, [&] { return stop_ || roundsDone_ >= round; });
}

void NetworkThread::SetErrorHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(mutex_);
    onError_ = std::move(handler);
}

void NetworkThread::After(double seconds, std::function<void()> work) {
    if (!work) return;
    if (!(seconds > 0)) seconds = 0;
    timers_.push_back({now_ + seconds, nextTimer_++, std::move(work)});
    std::push_heap(timers_.begin(), timers_.end(), LaterFirst{});
}

void NetworkThread::RunSafely(std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        std::function<void(const std::string&)> report;
        {
            std::lock_guard lock(mutex_);
            report = onError_;
        }
        if (report) report(e.what());
    }
    work = nullptr;
}

void NetworkThread::RunDueTimers(double until) {
    while (!timers_.empty() && timers_.front().due <= until) {
        std::pop_heap(timers_.begin(), timers_.end(), LaterFirst{});
        Timer timer = std::move(timers_.back());
        timers_.pop_back();
        now_ = std::max(now_, timer.due);
        RunSafely(timer.work);
    }
    now_ = std::max(now_, until);
}

void NetworkThread::Run() {
    std::unique_lock lock(mutex_);
    std::vector<std::function<void()>> work;
    for (;;) {
        if (lockstep_.load())
            wake_.wait(lock, [&] { return stop_ || roundsAsked_ != roundsDone_ || !lockstep_.load(); });
        else
            wake_.wait_for(lock, kFreeRunningPoll,
                           [&] { return stop_ || roundsAsked_ != roundsDone_ || !inbox_.empty(); });
        if (stop_) break;
        // A free-running thread wakes on new work too; a lockstep one only for the frame's round.
        if (lockstep_.load() && roundsAsked_ == roundsDone_) continue;
        const uint64_t round = roundsAsked_;
        const double from = roundFrom_;
        const double until = publishedTime_;
        work.swap(inbox_);
        lock.unlock();

        // Timers that fell due before the new work was posted, the work, then the rest due by now.
        RunDueTimers(from);
        for (auto& w : work) RunSafely(w);
        work.clear();
        RunDueTimers(until);

        lock.lock();
        nextDue_ = timers_.empty() ? std::numeric_limits<double>::infinity() : timers_.front().due;
        roundsDone_ = round;
        caughtUp_.notify_all();
    }
}

}  // namespace fw::ads
