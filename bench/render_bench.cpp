// Frame time of the window on the busy station: the real station scene as the
// game builds it, with the task chain done, the station switched on, the car
// wash and the four vending machines bought and the tank and shop stock full,
// so cars drive in and queue, walk-ins come to the shop and the HUD shows its
// gauges and alarms. The player stands at the start looking at the pump
// ("standing"), or turns on the spot as a player looking around does
// ("turning"); with the sun's shadows on, and off for comparison. Each
// iteration is one whole frame at 1280 x 720: the engine's update, the 3D and
// UI passes, the swap, and waiting until the GPU (Mesa's software one under
// Xvfb) has finished it. The median and the 99th percentile are reported.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <epoxy/gl.h>

#include "frame/pref_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphics/light.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "render/frame_renderer.h"
#include "render/frame_times.h"
#include "render/gl_window.h"
#include "render/window_app.h"
#include "scenes/scenes.h"

namespace rs {
namespace {

// Game time played before the frames are measured, so the first cars queue at the pump.
constexpr double kWarmUpSeconds = 60;
constexpr float kTurnDegreesPerFrame = 0.5f;

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void SetUpBusyStation() {
    for (const char* key :
         {Keys::FirstAnimation, Keys::AllTask, Keys::Handle, Keys::WaterModeUnlock,
          Keys::TutorialShown, Keys::StartCash, Keys::FirstTimeCar, Keys::FirstTimePole,
          Keys::FirstTimeVendingMachine, Keys::Agree}) {
        Prefs::SetInt(key, 1);
    }
    for (int machine = 0; machine < 4; ++machine)
        Prefs::SetInt(KeyWithIndex(Keys::VendingMachineUnlockPrefix, machine), 1);
    Prefs::SetInt(Keys::Petrol, 100);
    Prefs::SetInt(Keys::ShopStock, 10);
    Prefs::SetFloat(Keys::Cash, 100);
}

void RunStation(benchmark::State& state, bool turning) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError(
            "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x720x24\" to measure frames");
        return;
    }
    const bool shadows = state.range(0) != 0;
    Log::SetConsoleLevel(LogLevel::Warning);
    EngineOptions engineOptions;
    engineOptions.fixedFrameTime = true;
    Engine engine(engineOptions);
    RegisterScenes(engine.scenes());
    SetUpBusyStation();

    WindowOptions options;
    options.vsync = false;
    options.title = "Roadstop render benchmark";
    GlWindow window;
    std::string error;
    if (!window.Open(options, error)) {
        state.SkipWithError(("cannot open a window: " + error).c_str());
        return;
    }
    FrameRenderer renderer;
    if (!renderer.Init()) {
        state.SkipWithError("the renderer cannot start");
        return;
    }
    int width, height;
    window.framebufferSize(width, height);
    engine.SetScreenSize(width, height);
    engine.scenes().LoadScene("GasStation");
    engine.RunFor(kWarmUpSeconds);
    if (Light* sun = Light::Sun())
        sun->shadows = shadows;
    GameObject* player = GameObject::Find("Player");
    if (!player) {
        state.SkipWithError("the station has no Player");
        return;
    }
    auto frame = [&] {
        if (turning) {
            Transform& body = player->transform();
            body.setRotation(QuatFromEuler(Vec3(0, kTurnDegreesPerFrame, 0)) * body.rotation());
        }
        engine.Frame();
        renderer.Draw(engine, width, height);
        window.Swap();
        glFinish();
    };
    // Upload every shape and picture once before the clock runs.
    for (int i = 0; i < 3; ++i)
        frame();

    FrameTimes frames(1 << 20);
    double shadowPasses = 0;
    const double cpuAtStart = ProcessCpuMs();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        frames.Add(spent.count());
        shadowPasses += renderer.sceneStats().shadowPasses;
        state.SetIterationTime(spent.count() / 1000);
    }
    state.counters["median_ms"] = frames.median();
    state.counters["p99_ms"] = frames.percentile(99);
    // The work of every thread, the rasteriser's included: steadier than the
    // wall time on a machine that others share.
    state.counters["cpu_ms"] =
        benchmark::Counter(ProcessCpuMs() - cpuAtStart, benchmark::Counter::kAvgIterations);
    state.counters["shadow_passes"] =
        benchmark::Counter(shadowPasses, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = renderer.sceneStats().objects;
    state.counters["draws"] = renderer.sceneStats().drawCalls;
}

void BM_BusyStationStanding(benchmark::State& state) {
    RunStation(state, false);
}
void BM_BusyStationTurning(benchmark::State& state) {
    RunStation(state, true);
}

#define RS_STATION_FRAME(name)          \
    BENCHMARK(name)                     \
        ->ArgName("shadows")            \
        ->Arg(1)                        \
        ->Arg(0)                        \
        ->UseManualTime()               \
        ->Unit(benchmark::kMillisecond) \
        ->MinTime(3.0)
RS_STATION_FRAME(BM_BusyStationStanding);
RS_STATION_FRAME(BM_BusyStationTurning);
#undef RS_STATION_FRAME

}  // namespace
}  // namespace rs

// Expands to main, so this file builds as a program of its own.
BENCHMARK_MAIN();
