/*
 * Keeps named running totals in one map for the whole process; a name first appears when it is
 * counted, and totals carry on until Reset.
 */
#include "frame/game_stats.h"

namespace rs::GameStats {
namespace {
std::map<std::string, int, std::less<>>& Counts() {
    static std::map<std::string, int, std::less<>> counts;
    return counts;
}
}  // namespace

void Count(std::string_view what, int amount) {
    auto& counts = Counts();
    // The map's transparent comparison finds a string_view directly; a string is built only for a
    // new name.
    auto found = counts.find(what);
    if (found == counts.end()) {
        counts.emplace(std::string(what), amount);
    } else {
        found->second += amount;
    }
}

int Get(std::string_view what) {
    auto found = Counts().find(what);
    return found == Counts().end() ? 0 : found->second;
}

const std::map<std::string, int, std::less<>>& All() {
    return Counts();
}

void Reset() {
    Counts().clear();
}

}  // namespace rs::GameStats
