// roadstop-crashcheck: kills the game with SIGKILL at a random moment of a
// scripted run, again and again, and checks after each kill that the store
// file it left opens and that the next start puts back everything it holds:
// every saved box with its units, every saved piece of furniture and the
// stock of every saved shelf slot. With --units, the units of a good (in
// boxes and on shelves together) must be none or all of what was delivered,
// which a player action spread over two frames would break. With --sim it
// kills the simulator on a busy station instead and compares the store file
// with the run's trace (sim_kills.h).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/game_session.h"
#include "app/options.h"
#include "frame/pref_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/stop_signal.h"
#include "store/Box.h"
#include "store/GameStateSaver.h"
#include "store/store_save_keys.h"
#include "tools/crashcheck/sim_kills.h"
#include "tools/crashcheck/spawn.h"

namespace rs {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Settings {
    std::string game;
    std::string script;
    int runs = 50;
    uint32_t seed = 1;
    std::map<std::string, int> units;  // --units GOOD=N
    bool verbose = false;
    bool sim = false;
    double seconds = 20;
    // Tells a typed --runs 50 from the default of 50, as --sim has a default of its own.
    bool runsGiven = false;
};

std::string Help() {
    return "Usage: roadstop-crashcheck --script FILE [options]\n"
           "       roadstop-crashcheck --sim [options]\n\n"
           "Plays the scenario script headless, kills the game at a random moment, and\n"
           "checks that the next start finds every box, unit and shelf the store file\n"
           "holds. Prints how many of the runs held; exits 1 if any did not.\n\n"
           "With --sim, runs roadstop-sim on a busy station with --trace instead, kills it\n"
           "at random moments (start-up included), reopens the store and compares it with\n"
           "the trace; exits 1 if a store did not reopen or lost a write older than the\n"
           "frame in progress.\n\n"
           "  --runs N          how many runs to kill (default 50; 20 with --sim)\n"
           "  --seed N          the seed of the moments chosen (default 1)\n"
           "  --game FILE       the game executable (default: roadstop, or roadstop-sim\n"
           "                    with --sim, beside this tool)\n"
           "  --units GOOD=N    the units of GOOD in boxes and on shelves must be 0 or N\n"
           "  --seconds N       with --sim: the game seconds of a run left alone (default 20)\n"
           "  --verbose         say what each run found\n";
}

// What the store file says is in the store.
struct Committed {
    int boxes = 0;
    // Boxes of a paid order that arrives while the restart is checked.
    int arriving = 0;
    int containers = 0;
    std::map<std::string, int> slotUnits;  // slot prefix -> units, stocked slots only
};

// Must be no less than the slots of the largest piece: a stocked slot past this bound would not be
// read, and CheckRestart would then expect it to be empty.
constexpr int kMostSlotsOnAPiece = 64;
// How long the restart runs before it is compared: past the moment the shelf stock is rebuilt.
constexpr double kCheckedSeconds = GameStateSaver::kLoadProductsDelay + 0.5;

Committed ReadCommitted(const PrefsStore& store) {
    namespace K = StoreSaveKeys;
    Committed committed;
    committed.boxes = store.GetInt(Keys::TotalBoxes);
    // An order counts only if its stored time falls within the checked seconds, as a later one
    // brings no boxes before the comparison. Lines ending in x2 and x3 add 5; an x inside a name
    // adds nothing when a letter follows it, because atoi then gives 0.
    const std::string order = store.GetString(Keys::PendingOrder);
    if (!order.empty() && store.GetFloat(Keys::PendingOrderTime) <= kCheckedSeconds) {
        // Each line ends in "x" and its number of boxes.
        for (size_t at = order.find('x'); at != std::string::npos; at = order.find('x', at + 1))
            committed.arriving += std::atoi(order.c_str() + at + 1);
    }
    committed.containers = store.GetInt(Keys::TotalContainers);
    // A slot has keys only once it was stocked, so every slot a piece could have is asked.
    for (int i = 0; i < committed.containers; ++i) {
        for (int j = 0; j < kMostSlotsOnAPiece; ++j) {
            const std::string prefix = K::SlotPrefix(i, j);
            // Empty slots are left out, and CheckRestart takes a missing prefix to mean 0 units.
            if (const int units = store.GetInt(K::Field(prefix, K::ItemsAvailable)); units > 0)
                committed.slotUnits[prefix] = units;
        }
    }
    return committed;
}

// Starts the game on the data folder; its output goes nowhere.
pid_t Spawn(const Settings& settings, const fs::path& dataDir) {
    // The game's own seed stays 1 for every run, so this tool's --seed changes only the moments of
    // the kills.
    return SpawnQuiet({settings.game, "--headless", "--seed", "1", "--data-dir", dataDir.string(),
                       "--script", settings.script});
}

// A whole run, to learn how long the script takes; -1 when it failed.
double TimeWholeRun(const Settings& settings, const fs::path& dataDir) {
    // Starts from an empty folder, as each killed run does, so that the time measured fits them.
    fs::remove_all(dataDir);
    const auto began = Clock::now();
    const pid_t child = Spawn(settings, dataDir);
    int status = 0;
    // A run ended by a signal counts as failed too, just like one with a non-zero exit code.
    if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    // Wall-clock time from before the spawn, so start-up is part of the range the kill moments are
    // drawn from.
    return std::chrono::duration<double>(Clock::now() - began).count();
}

// Starts the game on what the kill left and compares; empty when it held.
std::string CheckRestart(const Settings& settings, const fs::path& dataDir) {
    std::string problem;
    Committed committed;
    {
        // The block closes the store before the game opens the same file, and the numbers are
        // taken before the restart can write to it.
        std::unique_ptr<PrefsStore> store = PrefsStore::Open(dataDir / kPrefsFileName);
        if (!store)
            return "the store file did not open";
        committed = ReadCommitted(*store);
    }
    int errors = 0;
    // A line with "moved aside" fails the restart at whatever level it is logged. Only the first
    // message is kept. The sink refers to locals of this function, so each way out from here on
    // must remove it first.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error || line.find("moved aside") != std::string_view::npos) {
            ++errors;
            if (problem.empty())
                problem = "the restart said: " + std::string(line);
        }
    });
    // The restart runs inside this process, not as a child, so that its boxes, shelves and saver
    // can be examined as objects afterwards. The session has to stay alive until the last
    // comparison.
    GameOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.scene = "GasStation";
    options.seed = 1;
    options.seedGiven = true;
    int exitCode = 0;
    std::unique_ptr<GameSession> session = GameSession::Open(options, "crashcheck", exitCode);
    if (!session) {
        Log::RemoveSink(sink);
        return "the game did not start again";
    }
    session->RunHeadless(kCheckedSeconds);
    Log::RemoveSink(sink);
    if (errors > 0)
        return problem;

    const std::vector<Box*> boxes = FindObjectsOfType<Box>(true);
    // The match is exact: with 3 saved and 2 arriving, both 4 and 6 boxes fail.
    if (static_cast<int>(boxes.size()) != committed.boxes + committed.arriving) {
        return "the store file holds " + std::to_string(committed.boxes) + " boxes and " +
               std::to_string(committed.arriving) + " arriving, the restart found " +
               std::to_string(boxes.size());
    }
    GameStateSaver* saver = GameStateSaver::instance.get();
    // More pieces than were saved is accepted here, but the slots of the extra ones have no saved
    // units and so must be empty below.
    if (!saver || static_cast<int>(saver->Containers.size()) < committed.containers) {
        return "the store file holds " + std::to_string(committed.containers) +
               " pieces of furniture, the restart found fewer";
    }
    // Units by the good's name, summed over boxes and shelves, so that moving a unit from one to
    // the other leaves the total unchanged.
    std::map<std::string, int> unitsOf;
    for (const Box* box : boxes) {
        if (box->productInHand && box->productTypeInHand == ProductType::Product)
            unitsOf[box->productInHand->Name] += box->itemsAvailable;
    }
    for (size_t i = 0; i < saver->Containers.size(); ++i) {
        const ProductContainer* container = saver->Containers[i].get();
        if (!container)
            return "saved furniture C" + std::to_string(i) + " did not come back";
        for (size_t j = 0; j < container->productDisplays.size(); ++j) {
            const ProductDisplay* slot = container->productDisplays[j].get();
            const std::string prefix =
                StoreSaveKeys::SlotPrefix(static_cast<int>(i), static_cast<int>(j));
            const auto saved = committed.slotUnits.find(prefix);
            // A slot with no saved units must show 0, so stock that appears from nowhere fails as
            // well as stock that is lost. A null slot counts as 0 units.
            const int wanted = saved == committed.slotUnits.end() ? 0 : saved->second;
            const int found = slot ? slot->itemsAvailable : 0;
            if (found != wanted) {
                return "shelf slot " + prefix + " was saved with " + std::to_string(wanted) +
                       " units, the restart shows " + std::to_string(found);
            }
            if (slot && slot->product)
                unitsOf[slot->product->Name] += found;
        }
    }
    // With --units Cola=24, totals of 0 and 24 pass and 23 fails. Zero is allowed because the kill
    // may come before the delivery; a good found nowhere also reads as 0, since the map's
    // operator[] inserts a zero.
    for (const auto& [good, delivered] : settings.units) {
        const int found = unitsOf[good];
        if (found != 0 && found != delivered) {
            return std::to_string(found) + " units of \"" + good + "\" are in the store, not " +
                   std::to_string(delivered) + ": a unit was lost or made between two frames";
        }
    }
    return "";
}

