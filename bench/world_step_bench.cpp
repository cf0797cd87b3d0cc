// A whole fixed step of a busy yard: 200 static colliders, 20 dynamic bodies, 10 trigger volumes and
// 10 navigation agents walking, run as one engine frame of exactly one fixed step.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using fw::Vec3;

// Times engine frames over a yard that is built once, before the measured loop. Walkers pick a new
// destination whenever they run out of path, so navigation stays busy, and the bodies get a
// regular upward push. Layout and walking draw from one generator with a fixed seed, so adding or
// reordering a draw changes everything placed or chosen after it.
class KeepWalking : public fw::Component {
public:
    // Borrowed from the benchmark and shared by the walkers; it must be set before the first
    // Update, which uses it unchecked.
    std::mt19937* rng = nullptr;
    void Update() override {
        auto* agent = GetComponent<fw::NavMeshAgent>();
        if (!agent->hasPath() || agent->remainingDistance() < 1.0f) {
            std::uniform_real_distribution<float> place(-40, 40);
            // When no walkable point lies near the pick, nothing is set and the next Update tries
            // again.
            if (auto p = fw::Navigation::SamplePosition({place(*rng), 0, place(*rng)}, 1.0f)) agent->SetDestination(*p);
        }
    }
};

void BM_FixedStepBusyYard(benchmark::State& state) {
    fw::Engine engine;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> place(-45, 45);
    fw::Object* ground = engine.CreateObject("Ground");
    ground->transform.SetPosition({0, -0.5f, 0});
    ground->transform.localScale = {100, 1, 100};
    ground->AddComponent<fw::NavMeshSurface>();
    ground->AddComponent<fw::BoxCollider>();
    // With the ground's own box these make the 200 static colliders.
    for (int i = 0; i < 199; ++i) {
        fw::Object* o = engine.CreateObject("Static");
        o->transform.SetPosition({place(rng), 0.5f, place(rng)});
        o->AddComponent<fw::BoxCollider>();
    }
    for (int i = 0; i < 10; ++i) {
        fw::Object* o = engine.CreateObject("Trigger");
        o->transform.SetPosition({place(rng), 1, place(rng)});
        o->transform.localScale = {4, 2, 4};
        o->AddComponent<fw::BoxCollider>()->isTrigger = true;
    }
    for (int i = 0; i < 20; ++i) {
        fw::Object* o = engine.CreateObject("Ball");
        o->transform.SetPosition({place(rng), 3, place(rng)});
        o->AddComponent<fw::SphereCollider>()->radius = 0.3f;
        o->AddComponent<fw::Rigidbody>();
    }
    // Must follow the ground and obstacles and precede the walkers, whose starting points are
    // sampled from the result.
    fw::Navigation::Rebuild();
    for (int i = 0; i < 10; ++i) {
        fw::Object* o = engine.CreateObject("Walker");
        if (auto p = fw::Navigation::SamplePosition({place(rng), 0, place(rng)}, 2.0f)) o->transform.SetPosition(*p);
        o->AddComponent<fw::NavMeshAgent>();
        o->AddComponent<KeepWalking>()->rng = &rng;
    }
    // Warm-up outside the measurement: 30 * 0.02 = 0.6 seconds of game time, in which the walkers
    // first ask for paths.
    for (int i = 0; i < 30; ++i) engine.Frame(0.02f);
    // Counts measured frames only; a push every 50 frames is one per second of game time.
    int frame = 0;
    for (auto _ : state) {
        engine.Frame(0.02f);
        // Keep the bodies moving so the step never settles into sleep.
        if (++frame % 50 == 0)
            for (auto* body : engine.FindObjectsOfType<fw::Rigidbody>())
                body->AddForce({0, 6, 0}, fw::ForceMode::VelocityChange);
    }
}
BENCHMARK(BM_FixedStepBusyYard)->Unit(benchmark::kMicrosecond);

}  // namespace
