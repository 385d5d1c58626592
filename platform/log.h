#pragma once
// The game's log: info, warning and error lines. Lines go to standard error
// (unless silenced) and to every registered sink, so a trace file or a test
// can see exactly what the game said.

#include <functional>
#include <string>
#include <string_view>

namespace rs {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Registers a sink; returns a token for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int token);

// Standard error gets lines at or above this level (Info by default).
void SetConsoleLevel(LogLevel level);
// Silences standard error entirely (tests that expect errors use it).
void SetConsoleEnabled(bool enabled);

// Text from outside the game (a server's answer) made fit for one log line:
// control bytes, NUL among them, are written as escapes ("\n", "\x00") so a
// line is never cut short or broken in two by what it quotes.
std::string Printable(std::string_view text);

}  // namespace Log
}  // namespace rs