// Returns false whenever the program should end without a run. The caller's exitCode is left as it
// was for a mistake in the arguments, and only --help sets it to 0.
bool ParseSettings(const std::vector<std::string>& arguments, const char* self, Settings& settings,
                   int& exitCode) {
    // Takes whole numbers of at least low. For 12x, stoll stops after 2 of the 3 characters, so
    // the size test refuses it; text with no number, or one too large, throws and is refused too.
    auto number = [](const std::string& text, long long low, long long& out) {
        try {
            size_t used = 0;
            out = std::stoll(text, &used);
            return used == text.size() && out >= low;
        } catch (const std::exception&) {
            return false;
        }
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--help") {
            std::cout << Help();
            exitCode = 0;
            return false;
        }
        if (word == "--verbose" || word == "--sim") {
            (word == "--sim" ? settings.sim : settings.verbose) = true;
            continue;
        }
        // The words that stand alone were handled above, so whatever comes here takes the next
        // argument as its value, even one that begins with dashes.
        if (i + 1 >= arguments.size()) {
            std::cerr << "roadstop-crashcheck: " << word << " needs a value (see --help)\n";
            return false;
        }
        const std::string& value = arguments[++i];
        long long n = 0;
        if (word == "--script") {
            settings.script = value;
        } else if (word == "--game") {
            settings.game = value;
        } else if (word == "--runs" && number(value, 1, n)) {
            settings.runs = static_cast<int>(n);
            settings.runsGiven = true;
        } else if (word == "--seconds" && number(value, 1, n)) {
            settings.seconds = static_cast<double>(n);
        } else if (word == "--seed" && number(value, 0, n)) {
            settings.seed = static_cast<uint32_t>(n);
        } else if (word == "--units" && value.find('=') != std::string::npos &&
                   number(value.substr(value.find('=') + 1), 1, n)) {
            // The name ends at the first equals sign. Giving the same good again replaces its
            // number.
            settings.units[value.substr(0, value.find('='))] = static_cast<int>(n);
        } else {
            std::cerr << "roadstop-crashcheck: " << word << " " << value
                      << " is not understood (see --help)\n";
            return false;
        }
    }
    // The two sides are equal when neither --script nor --sim was given and also when both were,
    // so exactly one of them is accepted.
    if (settings.script.empty() == !settings.sim) {
        std::cerr << "roadstop-crashcheck: one of --script or --sim is needed (see --help)\n";
        return false;
    }
    // Both defaults start from the folder of the tool's own path: for a tool in build/tools they
    // are build/tools/roadstop-sim and build/app/roadstop.
    const fs::path here = fs::absolute(self).parent_path();
    if (settings.game.empty())
        settings.game =
            (settings.sim ? here / "roadstop-sim" : here.parent_path() / "app" / "roadstop")
                .string();
    // Read from a default-made SimKillSettings, so that the number has one home.
    if (settings.sim && !settings.runsGiven)
        settings.runs = SimKillSettings{}.runs;
    if (!fs::exists(settings.game)) {
        std::cerr << "roadstop-crashcheck: there is no game at " << settings.game
                  << " (give it with --game)\n";
        return false;
    }
    return true;
}

