#pragma once
// Numbers and texts printed exactly the way the game's screens have always
// shown them: prices ("$0.00"), clocks ("{0:00}:{1:00}"), levels ("Shop LV:0")
// and plain floats, following the rules of the .NET runtime the game's texts
// were written for.
//
// Custom numeric patterns understand `0` (digit, zero-padded), `#` (optional
// digit), the first `.` (decimal point; later ones are ignored), quoted text
// ('...' or "...") and backslash escapes as literals; every other character is
// printed as it is. Left out because no screen uses them, and printed as plain
// characters instead: `,` group separators and thousands scaling, `;` sections
// for negative/zero values, `%` and per-mille scaling, and `E0` exponents.
//
// Like the runtime, a double is first cut to 15 significant digits and a float
// to 7, then rounded half away from zero on those decimal digits. So 2.675
// prints "2.68" with "0.00", even though the nearest double lies just below it.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace rs {

std::string ToString(int value);

// The default text of a 32-bit float: at most 7 significant digits, no
// trailing zeros, "1E-05"/"1.234568E+07" outside 1e-5..1e7, "NaN",
// "Infinity", "-Infinity", and "-0" for negative zero.
std::string ShortestFloat(float value);
// The same for a double, with 15 significant digits and the scientific form
// from 1e15 up.
std::string ShortestNumber(double value);

std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);
// Integers keep all their digits.
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view pattern);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T value, std::string_view pattern) {
    if constexpr (std::signed_integral<T>) {
        // Negate in unsigned arithmetic so the most negative value survives.
        std::uint64_t magnitude = static_cast<std::uint64_t>(value);
        return value < 0 ? FormatInteger(true, 0 - magnitude, pattern)
                         : FormatInteger(false, magnitude, pattern);
    } else {
        return FormatInteger(false, static_cast<std::uint64_t>(value), pattern);
    }
}

// One argument of a composite format. Text is held as a view, so a FormatArg
// is meant to live only for the call it is passed to.
class FormatArg {
  public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T value) {  // NOLINT: implicit on purpose, so call sites read naturally
        if constexpr (std::signed_integral<T>) {
            value_ = static_cast<std::int64_t>(value);
        } else {
            value_ = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(bool value) : value_(value) {}
    FormatArg(char value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* text) : value_(std::string_view(text)) {}
    FormatArg(std::string_view text) : value_(text) {}
    FormatArg(const std::string& text) : value_(std::string_view(text)) {}

    // The argument's text; `pattern` applies to numbers only (empty: default form).
    std::string Render(std::string_view pattern) const;

  private:
    std::variant<std::int64_t, std::uint64_t, bool, char, float, double, std::string_view> value_;
};

// Replaces `{index}` and `{index:pattern}` items with the arguments; `{{` and
// `}}` are literal braces. A broken item (bad or missing index, unclosed
// brace, lone `}`) stays in the text as it is and a warning is logged.
std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatComposite(format, {FormatArg(args)...});
}

}  // namespace rs
