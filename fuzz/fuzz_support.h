#pragma once
// What every fuzz target shares: the input as text, a quiet log, and the one
// way a target reports what must never happen.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/log.h"

namespace rs::fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The game's log is not what is being fuzzed; writing every warning would only slow the runs.
inline void QuietLog() {
    static const bool quiet = [] {
        Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
}

// A fresh folder of the target's own for the files it writes, in memory where the system has a
// folder there: a store's open and close on a disk would make a run a hundred times slower.
inline std::filesystem::path ScratchFolder(std::string_view name) {
    namespace fs = std::filesystem;
    const fs::path shared =
        fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path folder =
        shared / ("roadstop-fuzz-" + std::string(name) + "-" +
                  std::to_string(std::hash<std::string_view>{}(name) ^ getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Stops the run so libFuzzer keeps the input that broke the promise.
[[noreturn]] inline void Broken(const std::string& promise) {
    std::fprintf(stderr, "broken: %s\n", promise.c_str());
    std::abort();
}

// A data-file loader either reads the text or throws a message naming the file.
template <class Load>
void ExpectReadOrNamed(std::string_view file, Load load) {
    try {
        load();
    } catch (const std::exception& refused) {
        if (std::string_view(refused.what()).find(file) == std::string_view::npos)
            Broken(std::string("a message that does not name ") + std::string(file) + ": " +
                   refused.what());
    }
}

}  // namespace rs::fuzz
