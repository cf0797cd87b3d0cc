// The main-thread hand-over: work posted from any thread runs on the main thread, once, in order, at the
// frame's fixed hand-over point, and a sender that outlives its engine is refused instead of crashing.
#include "platform/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/testing/test_world.h"

namespace fw {
namespace {

std::vector<std::string> gOrder;

// Notes each frame's update, to show where the hand-over falls in the frame.
class UpdateNoter : public Component {
protected:
    void Update() override { gOrder.push_back("update"); }
};

TEST(MainThreadQueue, RunsPostedWorkAtTheFrameHandOverInOrder) {
    TestWorld world;
    gOrder.clear();
    world.engine().CreateObject("Noter")->AddComponent<UpdateNoter>();
    world.Step();
    gOrder.clear();

    MainThreadQueue& queue = *MainThreadQueue::Current();
    queue.Post([] { gOrder.push_back("a"); });
    queue.Post([&queue] {
        gOrder.push_back("b");
        // Posted while draining: waits for the next frame, so a task that posts again cannot hold a frame.
        queue.Post([] { gOrder.push_back("c"); });
    });
    EXPECT_TRUE(gOrder.empty()) << "posting runs nothing by itself";
    EXPECT_EQ(queue.PendingCount(), 2u);

    world.Step();
    EXPECT_EQ(gOrder, (std::vector<std::string>{"a", "b", "update"}));
    world.Step();
    EXPECT_EQ(gOrder, (std::vector<std::string>{"a", "b", "update", "c", "update"}));
}

TEST(MainThreadQueue, CatchUpsRunBeforeTheWorkIsTaken) {
    TestWorld world;
    MainThreadQueue& queue = *MainThreadQueue::Current();
    std::vector<std::string> seen;
    // A producer in step with the frames posts its results from its catch-up: they run in the same drain.
    auto id = queue.AddCatchUp([&] {
        seen.push_back("catch-up");
        queue.Post([&] { seen.push_back("result"); });
    });
    world.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"catch-up", "result"}));
    queue.RemoveCatchUp(id);
    world.Step();
    EXPECT_EQ(seen.size(), 2u);
}

TEST(MainThreadQueue, AFailingTaskIsLoggedAndTheRestStillRun) {
    TestWorld world;
    MainThreadQueue& queue = *MainThreadQueue::Current();
    bool after = false;
    queue.Post([] { throw std::runtime_error("bad reward"); });
    queue.Post([&] { after = true; });
    world.Step();
    EXPECT_TRUE(after);
    EXPECT_TRUE(Log::Contains("A task handed to the main thread failed: bad reward", LogLevel::Error));
}

TEST(MainThreadQueue, ASenderOutlivingItsEngineIsRefused) {
    MainThreadQueue::Sender sender;
    auto token = std::make_shared<int>(0);
    {
        TestWorld world;
        sender = MainThreadQueue::Current()->GetSender();
        ASSERT_TRUE(sender.Post([token] {}));
    }
    // The engine's pending work was dropped with it, captures released, and a late post is refused.
    EXPECT_EQ(token.use_count(), 1);
    bool ran = false;
    EXPECT_FALSE(sender.Post([&ran] { ran = true; }));
    TestWorld next;
    next.Step(2);
    EXPECT_FALSE(ran);
}

// Several threads post while the main thread runs frames: every task runs exactly once, on the main
// thread, and each thread's tasks run in the order it posted them. Run under ThreadSanitizer in CI.
TEST(MainThreadQueueStress, ManyThreadsPostWhileFramesRun) {
    TestWorld world;
    MainThreadQueue::Sender sender = MainThreadQueue::Current()->GetSender();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;
    const std::thread::id mainThread = std::this_thread::get_id();

    // Touched only by the tasks, which all run on the main thread.
    std::vector<int> next(kThreads, 0);
    int ran = 0;
    int outOfOrder = 0;
    int offMain = 0;
    std::atomic<int> refused{0};

    std::atomic<int> producersDone{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                bool ok = sender.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    if (next[size_t(t)] != i) ++outOfOrder;
                    next[size_t(t)] = i + 1;
                    ++ran;
                });
                if (!ok) refused.fetch_add(1);
                if (i % 64 == 0) std::this_thread::yield();
            }
            producersDone.fetch_add(1);
        });
    // Frames run for as long as the producers post (bounded, so a hung producer fails the test)...
    int frames = 0;
    for (; producersDone.load() < kThreads && frames < 1000000; ++frames) {
        world.Step();
        if (frames % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    const bool finished = producersDone.load() == kThreads;
    for (auto& p : producers) p.join();
    // ...and the very next hand-over runs whatever they posted last.
    world.Step();

    EXPECT_TRUE(finished) << "the producers did not finish within " << frames << " frames";
    EXPECT_GT(frames, 1) << "the posts did not overlap any frame";
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(MainThreadQueue::Current()->PendingCount(), 0u);
}

}  // namespace
}  // namespace fw
