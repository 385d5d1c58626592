// The simulator's real-time factor on the busy station (task chain done, station on, the car
// wash and the four vending machines bought, fuel and stock full), for 600 s and 3,600 s of
// game time: roadstop-sim is run as a designer runs it, seed 1, on a fresh data folder, and
// the factor is the one its report gives (game seconds over the wall seconds of the frames).
// The process's own wall time, start-up and the navigation bake included, is reported too.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/busy_station_settings.h"

namespace {

namespace fs = std::filesystem;

using rs::bench::kBusyStation;

void BM_SimulatorOnTheBusyStation(benchmark::State& state) {
    // A folder of this process's own, so two benchmarks run side by side do not share a save.
    const fs::path folder =
        fs::temp_directory_path() / ("roadstop-simulator-bench-" + std::to_string(getpid()));
    const fs::path report = folder / "report.json";
    std::string command = std::string("'") + ROADSTOP_SIM + "' --seed 1 --seconds " +
                          std::to_string(state.range(0)) + " --data-dir '" + folder.string() +
                          "' --report '" + report.string() + "'";
    for (const char* entry : kBusyStation)
        command += std::string(" --set ") + entry;
    command += " 2>/dev/null";

    double factor = 0;
    for (auto _ : state) {
        fs::remove_all(folder);
        const auto start = std::chrono::steady_clock::now();
        const int result = std::system(command.c_str());
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        if (result != 0) {
            state.SkipWithError("roadstop-sim failed");
            break;
        }
        std::ifstream in(report);
        factor = nlohmann::json::parse(in).at("real_time_factor").get<double>();
    }
    fs::remove_all(folder);
    state.counters["real_time_factor"] = factor;
}
BENCHMARK(BM_SimulatorOnTheBusyStation)
    ->Arg(600)
    ->Arg(3600)
    ->ArgName("game_seconds")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
