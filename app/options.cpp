/*
 * Turns the command line into GameOptions and holds the help text. Arguments are read from left to
 * right; an option with a value takes the next argument through a shared helper, and the first
 * argument that cannot be used ends the parse with a message. Rules that join several options wait
 * until the loop is over, so the order of those options does not matter. A value given twice is
 * replaced by the later one, except for --set, whose entries pile up.
 */
#include "app/options.h"

#include "app/scenario_script.h"

#include <charconv>
#include <cmath>

namespace rs {
namespace {

// Accepts a text only if it is a number from end to end: "12" passes, while "12x" stops early and
// fails. std::from_chars skips no leading blanks, takes no plus sign and reports a value too large
// for the type as an error.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

}  // namespace

// Options read before an error stay in the result, so the error has to be checked before they are
// used.
ParseResult ParseGameOptions(const std::vector<std::string>& arguments) {
    ParseResult result;
    GameOptions& o = result.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Refers to the option itself, so the messages still name it after value() has moved i on.
        const std::string& arg = arguments[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= arguments.size()) {
                result.error = arg + " needs " + what;
                return nullptr;
            }
            // An empty folder or file name would quietly mean the default (the player's own
            // save, for --data-dir) or nothing at all.
            if (arguments[i + 1].empty()) {
                result.error = arg + " needs " + what + ", not an empty text";
                return nullptr;
            }
            // Moves i onto the value, so the loop does not read it as an option. The value is
            // taken whatever it looks like: --scene --headless asks for a scene named
            // "--headless".
            return &arguments[++i];
        };
        auto bad = [&](const std::string& text, const char* what) {
            result.error = arg + " takes " + what + ", not '" + text + "'";
        };

        // This only sets a flag and the parse goes on, so a bad option after --help still gives an
        // error.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fixed-dt") {
            o.fixedDt = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--no-vsync") {
            o.vsync = false;
        } else if (arg == "--seconds") {
            const std::string* text = value("a number of seconds");
            if (!text)
                return result;
            // std::from_chars also reads "inf" and "nan" into a double, which isfinite turns away.
            // Negative numbers are refused because a value below 0 means no time limit.
            if (!ParseNumber(*text, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0) {
                bad(*text, "a number of seconds (0 or more)");
                return result;
            }
        } else if (arg == "--seed") {
            const std::string* text = value("a whole number");
            if (!text)
                return result;
            // The seed is unsigned and 32 bits wide, so the conversion itself refuses a minus sign
            // and anything above 4294967295.
            if (!ParseNumber(*text, o.seed)) {
                bad(*text, "a whole number from 0 to 4294967295");
                return result;
            }
            // A seed of 0 is valid, so the number alone could not tell whether one was given.
            o.seedGiven = true;
        } else if (arg == "--width" || arg == "--height") {
            const std::string* text = value("a size in pixels");
            if (!text)
                return result;
            // Read into a local first, so a size out of range does not reach the options.
            int size = 0;
            if (!ParseNumber(*text, size) || size < 64 || size > 16384) {
                bad(*text, "a size in pixels from 64 to 16384");
                return result;
            }
            (arg == "--width" ? o.width : o.height) = size;
        } else if (arg == "--data-dir") {
            const std::string* text = value("a folder");
            if (!text)
                return result;
            o.dataDir = *text;
        } else if (arg == "--scene") {
            const std::string* text = value("a scene name");
            if (!text)
                return result;
            o.scene = *text;
        } else if (arg == "--set") {
            const std::string* text = value("KEY=VALUE");
            if (!text)
                return result;
            // The key must not be empty but the value may be: "KEY=" passes, "=1" does not.
            // front() has a character to read because value() refuses empty texts.
            if (text->find('=') == std::string::npos || text->front() == '=') {
                bad(*text, "KEY=VALUE");
                return result;
            }
            o.storeSettings.push_back(*text);
        } else if (arg == "--script") {
            const std::string* text = value("a script file");
            if (!text)
                return result;
            o.scriptFile = *text;
        } else if (arg == "--trace") {
            const std::string* text = value("a file name");
            if (!text)
                return result;
            o.traceFile = *text;
        } else if (arg == "--screenshot") {
            const std::string* text = value("a PNG file name");
            if (!text)
                return result;
            o.screenshot = *text;
        } else {
            result.error = "unknown option '" + arg + "' (see --help)";
            return result;
        }
    }
    // Seconds below 0 here mean that --seconds was not given. If both rules are broken, the
    // message about --headless is the one reported.
    if (!o.screenshot.empty() && o.headless) {
        result.error = "--screenshot needs the window; it cannot be used with --headless";
    } else if (!o.screenshot.empty() && o.seconds < 0) {
        result.error = "--screenshot needs --seconds N: the picture is taken after N seconds";
    }
    return result;
}

// The raw string keeps its line breaks and indentation as typed. Defaults such as 1280 x 720 are
// written out in it, so a change in GameOptions or to the start scenes has to be repeated here.
std::string GameOptionsHelp(const std::string& program) {
    return "Usage: " + program + R"( [options]

Runs Roadstop, the roadside fuel station and store.

  --headless          run without a window or sound (for scripts and servers)
  --seconds N         run N seconds of game time, then exit
  --data-dir DIR      keep the saved game in DIR (default: $XDG_DATA_HOME/roadstop,
                      or ~/.local/share/roadstop)
  --seed N            seed the random numbers, so a run can be repeated
  --fixed-dt          advance every frame by exactly 1/60 s (repeatable runs)
  --scene NAME        start in the scene NAME (default: Splash, or GasStation
                      with --script)
  --set KEY=VALUE     write a saved-game entry before the first frame (repeatable),
                      with the type the key has in the game
  --trace FILE        write one line per log line, text change and store write
  --script FILE       play a scenario script: it drives the player and checks the
                      game; the run ends with the script (exit 1 at a failed line)
  --screenshot FILE   write the frame after --seconds N to FILE (PNG), then exit
  --width W, --height H
                      window size in pixels (default 1280 x 720)
  --fullscreen        fill the screen
  --no-vsync          do not wait for the display between frames
  --help              show this text

Scenario script commands (one per line, # starts a comment):
)" + ScriptCommandsHelp();
}

}  // namespace rs
