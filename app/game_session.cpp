/*
 * Sets up a run, drives its headless frames and works out its exit code. Open checks the data,
 * builds the engine, attaches the trace, writes the requested store entries and queues the start
 * scene, giving up at the first problem. RunHeadless then repeats Frame until the time, the
 * script, a quit or a stop request ends the run, and Finish adds script and trace failures to the
 * result. The trace needs the engine from its attaching to its removal.
 */
#include "app/game_session.h"

#include <exception>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "ads/ad_settings.h"
#include "app/game_app.h"
#include "app/store_settings.h"
#include "frame/ComfortSettings.h"
#include "frame/application_quit.h"
#include "frame/game_settings.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/stop_signal.h"
#include "scenes/scenes.h"
#include "store/section_loader.h"
#include "store/store_catalogue.h"

namespace rs {
namespace {}  // namespace

std::unique_ptr<GameSession> GameSession::Open(const GameOptions& options,
                                               const std::string& program, int& exitCode) {
    // Returns nullptr so that a caller can report and leave in one statement. Code 1 goes with
    // trouble in the data, the folder or the trace, code 2 with a setting, scene or script that
    // cannot be used.
    auto fail = [&](int code, const std::string& why) {
        std::cerr << program << ": " << why << "\n";
        exitCode = code;
        return nullptr;
    };
    // The authored data is checked before anything else, so a broken file
    // stops the game with its message before a saved game is touched.
    try {
        GameCatalogue();
        GameSections();
        LoadAdSettings();
        CheckGameSettings();
    } catch (const std::exception& broken) {
        return fail(1, broken.what());
    }
    std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    std::error_code error;
    // A folder that already exists is no error here, so later runs pass too.
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        return fail(1, "cannot use the data folder " + dataDir.string() + ": " + error.message());
    }

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameSession> session(new GameSession());
    session->program_ = program;
    // Before the store opens: from here on a stop request must leave it committed.
    InstallStopSignals(session->program_.c_str());
    EngineOptions engineOptions;
    // Headless runs get the fixed frame time even without --fixed-dt.
    engineOptions.fixedFrameTime = options.fixedDt || options.headless;
    // Without --seed the clock's count is cut to its low 32 bits; the value is logged below so
    // that the run can be repeated.
    engineOptions.seed =
        options.seedGiven
            ? options.seed
            : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engineOptions.storeFile = dataDir / kPrefsFileName;
    engineOptions.screenWidth = options.width;
    engineOptions.screenHeight = options.height;
    session->engine_ = std::make_unique<Engine>(engineOptions);
    Engine& engine = *session->engine_;
    if (!options.seedGiven) {
        Log::Info("random seed " + std::to_string(engineOptions.seed) + " (repeat with --seed)");
    }

    if (!options.traceFile.empty()) {
        session->trace_ = std::make_unique<Trace>(options.traceFile);
        if (!session->trace_->ok())
            return fail(1, session->trace_->error());
        // Attached before the --set entries are applied, so that their store writes can appear in
        // the trace.
        session->trace_->Attach();
    }
    for (const std::string& setting : options.storeSettings) {
        std::string problem = ApplyStoreSetting(setting);
        if (!problem.empty())
            return fail(2, problem);
    }

