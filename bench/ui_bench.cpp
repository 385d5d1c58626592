// The game thread's cost of the interface on the busy station (the README's
// `--set` list for the simulator's speed, seed 1, a minute played first): the
// world-space pass (the cars' patience gauges, the vending machines' coin
// signs) and the screen-space pass (the HUD), walked, built and handed to GL,
// at 1280 x 720. Only those two calls are timed; the engine's frame, the swap
// and the wait for the rasteriser (Mesa's software one under Xvfb) run off the
// clock. "standing" keeps the player still, so the HUD mostly shows what it
// showed the frame before; "turning" turns the player on the spot.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <epoxy/gl.h>

#include "app/store_settings.h"
#include "bench/busy_station_settings.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/log.h"
#include "render/frame_times.h"
#include "render/gl_window.h"
#include "render/ui_renderer.h"
#include "render/window_app.h"
#include "scenes/scenes.h"

namespace rs {
namespace {

constexpr double kWarmUpSeconds = 60;
constexpr float kTurnDegreesPerFrame = 0.5f;

void RunInterface(benchmark::State& state, bool turning) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    Log::SetConsoleLevel(LogLevel::Warning);
    EngineOptions engineOptions;
    engineOptions.fixedFrameTime = true;
    Engine engine(engineOptions);
    RegisterScenes(engine.scenes());
    for (const char* assignment : bench::kBusyStation) {
        if (std::string error = ApplyStoreSetting(assignment); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    WindowOptions options;
    options.vsync = false;
    options.title = "Roadstop interface benchmark";
    GlWindow window;
    std::string error;
    if (!window.Open(options, error)) {
        state.SkipWithError(("cannot open a window: " + error).c_str());
        return;
    }
    UiRenderer ui;
    int width, height;
    window.framebufferSize(width, height);
    engine.SetScreenSize(width, height);
    engine.scenes().LoadScene("GasStation");
    engine.RunFor(kWarmUpSeconds);
    GameObject* player = GameObject::Find("Player");
    if (!player || !Camera::main()) {
        state.SkipWithError("the station has no Player or no main camera");
        return;
    }
    auto passes = [&] {
        ui.DrawWorld(engine, Camera::main()->viewProjectionMatrix());
        ui.Draw(engine, width, height);
    };
    auto offTheClock = [&] {
        window.Swap();
        glFinish();
        if (turning) {
            Transform& body = player->transform();
            body.setRotation(QuatFromEuler(Vec3(0, kTurnDegreesPerFrame, 0)) * body.rotation());
        }
        engine.Frame();
    };
    // Bake the glyphs and upload the pictures before the clock runs.
    for (int i = 0; i < 3; ++i) {
        passes();
        offTheClock();
    }

    FrameTimes frames(1 << 20);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        passes();
        std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        frames.Add(spent.count());
        state.SetIterationTime(spent.count() / 1e6);
        offTheClock();
    }
    state.counters["median_us"] = frames.median();
    state.counters["p99_us"] = frames.percentile(99);
    state.counters["screen_draws"] = ui.lastBatchCount();
}

void BM_InterfaceStanding(benchmark::State& state) {
    RunInterface(state, false);
}
void BM_InterfaceTurning(benchmark::State& state) {
    RunInterface(state, true);
}
BENCHMARK(BM_InterfaceStanding)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_InterfaceTurning)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();
