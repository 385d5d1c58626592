/*
 * Picks the user's data folder from the environment and renames an unusable store, together with
 * its SQLite side files, to an unused name beside it.
 */
#include "platform/prefs_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/prefs.h"

namespace rs {
namespace {

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Appends to the whole name without a separator: "roadstop.db" and "-wal" give "roadstop.db-wal",
// the name SQLite uses.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Looks at the link itself, so a dangling symlink also counts as present.
bool Exists(const std::filesystem::path& file) {
    return std::filesystem::exists(std::filesystem::symlink_status(file));
}

// A name is free only when the file and all its companions are, so a rename never replaces one.
bool IsTaken(const std::filesystem::path& target) {
    if (Exists(target)) {
        return true;
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (Exists(WithSuffix(target, suffix))) {
            return true;
        }
    }
    return false;
}

// The result is 15 characters, eight digits, a dash and six digits, which fits the buffer with its
// terminator.
std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// An unset or empty HOME falls through to the password database, and the working directory is the
// last resort.
std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        return user->pw_dir;
    }
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path MoveStoreAside(const std::filesystem::path& file) {
    const std::string base = ".broken-" + LocalTimestamp();
    std::filesystem::path target = WithSuffix(file, base);
    // The stamp is read once, so a second store moved within the same second gets "-2", the next
    // "-3".
    for (int n = 2; IsTaken(target); ++n) {
        target = WithSuffix(file, base + "-" + std::to_string(n));
    }
    // The main file goes first: if this throws, the store and its companions are all still in
    // place.
    std::filesystem::rename(file, target);
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = WithSuffix(file, suffix);
        if (Exists(companion)) {
            std::filesystem::rename(companion, WithSuffix(target, suffix));
        }
    }
    return target;
}

// XDG_DATA_HOME set to "/data" gives "/data/roadstop"; unset, empty or relative values lead to the
// home folder.
std::filesystem::path DefaultDataDir() {
    // Relative XDG paths are to be ignored, so the folder never depends on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path dir(xdg);
        if (dir.is_absolute()) {
            return dir / "roadstop";
        }
    }
    return HomeDir() / ".local" / "share" / "roadstop";
}

}  // namespace rs
