// What one animation step costs with many tweens running: a busy forecourt has a few
// hundred (pulsing markers, turning signs, coins, gauges), so 1,000 is a heavy scene
// and 10,000 a stress case. per_tween is the wall time of the step per running tween.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween.h"

namespace rs {
namespace {

std::unique_ptr<Engine> HeadlessEngine() {
    EngineOptions options;
    options.fixedFrameTime = true;
    return std::make_unique<Engine>(options);
}

// Objects side by side; half of them under a parent, as UI and props sit in hierarchies.
std::vector<Transform*> MakeObjects(int64_t count) {
    std::vector<Transform*> objects;
    Transform& group = GameObject::Create("group").transform();
    for (int64_t i = 0; i < count; ++i) {
        objects.push_back(&GameObject::Create("prop", i % 2 ? &group : nullptr).transform());
    }
    return objects;
}

void CountPerTween(benchmark::State& state) {
    state.counters["per_tween"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Endless yo-yo moves, the commonest running tween (a marker bobbing).
void BM_TweenAnimateMoves(benchmark::State& state) {
    auto engine = HeadlessEngine();
    for (Transform* object : MakeObjects(state.range(0))) {
        Tweens::MoveLocalY(*object, 1, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
    engine->Frame();  // a real frame time for the steps below
    TweenSystem& system = engine->System<TweenSystem>();
    for (auto _ : state)
        system.Animate();
    CountPerTween(state);
}

// Values through a getter and a setter, as the UI fades and fills.
void BM_TweenAnimateValues(benchmark::State& state) {
    auto engine = HeadlessEngine();
    std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
    std::vector<Transform*> owners = MakeObjects(state.range(0));
    for (size_t i = 0; i < values.size(); ++i) {
        float* value = &values[i];
        Tweens::To(
            *owners[i], [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.5f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    engine->Frame();
    TweenSystem& system = engine->System<TweenSystem>();
    for (auto _ : state)
        system.Animate();
    benchmark::DoNotOptimize(values.data());
    CountPerTween(state);
}

// Every tween in a three-step sequence (pop up, hold, shrink), as badges and coins do.
void BM_TweenAnimateSequences(benchmark::State& state) {
    auto engine = HeadlessEngine();
    for (Transform* object : MakeObjects(state.range(0))) {
        Tweens::NewSequence()
            .Append(Tweens::Scale(*object, 1.2f, 0.2f))
            .AppendInterval(0.3f)
            .Append(Tweens::Scale(*object, 1.0f, 0.2f))
            .SetLoops(-1);
    }
    engine->Frame();
    TweenSystem& system = engine->System<TweenSystem>();
    for (auto _ : state)
        system.Animate();
    CountPerTween(state);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(1000)->Arg(10000)->MinTime(0.2)->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_TweenAnimateMoves)->Apply(Sizes);
BENCHMARK(BM_TweenAnimateValues)->Apply(Sizes);
BENCHMARK(BM_TweenAnimateSequences)->Apply(Sizes);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();
