// roadstop-sim: plays the station headless at full speed with a scripted
// player (or a scenario script) and writes a report of what happened.

#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_session.h"
#include "app/options.h"
#include "frame/game_stats.h"
#include "frame/lost_customers.h"
#include "platform/prefs.h"
#include "tools/checks/station_invariants.h"
#include "tools/sim/sim_player.h"

namespace rs {
namespace {

// Ten minutes of game time, used when the options leave the length negative and name no script.
constexpr double kDefaultSeconds = 600;

nlohmann::json StoreJson() {
    nlohmann::json store = nlohmann::json::object();
    // Each value is visited with its own type, so a number stays a number in the JSON and a text
    // stays a text. The capture `&k = key` gives the structured binding a plain name, as a lambda
    // could not capture the binding itself before C++20.
    for (const auto& [key, value] : Prefs::Current()->Entries()) {
        std::visit([&, &k = key](const auto& v) { store[k] = v; }, value);
    }
    return store;
}

// Checked once the file is closed, where a full disk shows.
bool WriteReport(const std::string& file, const std::string& text) {
    if (file.empty()) {
        // Flushing here makes a failed write show in the stream's state before that state is
        // returned.
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    std::ofstream out(file);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// The shared help text is joined on without its opening: everything up to its first blank line is
// dropped, and the + 2 steps over the two newlines found there. GameOptionsHelp must therefore
// keep a blank line after its opening.
std::string Help() {
    return "Usage: roadstop-sim [options]\n\n"
           "Plays the station headless at full speed and reports what happened. Without\n"
           "--script, a built-in player waits by the pump and fuels every car that stops\n"
           "there, orders fuel on the office computer when the tank runs low (refusing a car\n"
           "the tank cannot fill meanwhile), and between cars works the store: it serves the\n"
           "shoppers at the counter, shelves delivered boxes and reorders goods that run low.\n\n"
           "  --report FILE.json  write the report to FILE (default: standard output)\n"
           "  --invariants        check at every frame that each car has one outcome, that\n"
           "                      coins, fuel and store cash are never negative and that the\n"
           "                      money matches what was counted; fail at the first breach\n" +
           GameOptionsHelp("roadstop-sim").substr(GameOptionsHelp("roadstop-sim").find("\n\n") + 2);
}

// Gives 2 for a command line it cannot use, 1 for a broken invariant or a report that cannot be
// written, and otherwise what the session returned.
int Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> rest;
    std::string reportFile;
    bool invariants = false;
    // Takes out the two options that belong to this tool and leaves the others, in their order, to
    // ParseGameOptions. From `--report out.json --seed 1`, `rest` keeps `--seed` and `1`.
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--invariants") {
            invariants = true;
        } else if (arguments[i] == "--report") {
            if (i + 1 >= arguments.size()) {
                std::cerr << "roadstop-sim: --report needs a file name\n";
                return 2;
            }
            // Stepping i past the file name keeps the loop from reading it as an option of its
            // own.
            reportFile = arguments[++i];
        } else {
            rest.push_back(arguments[i]);
        }
    }
    ParseResult parsed = ParseGameOptions(rest);
    if (!parsed.error.empty()) {
        std::cerr << "roadstop-sim: " << parsed.error << "\n";
        return 2;
    }
    GameOptions& options = parsed.options;
    if (options.help) {
        std::cout << Help();
        return 0;
    }
    if (!options.screenshot.empty()) {
        std::cerr << "roadstop-sim: --screenshot needs the window; use roadstop for pictures\n";
        return 2;
    }
    options.headless = true;
    // The simulator plays the station, not the menus before it.
    if (options.scene.empty())
        options.scene = kScriptStartScene;
    // With a script, a negative length is left alone and reaches RunHeadless as it is.
    if (options.seconds < 0 && options.scriptFile.empty())
        options.seconds = kDefaultSeconds;

