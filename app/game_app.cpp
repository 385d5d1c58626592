#include "app/game_app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>
#include <utility>

#include "app/scenario_runner.h"
#include "app/store_settings.h"
#include "frame/application_quit.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/trace.h"
#include "scenes/scenes.h"
#ifdef ROADSTOP_HAS_WINDOW
#include "render/window_app.h"
#endif

namespace rs {
namespace {

std::atomic<bool> g_stopRequested{false};

void RequestStop(int) {
    g_stopRequested = true;
}

// Headless runs with --seconds (or a script) go at full speed; without, they
// keep real time until interrupted, like a game left running.
int RunHeadless(Engine& engine, double seconds, const ScenarioRunner* script) {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    if (seconds >= 0 || script) {
        double elapsed = 0;
        while (!g_stopRequested && (seconds < 0 || elapsed < seconds - 1e-9)) {
            engine.Frame();
            Clock& clock = engine.clock();
            elapsed += clock.timeScale() > 0 ? clock.deltaTime() : clock.unscaledDeltaTime();
            if (script && script->finished())
                return script->exitCode();
            if (ApplicationQuitRequested())
                return 0;
        }
        return 0;
    }
    auto next = std::chrono::steady_clock::now();
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(engine.options().frameSeconds));
    while (!g_stopRequested && !ApplicationQuitRequested()) {
        engine.Frame();
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace

int RunGame(const GameOptions& options) {
    std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        std::cerr << "roadstop: cannot use the data folder " << dataDir << ": " << error.message()
                  << "\n";
        return 1;
    }

    EngineOptions engineOptions;
    engineOptions.fixedFrameTime = options.fixedDt || options.headless;
    engineOptions.seed =
        options.seedGiven
            ? options.seed
            : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engineOptions.storeFile = dataDir / kPrefsFileName;
    engineOptions.screenWidth = options.width;
    engineOptions.screenHeight = options.height;
    Engine engine(engineOptions);
    if (!options.seedGiven) {
        Log::Info("random seed " + std::to_string(engineOptions.seed) + " (repeat with --seed)");
    }

    std::unique_ptr<Trace> trace;
    if (!options.traceFile.empty()) {
        trace = std::make_unique<Trace>(options.traceFile);
        if (!trace->ok()) {
            std::cerr << "roadstop: " << trace->error() << "\n";
            return 1;
        }
        trace->Attach();
    }
    for (const std::string& setting : options.storeSettings) {
        std::string problem = ApplyStoreSetting(setting);
        if (!problem.empty()) {
            std::cerr << "roadstop: " << problem << "\n";
            return 2;
        }
    }

    RegisterScenes(engine.scenes());
    std::string start = options.scene.empty() ? kStartScene : options.scene;
    if (!engine.scenes().HasScene(start)) {
        std::cerr << "roadstop: there is no scene named '" << start
                  << "'; the scenes are: " << SceneNames(engine.scenes()) << "\n";
        return 2;
    }
    ScenarioRunner* runner = nullptr;
    std::string pendingShot;
    if (!options.scriptFile.empty()) {
        std::string problem;
        std::optional<Script> script = LoadScript(options.scriptFile, problem);
        if (!script) {
            std::cerr << "roadstop: " << problem << "\n";
            return 2;
        }
        GameObject& holder = GameObject::Create("ScenarioRunner");
        DontDestroyOnLoad(holder);
        runner = &holder.AddComponent<ScenarioRunner>();
        runner->script = std::move(*script);
        if (!options.headless) {
            runner->screenshot = [&pendingShot](const std::string& file) { pendingShot = file; };
        }
    }
    engine.scenes().LoadScene(start);

    int result;
    if (options.headless) {
        result = RunHeadless(engine, options.seconds, runner);
    } else {
#ifdef ROADSTOP_HAS_WINDOW
        WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.fullscreen = options.fullscreen;
        window.vsync = options.vsync;
        window.screenshotFile = options.screenshot;
        window.seconds = options.seconds;
        if (runner) {
            window.screenshotRequest = [&pendingShot] { return std::exchange(pendingShot, {}); };
        }
        window.exitRequest = [runner]() -> std::optional<int> {
            if (runner && runner->finished())
                return runner->exitCode();
            if (ApplicationQuitRequested())
                return 0;
            return std::nullopt;
        };
        result = RunWindow(engine, window);
#else
        std::cerr << "roadstop: this build has no window; run it with --headless\n";
        result = 2;
#endif
    }
    if (runner && !runner->failure().empty())
        std::cerr << "roadstop: " << runner->failure() << "\n";
    engine.prefs().Save();
    return result;
}

}  // namespace rs
