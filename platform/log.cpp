/*
 * Sends each message to stderr and to the registered sinks, with one process-wide state behind a
 * mutex. The console switch and level filter only stderr; sinks receive every message. Sinks run
 * on the thread that logs, after the lock is released.
 */
#include "platform/log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace rs {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

// Built on first use, so logging already works while other static objects are being constructed.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (state.consoleEnabled && level >= state.consoleLevel) {
            // The length is passed along because a string_view need not end in a null character.
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level),
                         static_cast<int>(message.size()), message.data());
        }
        // Calling the sinks from a copy, without the lock, lets a sink add or remove sinks without
        // deadlocking on the mutex.
        sinks = state.sinks;
    }
    for (auto& [token, sink] : sinks) {
        sink(level, message);
    }
}

void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}

// Keeps text on one line by escaping control characters: byte 0x1b becomes \x1b. Backslashes are
// doubled so that a real line break and a typed \n stay distinct. Bytes from 0x80 up pass
// unchanged, which keeps UTF-8 intact.
std::string Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            constexpr const char* kHex = "0123456789abcdef";
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

// Tokens count up from 1 and are not reused after a removal.
int AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int token = state.nextToken++;
    state.sinks.emplace(token, std::move(sink));
    return token;
}

// An unknown token does nothing. A Write that has already copied the list may still call the sink
// after this returns.
void RemoveSink(int token) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(token);
}

void SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

}  // namespace Log
}  // namespace rs
