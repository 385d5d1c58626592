/*
 * Turns numbers into text in two stages: a value becomes a sign, decimal digits and a scale, and
 * those digits are then printed in the default form or through a custom pattern. Floats and
 * doubles pass through SignificantDigits, which makes the precision cut, while patterned integers
 * pass through IntegerDigits and lose nothing. Patterned output then rounds the decimal digits
 * once more, to the places the pattern offers. FormatComposite sits on top: it scans a text for
 * brace items, picks the argument and lets FormatArg::Render choose the formatter for its type. No
 * state is kept between calls.
 */
#include "platform/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/log.h"

namespace rs {

namespace {

// The runtime cuts numbers to this many significant digits before it applies
// a custom pattern or prints the default form.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// A number as decimal digits: value = 0.d1d2d3... * 10^scale. `digits` has
// no leading or trailing zeros, so zero is an empty string.
struct DecimalDigits {
    // Kept for zero too: DefaultForm prints it as "-0", while ApplyPattern drops the sign once no
    // digits are left.
    bool negative = false;
    std::string digits;
    // Position of the decimal point, counted from the front of `digits`: 1200 is "12" with scale
    // 4, 12.5 is "125" with scale 2, and 0.05 is "5" with scale -1.
    int scale = 0;
};

// Dropping zeros at the back leaves the value unchanged because the scale is counted from the
// front. It is reset only when no digit remains, so that zero has a single form.
void TrimTrailingZeros(DecimalDigits& number) {
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        number.scale = 0;
    }
}

// Correctly rounded significant digits of a finite value. std::to_chars does
// the cut to `precision` digits exactly on the binary value, as the runtime does.
template <class Floating>
DecimalDigits SignificantDigits(Floating value, int precision) {
    DecimalDigits number;
    number.negative = std::signbit(value);
    // Zero has no first significant digit, so it leaves here as the empty string. The sign has
    // already been taken, which keeps negative zero distinct.
    if (value == 0) {
        return number;
    }
    char text[64];
    // In scientific form the precision counts the digits after the point, and one more stands
    // before it, hence `precision - 1`. The sign was stored above, so the absolute value is
    // written and the text starts with a digit.
    auto written = std::to_chars(text, text + sizeof(text), std::fabs(value),
                                 std::chars_format::scientific, precision - 1);
    std::string_view chars(text, static_cast<std::size_t>(written.ptr - text));
    std::size_t e = chars.find('e');
    for (char c : chars.substr(0, e)) {
        if (c != '.') {
            number.digits += c;
        }
    }
    std::string_view exponentText = chars.substr(e + 1);
    // std::from_chars does not accept a leading plus, so the sign is read and removed by hand
    // before the exponent is parsed.
    bool negativeExponent = exponentText.front() == '-';
    exponentText.remove_prefix(1);  // to_chars always writes the exponent's sign
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The text has one digit before the point, while `digits` is read as 0.ddd, so the scale is
    // one more than the exponent. For 1234.5 the text starts 1.2345 and ends e+03, which gives
    // "12345" with scale 4.
    number.scale = (negativeExponent ? -exponent : exponent) + 1;
    TrimTrailingZeros(number);
    return number;
}

// Takes the sign apart from the magnitude, so the full unsigned 64-bit range fits. There is no
// precision cut here: the scale is the digit count before trimming, so 1200 becomes "12" with
// scale 4.
DecimalDigits IntegerDigits(bool negative, std::uint64_t magnitude) {
    DecimalDigits number;
    number.negative = negative;
    if (magnitude == 0) {
        return number;
    }
    char text[32];
    auto written = std::to_chars(text, text + sizeof(text), magnitude);
    number.digits.assign(text, written.ptr);
    number.scale = static_cast<int>(number.digits.size());
    TrimTrailingZeros(number);
    return number;
}

// Keeps `position` digits and rounds half away from zero on the first dropped one.
void RoundAt(DecimalDigits& number, int position) {
    // `position` is counted from the first significant digit and can be negative for small values:
    // 0.05 has scale -1, so a pattern without fraction places asks for position -1.
    if (position < 0) {
        // Less than half of the last kept place: the value is zero.
        number.digits.clear();
    } else if (position < static_cast<int>(number.digits.size())) {
        // Looking at one dropped digit is enough for rounding half away from zero, since the sign
        // is stored separately. Position 0 is valid: 0.5 without fraction places has "5" dropped,
        // rounds up and becomes 1.
        bool roundUp = number.digits[static_cast<std::size_t>(position)] >= '5';
        number.digits.resize(static_cast<std::size_t>(position));
        if (roundUp) {
            // A carry turns trailing nines into zeros, which are not stored, so they are removed.
            // If all digits were nines, the value becomes the next power of ten: 9.995 at position
            // 3 goes from "999" with scale 1 to "1" with scale 2, which is 10.
            while (!number.digits.empty() && number.digits.back() == '9') {
                number.digits.pop_back();
            }
            if (number.digits.empty()) {
                number.digits = "1";
                ++number.scale;
            } else {
                ++number.digits.back();
            }
        }
    }
    TrimTrailingZeros(number);
}

// The default text: fixed notation, or d.dddE+dd when the decimal exponent
// reaches `digitLimit` or falls below -4.
std::string DefaultForm(const DecimalDigits& number, int digitLimit) {
    std::string out = number.negative ? "-" : "";
    if (number.digits.empty()) {
        return out + "0";
    }
    const std::string& digits = number.digits;
    int exponent = number.scale - 1;
    // The exponent belongs to the d.ddd form, one less than the scale. So 0.0001 (exponent -4)
    // stays fixed, while 0.00001234 (exponent -5) becomes 1.234E-05.
    if (exponent >= digitLimit || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            out += '0';
        }
        // The exponent gets at least two digits: the zero added above pads a single one, and
        // three-digit exponents are printed in full.
        out += std::to_string(magnitude);
    } else if (number.scale <= 0) {
        // A scale of zero or less means the first digit stands behind the point, with `-scale`
        // zeros before it: "5" with scale -1 prints 0.05.
        out += "0.";
        out.append(static_cast<std::size_t>(-number.scale), '0');
        out += digits;
    } else {
        auto integerDigits = static_cast<std::size_t>(number.scale);
        out.append(digits, 0, std::min(integerDigits, digits.size()));
        // The trimmed zeros of a round number must be put back: "12" with scale 4 prints 1200.
        // Otherwise the digits left over after the integer part form the fraction.
        if (integerDigits >= digits.size()) {
            out.append(integerDigits - digits.size(), '0');
        } else {
            out += '.';
            out.append(digits, integerDigits);
        }
    }
    return out;
}

