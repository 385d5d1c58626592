#pragma once
// Command-line options shared by the executables that run the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rs {

struct GameOptions {
    bool headless = false;
    double seconds = -1;  // game seconds to run; < 0 runs until the window closes
    std::string dataDir;  // empty: the user's data folder
    uint32_t seed = 0;
    bool seedGiven = false;
    bool fixedDt = false;
    std::string scene;
    std::string screenshot;
    bool fullscreen = false;
    bool vsync = true;
    int width = 1280;
    int height = 720;
    bool help = false;
    std::vector<std::string> storeSettings;  // --set KEY=VALUE, in order
    std::string traceFile;
    std::string scriptFile;  // --script: a scenario script drives the player
};

struct ParseResult {
    GameOptions options;
    std::string error;  // empty when the arguments were understood
};

ParseResult ParseGameOptions(const std::vector<std::string>& arguments);
std::string GameOptionsHelp(const std::string& program);

}  // namespace rs
