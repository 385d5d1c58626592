/*
 * Turns whatever a save holds under a key into a number or text the game can use. The number reads
 * meet in ReadNumber, which converts the stored value, holds it to a range and reports anything
 * odd, while the stored row stays untouched. The watches keep the last result until the store
 * changes, and AddToSavedInt is the one function here that writes.
 */
#include "frame/saved_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace rs {
namespace {

constexpr SavedRange kAnyInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
constexpr SavedRange kAnyFloat{-std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::max()};

std::string Shown(double value, PrefType type) {
    return type == PrefType::Int ? std::to_string(static_cast<int64_t>(value))
                                 : ShortestFloat(static_cast<float>(value));
}

std::string Described(const PrefValue& value) {
    switch (PrefTypeOf(value)) {
        case PrefType::Int:
            return "the whole number " + std::to_string(std::get<int32_t>(value));
        case PrefType::Float:
            return "the float " + ShortestFloat(std::get<float>(value));
        case PrefType::Text:
            break;
    }
    return "the text \"" + std::get<std::string>(value) + "\"";
}

// What the stored value says as a number; empty for NaN and for a text that is not one.
std::optional<double> AsNumber(const PrefValue& value) {
    switch (PrefTypeOf(value)) {
        case PrefType::Int:
            return std::get<int32_t>(value);
        case PrefType::Float: {
            const float number = std::get<float>(value);
            // NaN has to go here: it compares false with both ends of a range, so the later range
            // check would let it through.
            if (std::isnan(number))
                return std::nullopt;
            return number;
        }
        case PrefType::Text:
            break;
    }
    const std::string& text = std::get<std::string>(value);
    double number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be a number: "12.5" passes, while "12 coins" stops early and is refused.
    if (text.empty() || error != std::errc() || stop != end || std::isnan(number))
        return std::nullopt;
    return number;
}

void Report(std::string_view key, const std::string& problem, const std::string& used) {
    if (Prefs::Current()->FirstReport(key)) {
        Log::Warning("key \"" + std::string(key) + "\" " + problem + "; " + used +
                     " is used, and the saved value stays until the game changes it");
    }
}

// The stored number of `key` as the game may hold it, as a double that the
// type asked for holds exactly once within the range.
double ReadNumber(std::string_view key, PrefType type, SavedRange range) {
    const PrefValue* stored = Prefs::Current()->Value(key);
    // A missing key gives 0 without a warning and without the range applied, so a range starting
    // at 1 can still return 0.
    if (!stored)
        return 0;
    const bool whole = type == PrefType::Int;
    std::string problem;
    // The wrong type is only noted here; the value is still used if it reads as a number.
    if (PrefTypeOf(*stored) != type)
        problem = "holds " + Described(*stored) + ", not " + (whole ? "a whole number" : "a float");
    const std::optional<double> number = AsNumber(*stored);
    if (!number) {
        if (problem.empty())
            problem = "holds " + Described(*stored) + ", not a number";
        Report(key, problem, "0");
        return 0;
    }
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    double value = whole ? std::round(*number) : *number;
    // Infinity ends up here too and becomes an end of the range. The text "250" under a
    // whole-number key with range 0 to 100 returns 100, and one warning names both the wrong type
    // and the range.
    if (value < range.least || value > range.most) {
        problem += (problem.empty() ? "holds " + Shown(*number, type) : std::string()) +
                   ", outside its range of " + Shown(range.least, type) + " to " +
                   Shown(range.most, type);
        value = std::clamp(value, range.least, range.most);
    }
    if (!problem.empty())
        Report(key, problem, Shown(value, type));
    return value;
}

}  // namespace

int SavedInt(std::string_view key, SavedRange range) {
    // Narrowing the range to what an int holds keeps the cast below from overflowing, however wide
    // the caller's range is.
    range.least = std::max(range.least, kAnyInt.least);
    range.most = std::min(range.most, kAnyInt.most);
    return static_cast<int>(ReadNumber(key, PrefType::Int, range));
}

int SavedInt(std::string_view key) {
    return SavedInt(key, GameKeyRange(key).value_or(kAnyInt));
}

// The key is passed on as a copy: the order in which the two arguments are evaluated is not fixed,
// so a move could empty it before GameKeyRange reads it.
template <class Number>
SavedNumberWatch<Number>::SavedNumberWatch(std::string key)
    : SavedNumberWatch(
          key, GameKeyRange(key).value_or(std::is_same_v<Number, int> ? kAnyInt : kAnyFloat)) {}

template <class Number>
SavedNumberWatch<Number>::SavedNumberWatch(std::string key, SavedRange range)
    : key_(std::move(key)), range_(range) {}

template <class Number>
Number SavedNumberWatch<Number>::read() {
    const PrefsStore* store = Prefs::Current();
    // The change count belongs to no single store, so the store's address is compared as well to
    // notice a switch to another one.
    if (store != readFrom_ || PrefsStore::changeCount() != readAt_) {
        if constexpr (std::is_same_v<Number, int>)
            value_ = SavedInt(key_, range_);
        else
            value_ = SavedFloat(key_, range_);
        readFrom_ = store;
        readAt_ = PrefsStore::changeCount();
    }
    return value_;
}

// The member bodies are visible only in this source file, so the two number types used elsewhere
// are instantiated here.
template class SavedNumberWatch<int>;
template class SavedNumberWatch<float>;

float SavedFloat(std::string_view key) {
    return SavedFloat(key, GameKeyRange(key).value_or(kAnyFloat));
}

float SavedFloat(std::string_view key, SavedRange range) {
    range.least = std::max(range.least, kAnyFloat.least);
    range.most = std::min(range.most, kAnyFloat.most);
    return static_cast<float>(ReadNumber(key, PrefType::Float, range));
}

std::string SavedText(std::string_view key, std::string_view absent) {
    const PrefValue* stored = Prefs::Current()->Value(key);
    if (!stored)
        return std::string(absent);
    // A stored number is not turned into text: a saved 5 gives `absent` and a warning.
    if (const std::string* text = std::get_if<std::string>(stored))
        return *text;
    Report(key, "holds " + Described(*stored) + ", not a text", "\"" + std::string(absent) + "\"");
    return std::string(absent);
}

void AddToSavedInt(std::string_view key, int amount) {
    const SavedRange range = GameKeyRange(key).value_or(kAnyInt);
    // Adding as doubles cannot overflow: 2147483647 plus 1 gives 2147483648 exactly, which the
    // clamp brings back to 2147483647. With a range of 0 to 10, 9 plus 5 is stored as 10.
    const double sum = static_cast<double>(SavedInt(key)) + amount;
    Prefs::SetInt(key, static_cast<int>(std::clamp(sum, std::max(range.least, kAnyInt.least),
                                                   std::min(range.most, kAnyInt.most))));
}

}  // namespace rs