int Run(const std::vector<std::string>& arguments, const char* self) {
    Settings settings;
    // 2 means the arguments were wrong, 1 that a run failed or was stopped, and 0 that every run
    // held.
    int exitCode = 2;
    if (!ParseSettings(arguments, self, settings, exitCode))
        return exitCode;
    if (settings.sim) {
        return RunSimKills({.sim = settings.game,
                            .runs = settings.runs,
                            .seconds = settings.seconds,
                            .seed = settings.seed,
                            .verbose = settings.verbose});
    }
    // The process id keeps two copies of this tool, running at once, out of each other's folder.
    const fs::path dataDir =
        fs::temp_directory_path() / ("roadstop-crashcheck-" + std::to_string(getpid()));
    // The script must pass untouched first: its length sets the range of kill moments, and a
    // script that fails by itself would make the later checks meaningless.
    const double whole = TimeWholeRun(settings, dataDir);
    if (whole < 0) {
        std::cerr << "roadstop-crashcheck: the script does not pass when left alone: "
                  << settings.script << "\n";
        fs::remove_all(dataDir);
        return 1;
    }
    // The same seed draws the same fractions of the run, but the times in seconds scale with the
    // measured length, so they can differ between two uses of the tool.
    std::mt19937 moments(settings.seed);
    std::uniform_real_distribution<double> killAt(0.0, whole);
    int held = 0;
    for (int run = 0; run < settings.runs; ++run) {
        // Wiped before each run, so what one kill left cannot reach the next check.
        fs::remove_all(dataDir);
        const double after = killAt(moments);
        const pid_t child = Spawn(settings, dataDir);
        if (child < 0) {
            std::cerr << "roadstop-crashcheck: cannot start " << settings.game << "\n";
            return 1;
        }
        KillAfter(child, after);
        // Asked before the check, so a run cut short by a stop request is not judged: it is in the
        // number of killed runs printed, but cannot add to held.
        if (StopRequested()) {
            fs::remove_all(dataDir);
            std::cout << "stopped after " << run + 1 << " killed runs; " << held << " held\n";
            return 1;
        }
        const std::string problem = CheckRestart(settings, dataDir);
        if (problem.empty())
            ++held;
        // Failures are printed even without --verbose, with the moment of the kill.
        if (!problem.empty() || settings.verbose) {
            std::cout << "run " << run + 1 << ", killed after " << after
                      << " s: " << (problem.empty() ? "held" : problem) << "\n";
        }
    }
    fs::remove_all(dataDir);
    std::cout << held << " of " << settings.runs << " killed runs held\n";
    return held == settings.runs ? 0 : 1;
}

}  // namespace
}  // namespace rs

int main(int argc, char** argv) {
    // What the game says while it is checked is not this tool's to print.
    rs::Log::SetConsoleEnabled(false);
    // Has to come before Run, whose loop asks StopRequested after each kill so that it can remove
    // the data folder and report before leaving.
    rs::InstallStopSignals("roadstop-crashcheck");
    return rs::Run(std::vector<std::string>(argv + 1, argv + argc), argv[0]);
}
