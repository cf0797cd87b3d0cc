#pragma once
// Hands work from other threads (the ad and consent SDKs' callbacks) to the main thread, where it runs at
// one fixed point of the frame: the end of the frame-begin phase, after input and pointer routing and
// before the fixed steps. Nothing posted here ever touches game state off the main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/engine.h"

namespace fw {

class MainThreadQueue final : public EngineSystem {
    struct Channel;

public:
    // A copyable handle for posting from any thread. It may outlive the queue: once the engine that owned
    // the queue is gone, posts are refused (false) and the work is dropped without running.
    class Sender {
    public:
        Sender() = default;
        bool Post(std::function<void()> work) const;
        explicit operator bool() const { return channel_ != nullptr; }

    private:
        friend class MainThreadQueue;
        explicit Sender(std::shared_ptr<Channel> channel) : channel_(std::move(channel)) {}
        std::shared_ptr<Channel> channel_;
    };

    using CatchUpId = uint64_t;  // 0 is never handed out

    MainThreadQueue();
    ~MainThreadQueue() override;

    // The running engine's queue, or nullptr. Main thread only.
    static MainThreadQueue* Current();

    Sender GetSender() const { return Sender(channel_); }
    // The same as GetSender().Post(work): callable from any thread.
    bool Post(std::function<void()> work) const { return GetSender().Post(std::move(work)); }

    // A producer that keeps time with the frames (the ad network in lockstep) adds a catch-up: before each
    // drain it finishes everything due by this frame's clock and posts the results, so what arrives in a
    // frame depends only on the game's clocks, never on how the threads happened to be scheduled.
    CatchUpId AddCatchUp(std::function<void()> catchUp);
    void RemoveCatchUp(CatchUpId id);

    // Runs the catch-ups, then every task posted before the tasks were taken, in the order posted (from
    // one thread, its order; across threads, the order they reached the queue). Tasks posted while draining
    // wait for the next drain, so a task that posts again cannot keep a frame from ending. A task that
    // throws is logged and the rest still run. Returns how many tasks ran. Main thread only.
    size_t Drain();
    size_t PendingCount() const;

    void OnFrameBegin() override { Drain(); }

private:
    struct CatchUp {
        CatchUpId id = 0;
        std::function<void()> run;
    };

    std::shared_ptr<Channel> channel_;
    std::vector<CatchUp> catchUps_;
    CatchUpId nextCatchUp_ = 1;
    std::thread::id mainThread_;
};

}  // namespace fw
