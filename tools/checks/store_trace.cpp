/*
 * Turns a trace into settled values and values still in flight, then holds a store's entries
 * against both. ReadTrace gathers pref lines by key, and each commit line moves the last value of
 * every gathered key into committed; what remains at the end becomes inProgress. CompareWithTrace
 * looks both ways, for committed keys that the store lacks or holds differently and for stored
 * keys that the trace does not explain.
 */
#include "tools/checks/store_trace.h"

#include "platform/trace.h"

namespace rs {
namespace {

struct PrefLine {
    std::string key;
    std::string value;
};

// "KEY TYPE VALUE", where a key may hold blanks: a text value is the quoted rest of the line after
// the first " text \"", an int or float is the last word with its type before it.
bool ParsePrefBody(std::string_view body, PrefLine& line) {
    if (!body.empty() && body.back() == '"') {
        const size_t at = body.find(" text \"");
        if (at == std::string_view::npos)
            return false;
        line.key = body.substr(0, at);
        // Skipping 6 of the 7 characters matched keeps the opening quote: the body Name text "Joe"
        // gives the key Name and the value "Joe" with both quotes.
        line.value = body.substr(at + 6);
        return true;
    }
    // Searching from the right leaves blanks in the key alone: Best Time float 1.5 gives the key
    // Best Time and the value 1.5. A blank at position 0 is refused, because valueAt - 1 would
    // wrap round below.
    const size_t valueAt = body.rfind(' ');
    if (valueAt == std::string_view::npos || valueAt == 0)
        return false;
    const size_t typeAt = body.rfind(' ', valueAt - 1);
    if (typeAt == std::string_view::npos)
        return false;
    const std::string_view type = body.substr(typeAt + 1, valueAt - typeAt - 1);
    if (type != "int" && type != "float")
        return false;
    line.key = body.substr(0, typeAt);
    line.value = body.substr(valueAt + 1);
    return true;
}

}  // namespace

TraceExpectation ReadTrace(std::string_view trace) {
    TraceExpectation expectation;
    // Values written since the last commit line, in order, by key.
    std::map<std::string, std::vector<std::string>, std::less<>> since;
    // After this cut every line left ends in a line break, so the search in the loop always finds
    // one. A text with no line break at all becomes empty.
    const size_t end = trace.rfind('\n');
    trace = end == std::string_view::npos ? std::string_view() : trace.substr(0, end + 1);
    for (size_t at = 0; at < trace.size();) {
        const size_t next = trace.find('\n', at);
        const std::string_view line = trace.substr(at, next - at);
        at = next + 1;
        // "TIME KIND BODY"
        const size_t kindAt = line.find(' ');
        if (kindAt == std::string_view::npos)
            continue;
        const std::string_view rest = line.substr(kindAt + 1);
        if (rest == "commit") {
            ++expectation.commits;
            for (auto& [key, values] : since)
                expectation.committed[key] = values.back();
            // Without this, values already committed would also be accepted as in progress, even
            // after a later commit replaced them.
            since.clear();
        } else if (rest.starts_with("pref ")) {
            PrefLine pref;
            if (ParsePrefBody(rest.substr(5), pref))
                since[pref.key].push_back(std::move(pref.value));
        }
    }
    // Every value is kept, not just the last, since the kill may fall between two writes of one
    // key.
    for (auto& [key, values] : since)
        expectation.inProgress[key] = std::set<std::string>(values.begin(), values.end());
    return expectation;
}

std::vector<StoreMismatch> CompareWithTrace(
    const TraceExpectation& trace, const std::vector<std::pair<std::string, PrefValue>>& entries) {
    std::map<std::string_view, std::string> found;
    for (const auto& [key, value] : entries)
        found[key] = PrefValueText(value);
    auto inProgress = [&](std::string_view key, const std::string& value) {
        const auto written = trace.inProgress.find(key);
        return written != trace.inProgress.end() && written->second.contains(value);
    };
    std::vector<StoreMismatch> mismatches;
    for (const auto& [key, value] : trace.committed) {
        const auto held = found.find(key);
        const std::string there = held == found.end() ? "(absent)" : held->second;
        if (there != value && !inProgress(key, there))
            mismatches.push_back({key, value, there});
    }
    for (const auto& [key, value] : found) {
        // Committed keys were judged in the loop above, so no key is reported twice.
        if (!trace.committed.contains(key) && !inProgress(key, value))
            mismatches.push_back({std::string(key), "(never written)", value});
    }
    return mismatches;
}

}  // namespace rs
