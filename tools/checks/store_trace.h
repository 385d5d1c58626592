#pragma once
// What a run's trace says its store file must hold, for checking the file a
// killed run left. Every store write is a "pref" line and a "commit" line
// follows once they all reached the file, so a write above the last commit
// line may not be missing, while those after it belong to the frame the kill
// stopped and may be there or not.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs.h"

namespace rs {

struct TraceExpectation {
    // Each key's value (as the trace writes it) after the last commit line's writes.
    std::map<std::string, std::string, std::less<>> committed;
    // Each value written after the last commit line, by key.
    std::map<std::string, std::set<std::string>, std::less<>> inProgress;
    int commits = 0;
};

// Reads a trace's text. A last line without its line break was cut by the kill and is left out.
TraceExpectation ReadTrace(std::string_view trace);

// A key whose value in the file is neither the one committed nor one of the frame in progress.
struct StoreMismatch {
    std::string key;
    std::string expected;  // the committed value, or "(never written)"
    std::string found;     // the file's value, or "(absent)"
};

std::vector<StoreMismatch> CompareWithTrace(
    const TraceExpectation& trace, const std::vector<std::pair<std::string, PrefValue>>& entries);

}  // namespace rs
