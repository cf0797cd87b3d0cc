#include "platform/storage/file_writer.h"

#include <unistd.h>

#include <utility>

namespace fw {

namespace {
struct WriterSlot {
    FileWriter* writer = nullptr;
    pid_t owner = 0;
    ~WriterSlot() {
        // Finishes the queue before the process ends; a forked child's inherited writer is not ours.
        if (writer && owner == ::getpid()) delete writer;
    }
};
}  // namespace

FileWriter& FileWriter::Instance() {
    static WriterSlot slot;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // After fork() the parent's writer thread does not exist here (and its lock may be held): the child's
    // own writer takes over, and the inherited one is left alone.
    if (!slot.writer || slot.owner != ::getpid()) {
        slot.writer = new FileWriter();
        slot.owner = ::getpid();
    }
    return *slot.writer;
}

FileWriter::FileWriter() : thread_([this] { Run(); }) {}

FileWriter::~FileWriter() {
    Wait();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void FileWriter::Replace(std::deque<Job>& jobs, Job job) {
    for (Job& waiting : jobs)
        if (waiting.key == job.key) {
            waiting = std::move(job);
            return;
        }
    jobs.push_back(std::move(job));
}

void FileWriter::Stage(const std::string& key, uint64_t sequence, uint64_t generation, Work work) {
    std::lock_guard lock(mutex_);
    Replace(staged_, Job{key, sequence, generation, std::move(work)});
}

void FileWriter::Release() {
    {
        std::lock_guard lock(mutex_);
        if (staged_.empty()) return;
        // A queued commit of the same key has not started yet: the newer snapshot takes its place.
        for (Job& job : staged_) Replace(queued_, std::move(job));
        staged_.clear();
    }
    wake_.notify_all();
}

void FileWriter::Wait() {
    Release();
    // The writer waiting for itself would never return; what it released runs after its current commit.
    if (std::this_thread::get_id() == thread_.get_id()) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
}

bool FileWriter::RunNow(const Work& work, std::string* error) {
    // Already on the writer (a commit that reads): run in place, never wait for ourselves.
    if (std::this_thread::get_id() == thread_.get_id()) {
        std::string message;
        const bool ok = work(message);
        if (error) *error = std::move(message);
        return ok;
    }
    Wait();
    bool ok = false, done = false;
    std::string message;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(Job{std::string(), 0, 0, [&](std::string& e) {
                                  ok = work(e);
                                  message = e;
                                  return ok;
                              }});
    }
    wake_.notify_all();
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] {
        done = queued_.empty() && !busy_;
        return done;
    });
    if (error) *error = std::move(message);
    return ok;
}

FileWriter::Result FileWriter::Outcome(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = results_.find(key);
    return it == results_.end() ? Result{} : it->second;
}

void FileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) return;  // stopping, with nothing left to do
        Job job = std::move(queued_.front());
        queued_.pop_front();
        busy_ = true;
        lock.unlock();
        std::string error;
        bool ok = false;
        try {
            ok = job.work(error);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown failure";
        }
        lock.lock();
        busy_ = false;
        if (!job.key.empty()) results_[job.key] = Result{job.sequence, job.generation, ok, std::move(error)};
        if (queued_.empty()) idle_.notify_all();
    }
}

}  // namespace fw
