// One physics fixed step of a garage-sized scene: 200 static colliders (floor, walls, shelves, pillars,
// crates), 20 dynamic bodies kept tumbling through 10 trigger volumes; and the single interaction ray the
// player's view casts each frame into that scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

using namespace fw;

namespace {

// Counts what the triggers report, so the callbacks do real work.
class TriggerCounter : public Component {
public:
    int events = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

Object* Box(Engine& e, Vec3 p, Vec3 size, bool trigger = false) {
    Object* o = e.CreateObject("box");
    o->transform.localPosition = p;
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return o;
}

struct Garage {
    std::vector<Rigidbody*> bodies;
    PhysicsWorld* world = nullptr;

    explicit Garage(Engine& e) {
        world = e.GetSystem<PhysicsWorld>();
        int statics = 0;
        Box(e, {0, -0.5f, 0}, {40, 1, 40}), ++statics;
        for (int side = 0; side < 4; ++side, ++statics) {
            float s = side < 2 ? 1.0f : -1.0f;
            if (side % 2 == 0)
                Box(e, {20 * s, 2, 0}, {1, 4, 40});
            else
                Box(e, {0, 2, 20 * s}, {40, 4, 1});
        }
        // Shelves, pillars and crates in rows around the work area.
        for (int i = 0; statics < 200; ++i, ++statics) {
            float x = float(i % 15) * 2.4f - 17;
            float z = float(i / 15) * 2.8f - 17;
            if (x > -5 && x < 5 && z > -5 && z < 5) {
                --statics;
                continue;
            }
            Box(e, {x, 0.4f + float(i % 3) * 0.3f, z}, {0.8f, 0.8f + float(i % 3) * 0.6f, 0.8f});
        }
        // Trigger volumes tiling the work area, which the bodies keep tumbling through.
        for (int i = 0; i < 10; ++i)
            Box(e, {float(i % 5) * 2 - 4, 1, float(i / 5) * 3 - 1.5f}, {1.9f, 2, 2.9f}, true)
                ->AddComponent<TriggerCounter>();
        // Balls and crates dropped into the work area.
        for (int i = 0; i < 20; ++i) {
            Object* o = e.CreateObject("body");
            o->transform.localPosition = {float(i % 5) * 1.6f - 3.2f, 2 + float(i / 5) * 0.7f,
                                          float(i / 5) * 1.2f - 2};
            if (i % 2)
                o->AddComponent<SphereCollider>()->radius = 0.25f;
            else
                o->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
            bodies.push_back(o->AddComponent<Rigidbody>());
        }
    }

    // Throws every slow body back up and towards the middle, so the step keeps simulating moving bodies in
    // and out of the triggers instead of sleeping ones.
    void Agitate(int step) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody* rb = bodies[i];
            if (rb->velocity().SqrLength() < 0.25f) {
                Vec3 p = rb->position();
                float spread = float(int((step + int(i) * 7) % 5) - 2) * 0.5f;
                rb->AddForce({spread - p.x * 0.6f, 2.5f, -p.z * 0.6f}, ForceMode::VelocityChange);
            }
        }
    }
};

void BM_PhysicsFixedStep(benchmark::State& state) {
    Engine e;
    Garage g(e);
    e.Frame(1.0f / 60.0f);
    float dt = e.time().fixedDeltaTime;
    int step = 0;
    for (int i = 0; i < 50; ++i) g.Agitate(step++), g.world->OnFixedStep(dt);
    double triggerPairs = 0, contactPairs = 0, steps = 0;
    for (auto _ : state) {
        g.Agitate(step++);
        g.world->OnFixedStep(dt);
        triggerPairs += g.world->TriggerPairCount();
        contactPairs += g.world->ContactPairCount();
        ++steps;
    }
    state.counters["colliders"] = g.world->ColliderCount();
    state.counters["bodies"] = g.world->BodyCount();
    // Averages over the measured steps: how busy the scene was.
    state.counters["triggerPairs"] = triggerPairs / steps;
    state.counters["contactPairs"] = contactPairs / steps;
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

void BM_InteractionRaycast(benchmark::State& state) {
    Engine e;
    Garage g(e);
    e.Frame(1.0f / 60.0f);
    Vec3 eye{0, 1.6f, 0};
    int i = 0;
    for (auto _ : state) {
        float a = float(i++ % 64) * (360.0f / 64);
        Vec3 dir = Quat::Euler(10, a, 0) * Vec3::Forward();
        benchmark::DoNotOptimize(
            Physics::Raycast(eye, dir, 4, LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    }
}
BENCHMARK(BM_InteractionRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