    int exitCode = 0;
    auto session = GameSession::Open(options, "roadstop-sim", exitCode);
    if (!session)
        return exitCode;
    Engine& engine = session->engine();
    // The counters are reached through static calls, not through the session; clearing them after
    // Open keeps whatever was counted while opening out of the report.
    GameStats::Reset();
    // Stays null when a script plays the station; the report then has no sim_player_stumbles.
    SimPlayer* player = nullptr;
    if (!session->script()) {
        GameObject& holder = GameObject::Create("SimPlayer");
        // Without this a scene load would destroy the holder, ending the play and leaving `player`
        // dangling when its stumbles are read after the run.
        DontDestroyOnLoad(holder);
        player = &holder.AddComponent<SimPlayer>();
    }
    StationInvariants* checks = nullptr;
    if (invariants) {
        GameObject& holder = GameObject::Create("StationInvariants");
        DontDestroyOnLoad(holder);
        checks = &holder.AddComponent<StationInvariants>();
    }

    // Only RunHeadless is timed, so neither opening the session nor Finish counts towards the
    // real-time factor.
    auto wallStart = std::chrono::steady_clock::now();
    int result = session->RunHeadless(options.seconds);
    double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    result = session->Finish(result);
    // A breach overrides the session's result, but the report is still written, so the run that
    // failed can be studied.
    if (checks && !checks->violation().empty()) {
        std::cerr << "roadstop-sim: " << checks->violation() << "\n";
        result = 1;
    }

    nlohmann::json report;
    report["game_seconds"] = engine.clock().time();
    report["wall_seconds"] = wallSeconds;
    // 600 game seconds played in 12 wall seconds give 50; the test avoids a division by zero.
    report["real_time_factor"] = wallSeconds > 0 ? engine.clock().time() / wallSeconds : 0.0;
    report["frames"] = engine.clock().frameCount();
    report["seed"] = engine.options().seed;
    report["store"] = StoreJson();
    nlohmann::json counts = nlohmann::json::object();
    // Naming the counters here puts their keys in the report even when GameStats::All() does not
    // hold them. The loops over All() and Amounts() below then add the rest, writing over any key
    // already there.
    for (const char* what :
         {GameStats::CarsSpawned, GameStats::CarsServed, GameStats::CarsWashed,
          GameStats::CarsRefused, GameStats::CarsLeftUnserved, GameStats::FuelSold,
          GameStats::CoinsEarned, GameStats::CoinsLost, GameStats::RpEarned, GameStats::RpLost,
          GameStats::VendingPurchases, GameStats::ShoppersArrived, GameStats::ShoppersServed,
          GameStats::ShoppersLeftUnpaid, GameStats::UnitsSold}) {
        counts[what] = GameStats::Get(what);
    }
    for (const char* what :
         {GameStats::StoreCashEarned, GameStats::StoreCashSpentOnGoods,
          GameStats::StoreCashSpentOnFurniture, GameStats::StoreCashSpentOnLicences,
          GameStats::StoreCashSpentOnSections, GameStats::ShopXpEarned}) {
        counts[what] = GameStats::Amount(what);
    }
    for (const auto& [what, count] : GameStats::All())
        counts[what] = count;
    for (const auto& [what, amount] : GameStats::Amounts())
        counts[what] = amount;
    report["counts"] = counts;
    // Who was lost and why, so a run shows what costs the station its customers.
    nlohmann::json lost = nlohmann::json::object();
    // Indexing a JSON object creates a missing key, so the inner object for each `who` appears
    // with its first cause.
    for (const auto& [who, causes] : CustomerLosses())
        for (const auto& [cause, count] : causes)
            lost[who][cause] = count;
    report["lost_customers"] = lost;
    if (player)
        report["sim_player_stumbles"] = player->stumbles();

    // A key or text saved with bytes that are not UTF-8 is reported with U+FFFD in their place,
    // not the whole report lost.
    std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!WriteReport(reportFile, text)) {
        std::cerr << "roadstop-sim: cannot write the report to "
                  << (reportFile.empty() ? "standard output" : reportFile) << "\n";
        // Replaces the run's own result, since a caller waiting for the report would have nothing
        // to read.
        return 1;
    }
    return result;
}

}  // namespace
}  // namespace rs

int main(int argc, char** argv) {
    // argv + 1 leaves out the program's name.
    return rs::Run(std::vector<std::string>(argv + 1, argv + argc));
}
