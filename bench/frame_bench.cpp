// What one frame of the engine costs: the loop itself with a scene full of
// idle objects and running routines, and a busy forecourt where shoppers walk,
// boxes fall and car sensors pass through bay triggers in the same frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/physics.h"
#include "platform/random.h"

namespace rs {
namespace {

// Both benchmarks follow the same path: make an engine, fill its scene, run a few frames untimed,
// then time one engine->Frame() per iteration. The behaviours are driven from inside that call,
// which resumes Waiter's routine and runs the Update of Wanderer and Shuttle. Objects are created
// through static calls that name no engine, so MakeEngine comes first in each benchmark.
std::unique_ptr<Engine> MakeEngine() {
    EngineOptions options;
    options.fixedFrameTime = true;
    return std::make_unique<Engine>(options);
}

class Waiter : public Behaviour {
  public:
    // Never finishes: it wakes only to wait another half second, so the routine stays alive for
    // the whole run.
    Routine Tick() {
        for (;;)
            co_await Wait(0.5);
    }
};

void BM_IdleObjectsAndRoutines(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < state.range(0); ++i)
        GameObject::Create("Idle");
    for (int i = 0; i < state.range(1); ++i) {
        Waiter& waiter = GameObject::Create("Waiter").AddComponent<Waiter>();
        waiter.StartRoutine(waiter.Tick());
    }
    // Two untimed frames keep the first-frame work of the new objects and routines out of the
    // measurement.
    engine->RunFrames(2);
    for (auto _ : state)
        engine->Frame();
}
BENCHMARK(BM_IdleObjectsAndRoutines)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

// Walks to random places on the floor, a new one on each arrival.
class Wanderer : public Behaviour {
  public:
    NavMeshAgent* agent = nullptr;
    RandomGenerator* random = nullptr;
    void Update() override {
        // The extra 0.1 counts an agent as arrived even when it halts just outside its stopping
        // distance. Both pointers are used unchecked, so they must be set before the next frame
        // runs.
        if (!agent->hasPath() || agent->remainingDistance() <= agent->stoppingDistance + 0.1f) {
            agent->SetDestination({random->Range(-40.0f, 40.0f), 0, random->Range(-40.0f, 40.0f)});
        }
    }
};

// Drives back and forth across the floor, carrying a sensor trigger.
class Shuttle : public Behaviour {
  public:
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        Vec3 p = transform().position();
        // z swings between -40 and 40, one round trip taking 2 pi / 0.3, about 21 seconds of game
        // time. x and y stay as placed.
        transform().setPosition({p.x, p.y, 40.0f * std::sin(phase * 0.3f)});
    }
};

void BM_BusyForecourtFrame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Warning);
    auto engine = MakeEngine();
    RandomGenerator random(3);
    {
        Engine::BuildScope build;
        GameObject& floor = GameObject::Create("Floor");
        floor.AddComponent<NavWalkable>().size = {100, 0, 100};
        auto& ground = floor.AddComponent<BoxCollider>();
        ground.size = {100, 1, 100};
        // A height of 1 centred at -0.5 puts the top face at y = 0, level with the shoppers'
        // goals.
        ground.center = {0, -0.5f, 0};
        for (int i = 0; i < 20; ++i) {
            GameObject& bay = GameObject::Create("Bay");
            bay.transform().setPosition({-45.0f + i * 4.5f, 1, 0});
            auto& zone = bay.AddComponent<BoxCollider>();
            zone.isTrigger = true;
            zone.size = {3, 2, 6};
        }
    }
    engine->RunFrames(1);  // the scene's first frame bakes nothing; bake now
    NavMesh::Bake();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& shopper = GameObject::Create("Shopper");
        shopper.transform().setPosition(
            {random.Range(-40.0f, 40.0f), 0, random.Range(-40.0f, 40.0f)});
        Wanderer& wanderer = shopper.AddComponent<Wanderer>();
        wanderer.agent = &shopper.AddComponent<NavMeshAgent>();
        wanderer.random = &random;
    }
    for (int i = 0; i < state.range(1); ++i) {
        GameObject& box = GameObject::Create("Box");
        box.transform().setPosition(
            {random.Range(-40.0f, 40.0f), 2.0f + i % 5, random.Range(-40.0f, 40.0f)});
        box.AddComponent<BoxCollider>().size = {0.6f, 0.4f, 0.6f};
        box.AddComponent<Rigidbody>().mass = 2;
    }
    for (int i = 0; i < state.range(2); ++i) {
        GameObject& car = GameObject::Create("Car");
        // This is the bays' own x formula, so car 23 gets column 3 (x = -31.5) and passes through
        // bay 3 whenever its z crosses 0.
        car.transform().setPosition({-45.0f + (i % 20) * 4.5f, 1, 0});
        auto& sensor = car.AddComponent<BoxCollider>();
        sensor.isTrigger = true;
        sensor.size = {1.8f, 1, 1};
        // Phases spread the cars along z: car 0 begins near 0, car 5 near 40 * sin(1.5) = 39.9.
        car.AddComponent<Shuttle>().phase = static_cast<float>(i);
    }
    engine->RunFrames(10);
    for (auto _ : state)
        engine->Frame();
    Log::SetConsoleLevel(LogLevel::Info);
}
// Shoppers, boxes and cars, in that order.
BENCHMARK(BM_BusyForecourtFrame)->Args({200, 50, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();
