#pragma once
// One run of the game, as every executable that runs it sets it up: the
// saved game in its data folder, the engine, the trace, the --set entries,
// the scenes, an optional scenario script, and the start scene queued.

#include <memory>
#include <string>

#include "app/options.h"
#include "app/scenario_runner.h"
#include "platform/engine.h"
#include "platform/trace.h"

namespace rs {

class GameSession {
  public:
    // Null when the options cannot be honoured; the reason went to standard
    // error (prefixed with `program`) and `exitCode` says how to exit.
    static std::unique_ptr<GameSession> Open(const GameOptions& options, const std::string& program,
                                             int& exitCode);
    ~GameSession();

    Engine& engine() { return *engine_; }
    // The script driving the player, if there is one.
    ScenarioRunner* script() { return script_; }

    // Runs frames headless: at full speed for `seconds` of game time or until the
    // script ends; with neither, in real time until interrupted. Returns the exit code.
    int RunHeadless(double seconds);
    // Ends the run: a script that did not play to its end fails, and the trace is closed. Says
    // what failed (the script's line, a trace that could not be written) and returns the run's
    // exit code given the frames' `result`.
    int Finish(int result);

  private:
    GameSession() = default;
    // One frame, and a mark in the trace once what it wrote is in the file.
    void Frame();
    void MarkCommitted();

    std::string program_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Trace> trace_;
    ScenarioRunner* script_ = nullptr;
    double seconds_ = -1;
};

}  // namespace rs
