#pragma once
// Scenario scripts: a line-based file that drives the game as a person would
// and checks it, so a road of play can be written down, replayed and checked
// from outside the code.
//
//   # serve one car
//   set FirstAnimation 1
//   goto PetrolPipe
//   look PetrolPipe
//   press PertolPipeBtn
//   expect-text TaskText "Fill The Gas"
//
// Words are separated by blanks; a word in double quotes may hold blanks,
// \" and \\. `#` outside quotes starts a comment.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> arguments;
};

struct Script {
    std::string source;  // the file name, for messages
    std::vector<ScriptCommand> commands;
};

// Reads a script; on a broken line (an unknown command, a wrong number of
// words, an unclosed quote) returns nothing and puts "FILE:LINE: why" in `error`.
std::optional<Script> ParseScript(std::string_view text, const std::string& source,
                                  std::string& error);
std::optional<Script> LoadScript(const std::string& file, std::string& error);

// The commands, their words and what they do, for --help and the README.
std::string ScriptCommandsHelp();

}  // namespace rs
