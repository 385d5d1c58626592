// What navigation costs the station: baking a 100 m x 100 m forecourt with 50 obstacles (done at
// scene start, and again when the player rearranges the store), and one frame of 200 shoppers
// walking on it, each picking a new place to go when it arrives.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_surface.h"
#include "platform/random.h"

namespace rs {
namespace {

constexpr float kStationSide = 100.0f;

std::unique_ptr<Engine> MakeEngine() {
    EngineOptions options;
    options.fixedFrameTime = true;
    return std::make_unique<Engine>(options);
}

// The forecourt, with pumps, shelves and parked cars scattered over it, some turned.
void BuildStation(RandomGenerator& random) {
    GameObject& ground = GameObject::Create("Forecourt");
    ground.AddComponent<NavWalkable>().size = {kStationSide, 0, kStationSide};
    float reach = kStationSide * 0.45f;
    for (int i = 0; i < 50; ++i) {
        GameObject& solid = GameObject::Create("Obstacle");
        solid.transform().setPosition(
            {random.Range(-reach, reach), 0.75f, random.Range(-reach, reach)});
        solid.transform().setEulerAngles({0, random.Range(0.0f, 90.0f), 0});
        solid.AddComponent<NavObstacle>().size = {random.Range(0.5f, 4.0f), 1.5f,
                                                  random.Range(0.5f, 6.0f)};
    }
}

Vec3 SomewhereOnTheForecourt(RandomGenerator& random) {
    float reach = kStationSide * 0.48f;
    return {random.Range(-reach, reach), 0, random.Range(-reach, reach)};
}

void BM_BakeStation(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Warning);
    auto engine = MakeEngine();
    RandomGenerator random(7);
    BuildStation(random);
    NavigationSystem& navigation = engine->System<NavigationSystem>();
    for (auto _ : state) {
        bool baked = navigation.Bake();
        benchmark::DoNotOptimize(baked);
    }
    state.counters["polygons"] = navigation.polygonCount();
    Log::SetConsoleLevel(LogLevel::Info);
}
BENCHMARK(BM_BakeStation)->Unit(benchmark::kMillisecond);

// Sends its agent somewhere new whenever it has arrived.
class Wanderer final : public Behaviour {
  public:
    RandomGenerator* random = nullptr;
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (!agent->hasPath() || agent->remainingDistance() <= agent->stoppingDistance + 0.01f) {
            agent->SetDestination(SomewhereOnTheForecourt(*random));
        }
    }
};

void BM_FrameWith200WalkingAgents(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    auto engine = MakeEngine();
    RandomGenerator random(11);
    BuildStation(random);
    engine->System<NavigationSystem>().Bake();
    for (int i = 0; i < 200; ++i) {
        GameObject& shopper = GameObject::Create("Shopper");
        shopper.transform().setPosition(SomewhereOnTheForecourt(random));
        shopper.AddComponent<NavMeshAgent>().stoppingDistance = 0.3f;
        shopper.AddComponent<Wanderer>().random = &random;
    }
    // Past the first frame, where every agent finds its first path at once.
    engine->RunFrames(2);
    for (auto _ : state)
        engine->Frame();
    Log::SetConsoleLevel(LogLevel::Info);
}
BENCHMARK(BM_FrameWith200WalkingAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();
