// What physics costs a frame of the game. A busy forecourt: crates tumbling (each kicked again
// whenever it comes to rest, so none ever sleeps) while cars carry their sensor triggers round
// the pumps past the bay zones; and the interaction ray casts of a frame against a full station.
// per_frame is the wall time of one engine frame of 20 ms (one fixed step); per_ray is one cast;
// the static station shows what a step costs when nothing moves.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/random.h"

namespace rs {
namespace {

EngineOptions BenchOptions() {
    EngineOptions options;
    options.fixedFrameTime = true;
    options.frameSeconds = Clock::kFixedDeltaTime;
    options.seed = 7;
    return options;
}

BoxCollider& MakeBox(const char* name, const Vec3& position, const Vec3& size) {
    GameObject& object = GameObject::Create(name);
    object.transform().setPosition(position);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

// Kicks its crate up and sideways once it has settled, like a customer knocking into it.
class Jostle : public Behaviour {
  public:
    void FixedUpdate() override {
        Rigidbody* body = GetComponent<Rigidbody>();
        if (glm::length(body->velocity()) > 0.2f)
            return;
        body->AddForce({Random::Range(-1.0f, 1.0f), 3.0f, Random::Range(-1.0f, 1.0f)},
                       ForceMode::VelocityChange);
    }
};

// Drives round a circle, as a route follower moves a car with no body.
class DriveInCircles : public Behaviour {
  public:
    float radius = 10;
    float angle = 0;
    float speed = 0.5f;  // radians per second
    void Update() override {
        angle += speed * Time::deltaTime();
        transform().setPosition({radius * std::cos(angle), 0.8f, radius * std::sin(angle)});
    }
};

// Counts the trigger calls, so the work they cause is part of the frame.
class CountCalls : public Behaviour {
  public:
    static inline int64_t calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
};

void BM_PhysicsFrame(benchmark::State& state) {
    const int crates = static_cast<int>(state.range(0));
    const int sensors = static_cast<int>(state.range(1));
    Engine engine(BenchOptions());
    MakeBox("Forecourt", {0, -0.5f, 0}, {80, 1, 80});
    for (int i = 0; i < crates; ++i) {
        BoxCollider& crate =
            MakeBox("Crate",
                    {static_cast<float>(i % 10) - 5, 1.0f + static_cast<float>(i / 10),
                     static_cast<float>(i % 7) - 3},
                    Vec3(0.5f));
        crate.gameObject().AddComponent<Rigidbody>();
        crate.gameObject().AddComponent<Jostle>();
    }
    for (int i = 0; i < 20; ++i) {
        const float angle = static_cast<float>(i) * 0.314f;
        BoxCollider& bay =
            MakeBox("Bay", {12 * std::cos(angle), 1, 12 * std::sin(angle)}, {3, 2, 5});
        bay.isTrigger = true;
        bay.gameObject().AddComponent<CountCalls>();
    }
    for (int i = 0; i < sensors; ++i) {
        GameObject& car = GameObject::Create("Car");
        auto& drive = car.AddComponent<DriveInCircles>();
        drive.radius = 8 + static_cast<float>(i % 8);
        drive.angle = static_cast<float>(i) * 0.7f;
        BoxCollider& hull = car.AddComponent<BoxCollider>();
        hull.size = {1.8f, 1.4f, 4};
        GameObject& sensor = GameObject::Create("Sensor", &car.transform());
        sensor.transform().setLocalPosition({0, 0, 2.5f});
        auto& field = sensor.AddComponent<BoxCollider>();
        field.isTrigger = true;
        field.size = {1.8f, 1, 1.5f};
    }
    engine.RunFrames(50);  // crates in the air, cars under way
    CountCalls::calls = 0;
    for (auto _ : state) {
        engine.Frame();
    }
    state.counters["per_frame"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["trigger_calls_per_frame"] = benchmark::Counter(
        static_cast<double>(CountCalls::calls), benchmark::Counter::kAvgIterations);
}

void BM_Raycasts(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    const int rays = static_cast<int>(state.range(1));
    Engine engine(BenchOptions());
    Layers::Define(8, "Interactable");
    RandomGenerator random;
    random.Seed(11);
    MakeBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < colliders; ++i) {
        const Vec3 at{random.Range(-90.0f, 90.0f), random.Range(0.0f, 3.0f),
                      random.Range(-90.0f, 90.0f)};
        const Vec3 size{random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f),
                        random.Range(0.2f, 2.0f)};
        BoxCollider& box = MakeBox("Shelf", at, size);
        box.transform().setEulerAngles({0, random.Range(0.0f, 360.0f), 0});
        box.isTrigger = i % 10 == 0;
        box.gameObject().setLayer(i % 3 == 0 ? 8 : 0);
    }
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    std::vector<Ray> cast;
    for (int i = 0; i < rays; ++i) {
        const float heading = random.Range(0.0f, 6.283f);
        cast.push_back({{random.Range(-90.0f, 90.0f), 1.5f, random.Range(-90.0f, 90.0f)},
                        {std::cos(heading), random.Range(-0.3f, 0.1f), std::sin(heading)}});
    }
    Physics::SyncTransforms();
    const int interactable = LayerMask::GetMask({"Interactable"});
    int64_t hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : cast) {
            RaycastHit hit;
            hits += Physics::Raycast(ray.origin, ray.direction, 30.0f, hit, interactable,
                                     QueryTriggerInteraction::Ignore);
        }
    }
    state.counters["per_ray"] = benchmark::Counter(
        static_cast<double>(rays),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] =
        static_cast<double>(hits) / static_cast<double>(rays * state.iterations());
}

// The quiet part of a step: a station of static colliders that all have to be checked against
// their transforms, with nothing moving.
void BM_StaticStationStep(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    Engine engine(BenchOptions());
    RandomGenerator random;
    random.Seed(5);
    GameObject& station = GameObject::Create("Station");
    for (int i = 0; i < colliders; ++i) {
        GameObject& shelf = GameObject::Create("Shelf", &station.transform());
        shelf.transform().setLocalPosition(
            {random.Range(-90.0f, 90.0f), random.Range(0.0f, 3.0f), random.Range(-90.0f, 90.0f)});
        shelf.AddComponent<BoxCollider>().isTrigger = i % 10 == 0;
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    world.FixedStep(Clock::kFixedDeltaTime);
    for (auto _ : state) {
        world.FixedStep(Clock::kFixedDeltaTime);
    }
}

BENCHMARK(BM_PhysicsFrame)->Args({50, 100})->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_Raycasts)->Args({2000, 1000})->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_StaticStationStep)->Arg(2000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();
