/*
 * Reads typed fields of one saved object under a common key prefix and remembers the first thing
 * that went wrong. The readers return 0 or an empty text for an unusable key instead of throwing,
 * so a loader can read all it needs and then test ok() once. Until that test passes, a returned 0
 * may be a real value or a failure.
 */
#include "store/saved_entry.h"

#include <cmath>
#include <utility>

#include "platform/format.h"
#include "platform/prefs.h"

namespace rs {

SavedEntry::SavedEntry(std::string prefix, std::string what)
    : prefix_(std::move(prefix)), what_(std::move(what)) {}

std::string SavedEntry::Key(std::string_view field) const {
    return prefix_ + std::string(field);
}

bool SavedEntry::Has(std::string_view field) const {
    return Prefs::HasKey(Key(field));
}

bool SavedEntry::Present(std::string_view field) {
    if (Has(field))
        return true;
    // Keeps the first problem; later ones are often its consequences.
    if (ok())
        problem_ = "key \"" + Key(field) + "\" is missing";
    return false;
}

void SavedEntry::Reject(std::string_view field, const std::string& problem) {
    if (ok())
        problem_ = "key \"" + Key(field) + "\" " + problem;
}

// A key of another type reads as the default asked for, so two reads with
// different defaults tell a stored value from a mismatch.
int SavedEntry::Int(std::string_view field) {
    if (!Present(field))
        return 0;
    const std::string key = Key(field);
    const int value = Prefs::GetInt(key, 0);
    if (value != Prefs::GetInt(key, 1)) {
        Reject(field, "does not hold a whole number");
        return 0;
    }
    return value;
}

int SavedEntry::Count(std::string_view field) {
    const int value = Int(field);
    if (value >= 0)
        return value;
    // A failed Int returns 0 and leaves above, so this reports only a readable negative number.
    Reject(field, "is " + std::to_string(value) + ", not a count");
    return 0;
}

float SavedEntry::Float(std::string_view field) {
    if (!Present(field))
        return 0;
    const std::string key = Key(field);
    const float value = Prefs::GetFloat(key, 0);
    const float other = Prefs::GetFloat(key, 1);
    // NaN is unequal even to itself, so without this test a stored NaN would be reported below as
    // another type.
    if (std::isnan(value) && std::isnan(other)) {
        Reject(field, "holds NaN, not a number");
        return 0;
    }
    if (value != other) {
        Reject(field, "does not hold a number");
        return 0;
    }
    // A stored infinity gives the same value for both defaults and passes the test above.
    if (!std::isfinite(value)) {
        Reject(field, "holds " + ShortestFloat(value) + ", not a finite number");
        return 0;
    }
    return value;
}

std::string SavedEntry::Text(std::string_view field) {
    if (!Present(field))
        return {};
    const std::string key = Key(field);
    // A stored "a" still reads as "a" the second time, so either default is also a valid value.
    std::string value = Prefs::GetString(key, "a");
    if (value != Prefs::GetString(key, "b")) {
        Reject(field, "does not hold a text");
        return {};
    }
    return value;
}

// Makes sense only once ok() is false, for example: skipped saved furniture C1: key "C1P" is
// missing; followed by the consequence.
std::string SavedEntry::SkippedMessage(std::string_view consequence) const {
    return "skipped " + what_ + ": " + problem_ + "; " + std::string(consequence);
}

}  // namespace rs