    // A kill before the first frame ends must not lose what the command line asked for.
    engine.prefs().CommitFrame();
    session->MarkCommitted();
    RegisterScenes(engine.scenes());
    // An explicit --scene wins over the script's default: --script alone starts in GasStation,
    // --script with --scene Splash in Splash.
    std::string start = !options.scene.empty()        ? options.scene
                        : !options.scriptFile.empty() ? kScriptStartScene
                                                      : kStartScene;
    if (!engine.scenes().HasScene(start)) {
        return fail(2, "there is no scene named '" + start +
                           "'; the scenes are: " + SceneNames(engine.scenes()));
    }
    if (!options.scriptFile.empty()) {
        std::string problem;
        std::optional<Script> script = LoadScript(options.scriptFile, problem);
        if (!script)
            return fail(2, problem);
        // Leading `set` lines are the state the road starts from: like --set, they are
        // written before the first frame.
        auto& commands = script->commands;
        // Takes just the unbroken run of set lines at the top. With set A, set B, another command
        // and set C, the first two are applied and erased here, and set C stays for the runner.
        while (!commands.empty() && commands.front().name == "set") {
            const ScriptCommand& set = commands.front();
            std::string why = ApplyStoreSetting(set.arguments[0] + "=" + set.arguments[1]);
            if (!why.empty())
                return fail(2, script->source + ":" + std::to_string(set.line) + ": " + why);
            commands.erase(commands.begin());
        }
        GameObject& holder = GameObject::Create("ScenarioRunner");
        // script_ points straight at the component on this object, so the object has to outlive
        // the scene changes.
        DontDestroyOnLoad(holder);
        session->script_ = &holder.AddComponent<ScenarioRunner>();
        session->script_->script = std::move(*script);
    }
    ComfortSettings::ApplyAtStart();
    engine.scenes().LoadScene(start);
    session->seconds_ = options.seconds;
    exitCode = 0;
    return session;
}

// Failures in Open after the session exists pass through here too; engine_ is still null if
// building the engine threw.
GameSession::~GameSession() {
    if (engine_)
        engine_->prefs().Save();
    // The trace unhooks itself from the engine, so it goes first.
    trace_.reset();
}

// While writes are pending no mark is made; the call after a later frame makes it once they are
// done.
void GameSession::MarkCommitted() {
    if (trace_ && !engine_->prefs().HasPendingWrites())
        trace_->MarkCommitted();
}

void GameSession::Frame() {
    engine_->Frame();
    MarkCommitted();
}

int GameSession::RunHeadless(double seconds) {
    Engine& engine = *engine_;
    if (seconds >= 0 || script_) {
        // The 1e-9 in the loop's test absorbs rounding: sixty steps of 1/60 s can add up to just
        // under 1, and a limit of one second would then run a 61st frame.
        double elapsed = 0;
        // At least one frame, so --seconds 0 still builds the scene and runs it once.
        for (bool first = true;
             !StopRequested() && (seconds < 0 || first || elapsed < seconds - 1e-9);
             first = false) {
            Frame();
            Clock& clock = engine.clock();
            // While the time scale is 0 the scaled time stands still, so unscaled time is counted
            // instead and a frozen game still reaches its limit.
            elapsed += clock.timeScale() > 0 ? clock.deltaTime() : clock.unscaledDeltaTime();
            // Tested right after the frame, so a script that finishes in the last frame allowed
            // still gives its own exit code.
            if (script_ && script_->finished())
                return script_->exitCode();
            if (ApplicationQuitRequested())
                return 0;
        }
        return 0;
    }
    // Left running like a game on a screen: real time, until interrupted.
    auto next = std::chrono::steady_clock::now();
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(engine.options().frameSeconds));
    while (!StopRequested() && !ApplicationQuitRequested()) {
        Frame();
        // Each deadline is counted from the previous deadline, not from the end of the frame, so
        // the waits after a slow frame shrink until the loop has caught up.
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

int GameSession::Finish(int result) {
    auto failed = [&](const std::string& why) {
        std::cerr << program_ << ": " << why << "\n";
        // An earlier error code is kept: 0 becomes 1, but 2 stays 2.
        result = result == 0 ? 1 : result;
    };
    if (script_) {
        script_->CutShort(StopRequested()
                              ? "the run was stopped"
                              : "--seconds " + ShortestFloat(static_cast<float>(seconds_)) +
                                    " ran out");
        if (!script_->failure().empty())
            failed(script_->failure());
    }
    // Closed even when the script has failed, so both messages can appear.
    if (trace_ && !trace_->Close())
        failed(trace_->error());
    return result;
}

}  // namespace rs
