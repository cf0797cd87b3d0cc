#pragma once
// The storage's writer thread: every write of a stored file (and every other file operation on its
// paths) runs here, off the frame. A commit is staged under a key (one per file or group of files); a
// newer commit for a key replaces one that has not started yet, and staged commits go to the writer
// when Release() is called at the end of the frame, so each file is written at most once per frame.
// Wait() releases what is staged and returns once the writer is idle: quit, scene changes and the data
// reset call it. The writer never touches the caller's state: a commit carries its own snapshot, and
// its outcome comes back through Outcome(key), tagged with the generation the caller gave it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace fw {

class FileWriter {
public:
    // Runs on the writer thread; returns false with the reason in `error` on failure.
    using Work = std::function<bool(std::string& error)>;

    struct Result {
        uint64_t sequence = 0;    // the caller's number of the last commit that finished (0: none yet)
        uint64_t generation = 0;  // the generation of that commit's snapshot
        bool ok = true;
        std::string error;
    };

    // The one writer of the process, started on first use and stopped (after finishing its queue) at exit.
    // A child made by fork() has no writer thread: it gets a writer of its own on first use.
    static FileWriter& Instance();

    FileWriter();
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Stages `work` for `key`, replacing any staged or queued commit of that key not yet started.
    void Stage(const std::string& key, uint64_t sequence, uint64_t generation, Work work);
    // Hands the staged commits to the writer.
    void Release();
    // Releases, then blocks until every commit is done.
    void Wait();
    // Runs `work` on the writer thread after everything before it and returns its result (for reads and
    // clean-ups of the writer's paths).
    bool RunNow(const Work& work, std::string* error = nullptr);
    // A number for the next commit, larger than every one before in this process.
    uint64_t NextSequence() { return ++sequence_; }
    // The outcome of the last finished commit of `key`.
    Result Outcome(const std::string& key) const;

private:
    struct Job {
        std::string key;
        uint64_t sequence = 0;
        uint64_t generation = 0;
        Work work;
    };
    void Run();
    static void Replace(std::deque<Job>& jobs, Job job);

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> staged_, queued_;
    std::map<std::string, Result> results_;
    std::atomic<uint64_t> sequence_{0};
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace fw
