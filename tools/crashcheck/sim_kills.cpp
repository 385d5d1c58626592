/*
 * Runs the simulator as a child process again and again, kills each run after a random delay and
 * checks that the prefs file left behind holds what the run's trace shows as committed.
 * RunSimKills first times one undisturbed run, whose length bounds the delays. Each round then
 * wipes the shared data directory, spawns the child, lets KillAfter end and reap it, and has
 * CheckAfterKill compare trace and store. The wipe must come before the spawn, since both files
 * live in that directory, and the check after the reaping, so that the child no longer writes to
 * them.
 */
#include "tools/crashcheck/sim_kills.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/stop_signal.h"
#include "tools/checks/store_trace.h"
#include "tools/crashcheck/spawn.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// The open station with the store set up: cars, shoppers, deliveries and fuel orders all write.
const char* const kBusyStation[] = {
    "FirstAnimation=1", "BasketOrder=1", "FirstTask=1",    "BarCodeOrder=1", "SecondTask=1",
    "thirdTask=1",      "AllTask=1",     "Handle=1",       "Trash=10",       "petrol=20",
    "StartCash=1",      "cash=100",      "TutorialShown=1"};

// The simulator's own seed stays at 1, so settings.seed changes only the moments of the kills and
// not the game being played. The trace goes beside the store, where one wipe of dataDir clears
// both.
pid_t SpawnSim(const SimKillSettings& settings, const fs::path& dataDir) {
    std::vector<std::string> words = {
        settings.sim,     "--seconds", ShortestFloat(static_cast<float>(settings.seconds)),
        "--seed",         "1",         "--data-dir",
        dataDir.string(), "--trace",   (dataDir / "trace.txt").string(),
        "--report",       "/dev/null"};
    for (const char* setting : kBusyStation) {
        words.push_back("--set");
        words.push_back(setting);
    }
    return SpawnQuiet(std::move(words));
}

// A file that cannot be opened gives an empty string, so a run killed before it made its trace is
// read as an empty trace.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// When reopened is false, problems says why the store could not be used. When it is true, each
// problem is one mismatch with the trace, which is why RunSimKills adds their number to the lost
// writes only then.
struct KillResult {
    bool reopened = false;
    bool inStartUp = false;  // before the first frame's writes were committed
    std::vector<std::string> problems;
};

KillResult CheckAfterKill(const fs::path& dataDir) {
    KillResult result;
    const TraceExpectation trace = ReadTrace(ReadFile(dataDir / "trace.txt"));
    // The first commit is the --set entries', before the first frame.
    result.inStartUp = trace.commits < 2;
    const fs::path file = dataDir / kPrefsFileName;
    if (!fs::exists(file)) {
        // A kill before the first commit may leave no file at all, and that counts as reopened;
        // with even 1 commit in the trace, a missing file is a failure.
        result.reopened = trace.commits == 0;
        if (!result.reopened)
            result.problems.push_back("the trace shows commits, but there is no store file");
        return result;
    }
    std::string said;
    // Keeps the first error logged while the store opens. The lambda holds `said` by reference, so
    // the sink has to be removed before this function returns.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && said.empty())
            said = line;
    });
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file);
    Log::RemoveSink(sink);
    result.reopened = !store->file().empty() && store->saveProblem().empty() && said.empty();
    if (!result.reopened) {
        result.problems.push_back("the store did not reopen: " +
                                  (said.empty() ? store->saveProblem() : said));
        return result;
    }
    for (const StoreMismatch& lost : CompareWithTrace(trace, store->Entries())) {
        result.problems.push_back("\"" + lost.key + "\" holds " + lost.found + ", the trace " +
                                  (lost.expected == "(never written)"
                                       ? std::string("never wrote it")
                                       : "committed " + lost.expected));
    }
    return result;
}

// A run left alone, to learn how long it takes; -1 when it failed.
double TimeWholeRun(const SimKillSettings& settings, const fs::path& dataDir) {
    fs::remove_all(dataDir);
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = SpawnSim(settings, dataDir);
    int status = 0;
    // The order matters: a failed spawn gives -1, and waitpid on -1 would wait for any child;
    // status is read only once waitpid has filled it in.
    if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

}  // namespace

int RunSimKills(const SimKillSettings& settings) {
    // The process id in the name keeps two checks running at once out of each other's directory.
    const fs::path dataDir =
        fs::temp_directory_path() / ("roadstop-crashcheck-sim-" + std::to_string(getpid()));
    const double whole = TimeWholeRun(settings, dataDir);
    if (whole < 0) {
        std::cerr << "roadstop-crashcheck: " << settings.sim << " fails when left alone\n";
        fs::remove_all(dataDir);
        return 1;
    }
    std::mt19937 moments(settings.seed);
    // Every other kill falls in the first quarter of the run, where the start-up and the new
    // game's first frames write the most at once.
    std::uniform_real_distribution<double> killAnywhere(0.0, whole);
    std::uniform_real_distribution<double> killEarly(0.0, whole / 4);
    int tried = 0, inStartUp = 0, reopened = 0, lost = 0, finished = 0;
    for (int run = 0; run < settings.runs && !StopRequested(); ++run) {
        fs::remove_all(dataDir);
        // With a whole run of 8 s, runs 0, 2 and 4 draw a delay between 0 and 8 s, and runs 1, 3
        // and 5 one between 0 and 2 s.
        const double after = run % 2 ? killEarly(moments) : killAnywhere(moments);
        const pid_t child = SpawnSim(settings, dataDir);
        if (child < 0) {
            std::cerr << "roadstop-crashcheck: cannot start " << settings.sim << "\n";
            fs::remove_all(dataDir);
            return 1;
        }
        const bool killed = KillAfter(child, after);
        ++tried;
        // A run that ended before its kill is still counted as tried and its store is still
        // checked.
        finished += killed ? 0 : 1;
        const KillResult result = CheckAfterKill(dataDir);
        inStartUp += result.inStartUp ? 1 : 0;
        reopened += result.reopened ? 1 : 0;
        if (result.reopened)
            lost += static_cast<int>(result.problems.size());
        if (!result.problems.empty() || settings.verbose) {
            std::cout << "kill " << run + 1 << " after " << Format("{0:0.000}", after) << " s"
                      << (killed ? "" : " (the run had ended)")
                      << (result.problems.empty() ? ": held" : ":") << "\n";
            for (const std::string& problem : result.problems)
                std::cout << "  " << problem << "\n";
        }
    }
    fs::remove_all(dataDir);
    std::cout << tried << " kills tried (" << inStartUp << " in the start-up, " << finished
              << " after the run had ended), " << reopened << " stores reopened, " << lost
              << " writes lost older than the frame in progress\n";
    // A stop request leaves the loop early, so 12 runs tried out of 20 give exit code 1 even when
    // all 12 held.
    return tried == settings.runs && reopened == tried && lost == 0 ? 0 : 1;
}

}  // namespace rs
