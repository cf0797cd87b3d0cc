// A frame of a busy scene: 1,000 active objects with three updating components each and 1,000 running
// routines; and the memory one such object costs.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "platform/core/engine.h"

using namespace fw;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += Time::DeltaTime() * 90.0f; }
};
class Bobber : public Component {
public:
    float phase = 0;
    void Update() override {
        phase += Time::DeltaTime();
        transform().localPosition.y = phase * 0.001f;
    }
};
class Counter : public Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
    // Never finishes, so the number of running routines stays steady while frames are timed. It
    // shares the counter with Update, which adds to it as well.
    Routine Loop() {
        for (;;) {
            co_await WaitFrame();
            ++frames;
        }
    }
};

void Populate(Engine& e, int count) {
    for (int i = 0; i < count; ++i) {
        Object* o = e.CreateObject("obj");
        o->AddComponent<Spinner>();
        o->AddComponent<Bobber>();
        auto* c = o->AddComponent<Counter>();
        c->StartRoutine(c->Loop());
    }
}

void BM_FrameOf1000Objects(benchmark::State& state) {
    Engine e;
    Populate(e, 1000);
    // One frame before the timing keeps the first-frame work of the new objects out of the result.
    e.Frame(1.0f / 60.0f);
    for (auto _ : state) e.Frame(1.0f / 60.0f);
    state.counters["routines"] = double(e.RunningRoutineCount());
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

void BM_MemoryPerObject(benchmark::State& state) {
    for (auto _ : state) {
        Engine e;
        // Lets the empty engine make its own first-frame allocations before the first reading, so
        // they are not charged to the objects.
        e.Frame(1.0f / 60.0f);
        size_t before = mallinfo2().uordblks;
        Populate(e, 1000);
        // Includes what the objects allocate on their first frame, not just on creation.
        e.Frame(1.0f / 60.0f);
        size_t after = mallinfo2().uordblks;
        // Each pass overwrites the counter, so the last one is reported. A growth of 600,000 bytes
        // would read as 600.
        state.counters["bytes_per_object"] = double(after - before) / 1000.0;
    }
}
BENCHMARK(BM_MemoryPerObject)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