// Expects only NaN or an infinity; any other value would be printed as an infinity. Floats can be
// widened to double for this call because both kinds survive the conversion.
std::string SpecialValue(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// A custom pattern cut into what it prints, in order.
struct Pattern {
    enum class Kind { Digit, Point, Literal };
    struct Item {
        Kind kind;
        std::string text;  // the literal, or "0"/"#" for a digit
    };
    std::vector<Item> items;
    int integerPlaceholders = 0;
    int fractionPlaceholders = 0;
    int forcedInteger = 0;   // integer places printed even when zero (from the first `0`)
    int forcedFraction = 0;  // fraction places printed even when zero (up to the last `0`)
};

// Splits the pattern into items and counts its places, which ApplyPattern needs before it prints
// anything, since rounding and overflow digits depend on the totals.
Pattern ParsePattern(std::string_view text) {
    Pattern pattern;
    bool seenPoint = false;
    int firstIntegerZero = -1;
    // Neighbouring literal characters are merged into one item, so plain, escaped and quoted text
    // can follow each other without a break.
    auto addLiteral = [&](std::string_view literal) {
        if (pattern.items.empty() || pattern.items.back().kind != Pattern::Kind::Literal) {
            pattern.items.push_back({Pattern::Kind::Literal, {}});
        }
        pattern.items.back().text += literal;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '0' || c == '#') {
            pattern.items.push_back({Pattern::Kind::Digit, std::string(1, c)});
            if (seenPoint) {
                ++pattern.fractionPlaceholders;
                if (c == '0') {
                    pattern.forcedFraction = pattern.fractionPlaceholders;
                }
            } else {
                if (c == '0' && firstIntegerZero < 0) {
                    firstIntegerZero = pattern.integerPlaceholders;
                }
                ++pattern.integerPlaceholders;
            }
        } else if (c == '.') {
            if (!seenPoint) {
                pattern.items.push_back({Pattern::Kind::Point, {}});
                seenPoint = true;
            }
        } else if (c == '\\') {
            // The escaped character is taken as a literal whatever it is, and the index moves past
            // it so that it is not read again as a placeholder. A backslash at the very end adds
            // nothing.
            if (i + 1 < text.size()) {
                addLiteral(text.substr(++i, 1));
            }
        } else if (c == '\'' || c == '"') {
            std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) {
                Log::Warning("Number pattern \"" + std::string(text) +
                             "\" has an unclosed quote; the rest is printed as text");
                close = text.size();
            }
            addLiteral(text.substr(i + 1, close - i - 1));
            // Continues after the closing quote. With an unclosed quote this is the end of the
            // text, so the loop stops.
            i = close;
        } else {
            addLiteral(text.substr(i, 1));
        }
    }
    if (firstIntegerZero >= 0) {
        // Every integer place from the first `0` down to the units is forced, even where a `#`
        // follows: "#0#" has three places and forces two.
        pattern.forcedInteger = pattern.integerPlaceholders - firstIntegerZero;
    }
    return pattern;
}

