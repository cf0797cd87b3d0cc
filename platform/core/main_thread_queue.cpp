#include "platform/core/main_thread_queue.h"

#include <exception>
#include <mutex>
#include <string>

#include "platform/core/log.h"

namespace fw {

// What senders and the queue share. Senders keep it alive, so a late post from another thread finds it
// closed instead of finding freed memory.
struct MainThreadQueue::Channel {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    bool closed = false;
};

bool MainThreadQueue::Sender::Post(std::function<void()> work) const {
    if (!channel_ || !work) return false;
    std::lock_guard lock(channel_->mutex);
    if (channel_->closed) return false;
    channel_->pending.push_back(std::move(work));
    return true;
}

MainThreadQueue::MainThreadQueue() : channel_(std::make_shared<Channel>()), mainThread_(std::this_thread::get_id()) {}

MainThreadQueue::~MainThreadQueue() {
    // Work still waiting belongs to the engine that is going away: drop it without running it. It is
    // destroyed outside the lock, since its captures may hold other threads' handles.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(channel_->mutex);
        channel_->closed = true;
        dropped.swap(channel_->pending);
    }
}

MainThreadQueue* MainThreadQueue::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<MainThreadQueue>() : nullptr;
}

MainThreadQueue::CatchUpId MainThreadQueue::AddCatchUp(std::function<void()> catchUp) {
    if (!catchUp) return 0;
    CatchUpId id = nextCatchUp_++;
    catchUps_.push_back({id, std::move(catchUp)});
    return id;
}

void MainThreadQueue::RemoveCatchUp(CatchUpId id) {
    for (size_t i = 0; i < catchUps_.size(); ++i)
        if (catchUps_[i].id == id) {
            catchUps_.erase(catchUps_.begin() + long(i));
            return;
        }
}

size_t MainThreadQueue::Drain() {
    ENGINE_ASSERT(std::this_thread::get_id() == mainThread_,
                  "MainThreadQueue::Drain() off the main thread: post the work with Post() instead");
    // A catch-up may remove itself (a producer shutting down), so walk a copy.
    std::vector<CatchUp> catchUps = catchUps_;
    for (CatchUp& c : catchUps) c.run();

    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(channel_->mutex);
        batch.swap(channel_->pending);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("A task handed to the main thread failed: ") + e.what());
        } catch (...) {
            Log::Error("A task handed to the main thread failed with an unknown error");
        }
        // Captures are released here, on the main thread, not by whichever thread posted them.
        task = nullptr;
    }
    size_t ran = batch.size();
    return ran;
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(channel_->mutex);
    return channel_->pending.size();
}

}  // namespace fw
