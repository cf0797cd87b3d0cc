// What navigation costs the game: building the mesh of a 100 x 100 m yard with 50 boxes standing in it, and
// one crowd step while ten customers walk across it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation.h"

namespace {

using fw::Vec3;

// The yard: ground whose top is at y = 0 and 50 boxes (cars, pallets, shelves) scattered by a fixed seed.
void BuildYard(fw::Engine& engine) {
    fw::Object* ground = engine.CreateObject("Yard");
    ground->transform.SetPosition({0, -0.5f, 0});
    ground->transform.localScale = {100, 1, 100};
    ground->AddComponent<fw::NavMeshSurface>();

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-45, 45), width(1, 4), height(1, 3), length(1, 5), yaw(0, 180);
    for (int i = 0; i < 50; ++i) {
        fw::Object* box = engine.CreateObject("Box" + std::to_string(i));
        Vec3 size{width(rng), height(rng), length(rng)};
        box->transform.SetPosition({place(rng), size.y * 0.5f, place(rng)});
        box->transform.SetRotation(fw::Quat::AngleAxis(yaw(rng), Vec3::Up()));
        box->transform.localScale = size;
        box->AddComponent<fw::NavMeshObstacle>();
    }
}

void BM_BuildYardNavMesh(benchmark::State& state) {
    fw::Engine engine;
    BuildYard(engine);
    fw::Navigation& nav = *fw::Navigation::Current();
    for (auto _ : state) {
        bool built = fw::Navigation::Rebuild();
        benchmark::DoNotOptimize(built);
    }
    state.counters["polygons"] = double(nav.LastBuild().polygons);
    state.counters["cells"] = double(nav.LastBuild().gridWidth) * double(nav.LastBuild().gridDepth);
}
BENCHMARK(BM_BuildYardNavMesh)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate10Agents(benchmark::State& state) {
    fw::Engine engine;
    BuildYard(engine);
    fw::Navigation::Rebuild();
    fw::Navigation& nav = *fw::Navigation::Current();

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-45, 45);
    auto randomSpot = [&] {
        for (;;)
            if (auto p = fw::Navigation::SamplePosition({place(rng), 0, place(rng)}, 0.5f)) return *p;
    };
    auto sendSomewhere = [&](fw::NavMeshAgent& a) {
        while (!a.SetDestination(randomSpot())) {
        }
    };
    std::vector<fw::NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        fw::Object* o = engine.CreateObject("Customer" + std::to_string(i));
        o->transform.SetPosition(randomSpot());
        agents.push_back(o->AddComponent<fw::NavMeshAgent>());
        sendSomewhere(*agents.back());
    }
    // One real frame sets the frame time the crowd steps with and gets every path planned.
    engine.Frame(1.0f / 60.0f);

    for (auto _ : state) {
        nav.OnUpdate();
        // Keep everyone walking: whoever is nearly there gets a new destination, off the clock.
        for (fw::NavMeshAgent* a : agents) {
            if (fw::Vec3::Distance(a->transform().Position(), a->destination()) > 2.0f) continue;
            state.PauseTiming();
            sendSomewhere(*a);
            state.ResumeTiming();
        }
    }
    float speed = 0;
    for (fw::NavMeshAgent* a : agents) speed += a->velocity().Length();
    state.counters["meanSpeed"] = double(speed / float(agents.size()));
}
BENCHMARK(BM_CrowdUpdate10Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