std::string ApplyPattern(DecimalDigits number, std::string_view patternText) {
    Pattern pattern = ParsePattern(patternText);
    // Rounding comes before any digit count is taken, because a carry can add an integer digit:
    // 9.99 with "0.0" becomes 10.0.
    RoundAt(number, number.scale + pattern.fractionPlaceholders);

    const std::string& digits = number.digits;
    const int digitCount = static_cast<int>(digits.size());
    const int integerDigits = std::max(number.scale, 0);
    // Digit `index` of the number counted from its first significant digit;
    // places before it (small fractions) and after it (round integers) are zeros.
    auto digitAt = [&](int index) {
        return index >= 0 && index < digitCount ? digits[static_cast<std::size_t>(index)] : '0';
    };

    std::string out;
    // The sign is tested after rounding, so -0.4 with "0" prints "0", not "-0". It goes before all
    // literals: -5 with "$0.00" prints "-$5.00".
    if (number.negative && !digits.empty()) {
        out += '-';
    }
    bool leadingDigitsWritten = false;
    bool afterPoint = false;
    int integerPlace = pattern.integerPlaceholders;  // place of the next integer digit, 1 = units
    int fractionIndex = 0;
    for (const Pattern::Item& item : pattern.items) {
        if (item.kind != Pattern::Kind::Literal && !leadingDigitsWritten) {
            // Digits beyond the pattern's integer places all go where its number starts.
            for (int i = 0; i < integerDigits - pattern.integerPlaceholders; ++i) {
                out += digitAt(i);
            }
            leadingDigitsWritten = true;
        }
        switch (item.kind) {
            case Pattern::Kind::Literal:
                out += item.text;
                break;
            case Pattern::Kind::Point:
                afterPoint = true;
                // The point is left out when no fraction digit would follow: 2 with "0.##" prints
                // "2", but 2 with "0.0#" prints "2.0".
                if (pattern.forcedFraction > 0 ||
                    (pattern.fractionPlaceholders > 0 && digitCount > integerDigits)) {
                    out += '.';
                }
                break;
            case Pattern::Kind::Digit:
                if (!afterPoint) {
                    int place = integerPlace--;
                    // Places count down to 1 for the units. A place the number reaches prints its
                    // digit; a higher one prints a zero only if forced, so 7 gives "007" with
                    // "000" and "7" with "##0".
                    if (place <= integerDigits) {
                        out += digitAt(integerDigits - place);
                    } else if (place <= pattern.forcedInteger) {
                        out += '0';
                    }
                } else {
                    // `fractionIndex` is zero-based here and, once incremented, is the one-based
                    // place compared with `forcedFraction`. For 0.05 the first index is -1, which
                    // digitAt turns into the zero after the point.
                    int index = number.scale + fractionIndex++;
                    if (index < digitCount || fractionIndex <= pattern.forcedFraction) {
                        out += digitAt(index);
                    }
                }
                break;
        }
    }
    return out;
}

std::string DefaultInteger(bool negative, std::uint64_t magnitude) {
    return (negative ? "-" : "") + std::to_string(magnitude);
}

}  // namespace

