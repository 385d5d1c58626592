/*
 * Decides how many entries of one kind to load by setting the stored total against the keys really
 * in the save. SavedEntriesHeld scans the keys for the highest index in use, and ReadSavedTotal
 * uses that both as the fallback for an unusable total and as the ceiling for a usable one.
 * Problems are gathered into one text, so a total wrong in two ways still logs a single warning.
 */
#include "store/saved_total.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "store/stored_value.h"

namespace rs {
namespace {

// More digits than this cannot be an index the save wrote.
constexpr size_t kMaxIndexDigits = 9;

// The index of an entry key ("Box12PosX" is entry 12), or -1 for another key.
int EntryIndexOf(std::string_view key, const SavedKind& kind) {
    if (!key.starts_with(kind.prefix))
        return -1;
    const size_t first = kind.prefix.size();
    size_t end = first;
    while (end < key.size() && std::isdigit(static_cast<unsigned char>(key[end])))
        ++end;
    const size_t digits = end - first;
    // "Box01PosX" is not a key of box 1.
    if (digits == 0 || digits > kMaxIndexDigits || (key[first] == '0' && digits > 1))
        return -1;
    // The whole remainder must match a listed field, so an unrelated key that merely starts like
    // an entry does not raise the count.
    const std::string_view field = key.substr(end);
    if (std::find(kind.fields.begin(), kind.fields.end(), field) == kind.fields.end())
        return -1;
    // At most nine digits, 999999999, fit an int, so the conversion cannot overflow.
    return std::stoi(std::string(key.substr(first, digits)));
}

std::string Entry(const SavedKind& kind, int index) {
    return std::string(kind.prefix) + std::to_string(index);
}

}  // namespace

int SavedEntriesHeld(const SavedKind& kind) {
    int held = 0;
    // Takes the highest index, not the number of entries: with only Box0 and Box4 the result is 5,
    // and the gaps count as well.
    for (const auto& [key, value] : Prefs::Current()->Entries())
        held = std::max(held, EntryIndexOf(key, kind) + 1);
    return held;
}

int ReadSavedTotal(const SavedKind& kind) {
    // Without a stored total the answer is 0, even if entry keys exist.
    const std::optional<PrefValue> stored = StoredValue(kind.totalKey);
    if (!stored)
        return 0;
    const int held = SavedEntriesHeld(kind);
    const std::string counted = "the " + std::to_string(held) + " entries the save holds are read";
    std::string problem;
    int total = held;
    switch (PrefTypeOf(*stored)) {
        case PrefType::Int:
            total = std::get<int32_t>(*stored);
            if (total < 0) {
                problem = "is " + std::to_string(total) + ", not a count; " + counted;
                total = held;
            }
            break;
        case PrefType::Float: {
            const float number = std::get<float>(*stored);
            // The upper bound keeps the cast below well inside int's range; NaN and infinities
            // fail the first test.
            const bool whole = std::isfinite(number) && number >= 0 &&
                               number <= static_cast<float>(std::numeric_limits<int>::max() / 2) &&
                               std::floor(number) == number;
            // Set for whole values too, so a float total is always logged even when its value is
            // used.
            problem = "holds the float " + ShortestFloat(number) + ", not a whole number; ";
            if (whole) {
                total = static_cast<int>(number);
                problem += "it is read as " + std::to_string(total);
            } else {
                problem += counted;
            }
            break;
        }
        case PrefType::Text:
            problem = "holds the text \"" + std::get<std::string>(*stored) + "\", not a count; " +
                      counted;
            break;
    }
    // Lowers a total that is too high; one below `held` stands, and the entries past it are not
    // read. A stored 12 with Box4 as the last entry becomes 5.
    if (total > held) {
        // Empty here only for a non-negative int; the other cases have already described their
        // value.
        if (problem.empty())
            problem = "is " + std::to_string(total);
        problem += held == 0 ? ", but the save holds none of them"
                             : ", but the save holds no entry past " + Entry(kind, held - 1) +
                                   " (" + std::to_string(held) + " are read)";
        total = held;
    }
    if (!problem.empty())
        Log::Warning("key \"" + std::string(kind.totalKey) + "\" of the " + std::string(kind.what) +
                     " " + problem);
    return total;
}

}  // namespace rs
