/*
 * Turns the text of a scenario script into commands that carry their line numbers, and refuses the
 * whole script at the first broken line. LoadScript reads a file and passes its text to
 * ParseScript, which splits each line with SplitWords and checks it against the kCommands table.
 * The help text is built from the same table, so it lists just the commands the parser accepts.
 * Only the command's name and its number of words are checked here; whether a word is a usable
 * number, key or object shows when the command is played.
 */
#include "app/scenario_script.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rs {
namespace {

// `words` is an exact count, so a command has no optional arguments. `usage` appears both in the
// help and in the message for a wrong count.
struct CommandShape {
    const char* name;
    int words;  // arguments after the command
    const char* usage;
    const char* meaning;
};

// A new command needs a row here and a branch in ScenarioRunner::Do, which indexes its arguments
// relying on the count given here.
constexpr std::array kCommands = {
    CommandShape{"wait", 1, "wait SECONDS", "let SECONDS of game time pass"},
    CommandShape{"set", 2, "set KEY VALUE", "write a store entry, typed as --set types it"},
    CommandShape{"goto", 1, "goto NAME", "place the player where a person stands to use NAME"},
    CommandShape{"look", 1, "look NAME", "turn the view so the look ray rests on NAME"},
    CommandShape{"press", 1, "press NAME",
                 "tap the on-screen button NAME (fails when hidden, covered or not usable)"},
    CommandShape{"tap", 1, "tap NAME",
                 "touch the screen where the 3D object NAME shows, as a finger would (fails when "
                 "it is off screen, under an on-screen control or behind another object)"},
    CommandShape{"hold", 2, "hold NAME SECONDS", "keep a finger on the button NAME for SECONDS"},
    CommandShape{"seed", 1, "seed N",
                 "start the random numbers again from N, so what comes next is the same whatever "
                 "drew numbers before"},
    CommandShape{"key", 1, "key CODE", "tap a key: E, Z, C, P, R, L, Escape, … or its number"},
    CommandShape{"drag", 4, "drag X1 Y1 X2 Y2",
                 "draw a finger over the screen from one point to another in a third of a "
                 "second; points as fractions of the screen's width and height from its bottom "
                 "left (a drag that begins off the controls turns the view)"},
    CommandShape{"expect-text", 2, "expect-text NAME \"TEXT\"",
                 "the text widget NAME shows exactly TEXT, tags included"},
    CommandShape{"expect-key", 2, "expect-key KEY VALUE", "the store holds VALUE under KEY"},
    CommandShape{"expect-visible", 1, "expect-visible NAME", "NAME is shown"},
    CommandShape{"expect-painted", 4, "expect-painted NAME PAINT LOW HIGH",
                 "a share from LOW to HIGH (fractions) of the wall NAME wears the paint numbered "
                 "PAINT on the paint screen (Paint1Btn is 1)"},
    CommandShape{"expect-hidden", 1, "expect-hidden NAME", "NAME is not shown"},
    CommandShape{"screenshot", 1, "screenshot FILE.png",
                 "write the frame to FILE (in the window; skipped headless)"},
};

// Splits a line into words; false for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        // A carriage return counts as a blank, because getline leaves one at the end of each line
        // in files with Windows line endings.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // A '#' is looked for only where a word would begin, so "Wall#2" stays one word.
        if (i >= line.size() || line[i] == '#')
            return true;
        std::string word;
        // Quoting can produce an empty word: "" lets expect-text check that a text is empty.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // The character after a backslash is taken as it stands, so \" does not close the
                // word and \n is just the letter n.
                if (c == '\\' && i < line.size())
                    c = line[i++];
                word += c;
            }
            if (!closed)
                return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

}  // namespace

std::optional<Script> ParseScript(std::string_view text, const std::string& source,
                                  std::string& error) {
    Script script{source, {}};
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first word and make its command unknown.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number agrees with what an editor shows.
        ++number;
        std::vector<std::string> words;
        auto fail = [&](const std::string& why) {
            error = source + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (!SplitWords(line, words))
            return fail("a quote is not closed");
        if (words.empty())
            continue;
        const CommandShape* shape = nullptr;
        for (const CommandShape& known : kCommands) {
            if (words[0] == known.name)
                shape = &known;
        }
        if (!shape)
            return fail("unknown command '" + words[0] + "' (see roadstop --help)");
        // The command itself is among the words: "set petrol 100" has three, and 3 - 1 matches the
        // 2 in the table.
        if (static_cast<int>(words.size()) - 1 != shape->words) {
            return fail("'" + words[0] + "' is written " + shape->usage);
        }
        script.commands.push_back(
            {number, words[0], std::vector<std::string>(words.begin() + 1, words.end())});
    }
    if (script.commands.empty()) {
        error = source + ": the script holds no command, so it would check nothing";
        return std::nullopt;
    }
    return script;
}

std::optional<Script> LoadScript(const std::string& file, std::string& error) {
    std::error_code ignored;
    // Some systems let a folder be opened like a file, so it is caught first. The error_code form
    // does not throw, and a missing file goes on to fail at the open below.
    if (std::filesystem::is_directory(file, ignored)) {
        error = "the script " + file + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the script " + file;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the script " + file;
        return std::nullopt;
    }
    return ParseScript(text.str(), file, error);
}

std::string ScriptCommandsHelp() {
    std::string help;
    for (const CommandShape& command : kCommands) {
        std::string usage = command.usage;
        // Pads to 26 characters but leaves at least two blanks: "wait SECONDS" grows from 12 to
        // 26, while the 34 of expect-painted's usage become 36.
        usage.resize(std::max<size_t>(usage.size() + 2, 26), ' ');
        help += "  " + usage + command.meaning + "\n";
    }
    return help;
}

}  // namespace rs