std::string ToString(int value) {
    return std::to_string(value);
}

std::string ShortestFloat(float value) {
    if (!std::isfinite(value)) {
        return SpecialValue(value);
    }
    // The limit equals the number of digits kept, so fixed notation never has to fill integer
    // places whose digits were cut away.
    return DefaultForm(SignificantDigits(value, kFloatDigits), kFloatDigits);
}

std::string ShortestNumber(double value) {
    if (!std::isfinite(value)) {
        return SpecialValue(value);
    }
    return DefaultForm(SignificantDigits(value, kDoubleDigits), kDoubleDigits);
}

std::string FormatNumber(double value, std::string_view pattern) {
    if (pattern.empty()) {
        return ShortestNumber(value);
    }
    // A pattern has no effect on NaN or infinities. They must leave before SignificantDigits,
    // which relies on finding an exponent in the text.
    if (!std::isfinite(value)) {
        return SpecialValue(value);
    }
    return ApplyPattern(SignificantDigits(value, kDoubleDigits), pattern);
}

std::string FormatNumber(float value, std::string_view pattern) {
    if (pattern.empty()) {
        return ShortestFloat(value);
    }
    if (!std::isfinite(value)) {
        return SpecialValue(value);
    }
    // The float must not be widened first and cut to 15 digits: 0.1f would then show its binary
    // error as 0.100000001490116.
    return ApplyPattern(SignificantDigits(value, kFloatDigits), pattern);
}

std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view pattern) {
    if (pattern.empty()) {
        return DefaultInteger(negative, magnitude);
    }
    return ApplyPattern(IntegerDigits(negative, magnitude), pattern);
}

std::string FormatArg::Render(std::string_view pattern) const {
    struct Visitor {
        std::string_view pattern;
        // The 64-bit integers match the integral template exactly, so they keep all digits instead
        // of going through the double overload.
        std::string operator()(std::int64_t v) const { return FormatNumber(v, pattern); }
        std::string operator()(std::uint64_t v) const { return FormatNumber(v, pattern); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(char v) const { return std::string(1, v); }
        std::string operator()(float v) const { return FormatNumber(v, pattern); }
        std::string operator()(double v) const { return FormatNumber(v, pattern); }
        std::string operator()(std::string_view v) const { return std::string(v); }
    };
    return std::visit(Visitor{pattern}, value_);
}

namespace {

void WarnBrokenItem(std::string_view format, std::string_view item, std::string_view why) {
    Log::Warning("Format \"" + std::string(format) + "\": item \"" + std::string(item) + "\" " +
                 std::string(why) + "; it is printed as it is");
}

}  // namespace

std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                WarnBrokenItem(format, "}", "closes nothing (write }} for a brace)");
                out += '}';
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first brace of either kind ends the search, even inside quotes, so a pattern cannot
        // contain braces.
        std::size_t end = format.find_first_of("{}", i + 1);
        if (end == std::string_view::npos || format[end] == '{') {
            std::size_t stop = end == std::string_view::npos ? format.size() : end;
            WarnBrokenItem(format, format.substr(i, stop - i), "is never closed");
            out += format.substr(i, stop - i);
            // Resumes at the new opening brace rather than after it, so "{0 {1}" prints "{0 " as
            // text and still fills in argument 1.
            i = stop;
            continue;
        }
        std::string_view item = format.substr(i, end + 1 - i);
        std::string_view inside = format.substr(i + 1, end - i - 1);
        std::size_t colon = inside.find(':');
        std::string_view indexText = inside.substr(0, colon);
        std::string_view pattern =
            colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
        std::size_t index = 0;
        auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The index must be digits only and fill the whole part before the colon. Spaces, signs,
        // "{}" and numbers too large for the type are rejected.
        if (indexText.empty() || parsed.ec != std::errc() ||
            parsed.ptr != indexText.data() + indexText.size()) {
            WarnBrokenItem(format, item, "has no valid argument index");
            out += item;
        } else if (index >= args.size()) {
            WarnBrokenItem(
                format, item,
                "refers to a missing argument (" + std::to_string(args.size()) + " given)");
            out += item;
        } else {
            out += args.begin()[index].Render(pattern);
        }
        i = end + 1;
    }
    return out;
}

}  // namespace rs
