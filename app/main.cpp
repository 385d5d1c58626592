/*
 * Turns the command line into options and runs the game with them; a parse error wins over --help
 * and exits with 2, help exits with 0.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    rs::ParseResult parsed = rs::ParseGameOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "roadstop: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << rs::GameOptionsHelp("roadstop");
        return 0;
    }
    return rs::RunGame(parsed.options);
}
