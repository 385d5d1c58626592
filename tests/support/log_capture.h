#pragma once
// Keeps the log lines a test expects off the console, and remembers them.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace rs::testing {

class LogCapture {
  public:
    LogCapture() {
        Log::SetConsoleEnabled(false);
        token_ = Log::AddSink([this](LogLevel level, std::string_view line) {
            lines.emplace_back(level, std::string(line));
        });
    }
    ~LogCapture() {
        Log::RemoveSink(token_);
        Log::SetConsoleEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;

    // The lines of one level, in order.
    std::vector<std::string> At(LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& [lineLevel, line] : lines) {
            if (lineLevel == level)
                found.push_back(line);
        }
        return found;
    }
    // How many lines of `level` contain every one of `parts`.
    int Count(LogLevel level, std::initializer_list<std::string> parts) const {
        int count = 0;
        for (const auto& [lineLevel, line] : lines) {
            bool all = lineLevel == level;
            for (const std::string& part : parts)
                all = all && line.find(part) != std::string::npos;
            count += all;
        }
        return count;
    }

    std::vector<std::pair<LogLevel, std::string>> lines;

  private:
    int token_ = 0;
};

}  // namespace rs::testing
