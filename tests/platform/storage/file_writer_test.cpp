// The storage's writer thread: a newer commit replaces one not yet started, Wait() lets everything land,
// and a change made while its settings are being written is never lost. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/file_writer.h"
#include "platform/storage/prefs.h"
#include "storage_test_support.h"

namespace fw {
namespace {

// Holds the writer inside a commit until opened, so the test knows what has started.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, open = false;
    void Hold() {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    void AwaitEntered() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST(FileWriterThread, NewerCommitsReplaceOnesNotYetStarted) {
    FileWriter writer;
    Gate gate;
    std::mutex ranMutex;
    std::vector<std::string> ran;
    auto record = [&](std::string what) {
        return [&, what](std::string&) {
            std::lock_guard lock(ranMutex);
            ran.push_back(what);
            return true;
        };
    };
    writer.Stage("a", writer.NextSequence(), 1, [&](std::string&) {
        gate.Hold();
        std::lock_guard lock(ranMutex);
        ran.push_back("a1");
        return true;
    });
    writer.Release();
    gate.AwaitEntered();
    // "a1" runs; these wait behind it, and each newer one of a key takes its older one's place.
    writer.Stage("a", writer.NextSequence(), 2, record("a2"));
    writer.Stage("b", writer.NextSequence(), 1, record("b1"));
    writer.Release();
    writer.Stage("a", writer.NextSequence(), 3, record("a3"));
    writer.Stage("b", writer.NextSequence(), 2, record("b2"));
    writer.Stage("b", writer.NextSequence(), 3, record("b3"));
    writer.Release();
    gate.Open();
    writer.Wait();
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a3", "b3"}));
    EXPECT_EQ(writer.Outcome("a").generation, 3u);
    EXPECT_EQ(writer.Outcome("b").generation, 3u);
    EXPECT_TRUE(writer.Outcome("b").ok);
    EXPECT_EQ(writer.Outcome("never").sequence, 0u);
}

TEST(FileWriterThread, AChangeMadeWhileTheSettingsAreWrittenIsNotLost) {
    test::TempFolder temp;
    test::LogCapture log;
    Prefs prefs(temp.path);
    ASSERT_TRUE(prefs.Load());
    for (int round = 1; round <= 50; ++round) {
        SCOPED_TRACE(round);
        prefs.SetInt("Coins", round);
        prefs.CommitIfDirty();
        FileWriter::Instance().Release();
        // Changed while that write may be running: the snapshot it carries is the older one.
        prefs.SetString("Name", "round " + std::to_string(round));
        FileWriter::Instance().Wait();
        EXPECT_TRUE(prefs.IsDirty());
        prefs.CommitIfDirty();
        FileWriter::Instance().Wait();
        prefs.CommitIfDirty();  // takes in the outcome
        EXPECT_FALSE(prefs.IsDirty());
        Prefs again(temp.path);
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(again.GetInt("Coins"), round);
        EXPECT_EQ(again.GetString("Name"), "round " + std::to_string(round));
    }
    EXPECT_EQ(test::LogCapture::Count(LogLevel::Error), 0);
}

TEST(FileWriterThread, LogLinesFromTheWriterAndTheMainThreadAllArrive) {
    test::LogCapture log;
    FileWriter writer;
    for (int i = 0; i < 200; ++i)
        writer.Stage("log" + std::to_string(i), writer.NextSequence(), 1, [](std::string&) {
            Log::Warning("from the writer");
            return true;
        });
    writer.Release();
    for (int i = 0; i < 200; ++i) Log::Warning("from the main thread");
    writer.Wait();
    EXPECT_EQ(test::LogCapture::Count(LogLevel::Warning, "from the writer"), 200);
    EXPECT_EQ(test::LogCapture::Count(LogLevel::Warning, "from the main thread"), 200);
}

}  // namespace
}  // namespace fw
