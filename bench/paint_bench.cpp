// What the paint screen's brush costs on the real station: a whole stroke
// (a drag of 20 frames over the south wall and the frame the finger lifts
// in, where the wall is encoded and written to the store), the encoding
// alone, and the size of the wall's store entry as strokes pile up.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "decoration/WallBrush.h"
#include "decoration/WallsPaintHandler_Gas.h"
#include "decoration/painted_surface_code.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/pref_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "scenes/scenes.h"

namespace rs {
namespace {

constexpr int kDragFrames = 20;
constexpr int kPaints = 4;  // the first pack

std::unique_ptr<Engine> PaintScreen() {
    Log::SetConsoleLevel(LogLevel::Error);
    EngineOptions options;
    options.fixedFrameTime = true;
    auto engine = std::make_unique<Engine>(options);
    Prefs::SetInt(Keys::FirstAnimation, 1);
    Prefs::SetInt("paintwatc0", 1);
    RegisterScenes(engine->scenes());
    engine->scenes().LoadScene("GasStation");
    engine->RunFrames(2);
    ComputerManager_Gas::insatnce->PaintPannelFun();
    engine->RunFrames(60);
    return engine;
}

// Stroke number `n`: a slanted line across the wall, a little lower each time,
// in the next paint.
void Stroke(Engine& engine, int n) {
    WallsPaintHandler_Gas::instance->PaintSelected(n % kPaints);
    const float y = 0.45f + 0.02f * static_cast<float>(n % 10);
    const Vec2 screen(1280, 720);
    const Vec2 from = Vec2(0.25f, y + 0.08f) * screen, to = Vec2(0.75f, y) * screen;
    engine.input().InjectTouch(3, TouchPhase::Began, from);
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        engine.RunFrames(1);
        engine.input().InjectTouch(3, TouchPhase::Moved,
                                   glm::mix(from, to, static_cast<float>(frame) / kDragFrames));
    }
    engine.RunFrames(1);
    engine.input().InjectTouch(3, TouchPhase::Ended, to);
    engine.RunFrames(1);
}

std::string WallEntry() {
    return Prefs::GetString(KeyWithIndex(Keys::PaintedWallPrefix, 0));
}

void BM_Stroke(benchmark::State& state) {
    auto engine = PaintScreen();
    int n = 0;
    for (auto _ : state)
        Stroke(*engine, n++);
    state.counters["entry_bytes"] = static_cast<double>(WallEntry().size());
}
BENCHMARK(BM_Stroke)->Unit(benchmark::kMillisecond);

// The wall encoded as the finger lifts, after `range(0)` strokes.
void BM_EncodeWall(benchmark::State& state) {
    auto engine = PaintScreen();
    for (int n = 0; n < state.range(0); ++n)
        Stroke(*engine, n);
    const PaintableTexture& wall = *WallBrush::instance->walls[0];
    std::string code;
    for (auto _ : state) {
        code = EncodePaintedSurface(*wall.texture(), *wall.original());
        benchmark::DoNotOptimize(code);
    }
    state.counters["entry_bytes"] = static_cast<double>(code.size());
    state.counters["texels"] = static_cast<double>(wall.texture()->width * wall.texture()->height);
}
BENCHMARK(BM_EncodeWall)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();
